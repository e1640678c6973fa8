// Scene: owns every scene object (roots here, the rest through their parents), keeps the name
// index behind Find, the registry of behaviours in creation order, and runs the lifecycle:
// activation parent first, deactivation and destruction children first. The Engine drives its
// per-frame phases; game code creates, copies, finds and destroys objects through it.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/PhaseList.h"
#include "platform/SceneObject.h"
#include "platform/Scratch.h"

namespace chipfall {

class Engine;

class Scene {
public:
    explicit Scene(Engine& engine) : engine_(engine) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Engine& GetEngine() const { return engine_; }

    // A new active object, a root unless a parent is given.
    SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
    // Deep copy of `source` and its subtree with every behaviour's configured fields. The copy is
    // a new object: its root is active (templates are kept inactive only to stay dormant), and its
    // behaviours are awoken and enabled parent first. Local transforms are kept relative to `parent`.
    // A destroyed copy of the same shape is kept and made again into the new copy, so that chips
    // and effects made all the time cost no allocation; it is then indistinguishable from a
    // fresh one.
    SceneObject& Instantiate(const SceneObject& source, SceneObject* parent = nullptr);

    // The first object with this name that is active in the hierarchy, preferring one that is not
    // marked for destruction; nullptr when none.
    SceneObject* Find(std::string_view name) const;
    // Every object with this name, active or not, in creation order.
    const std::vector<SceneObject*>& FindAll(std::string_view name) const;

    template <class T>
    T* FindBehaviour(bool includeInactive = false) const {
        for (Behaviour* behaviour : behaviours_) {
            if (!Eligible(behaviour, includeInactive)) continue;
            if (auto* found = dynamic_cast<T*>(behaviour)) return found;
        }
        return nullptr;
    }
    // Calls `visit` with each behaviour FindBehaviours would list, in the same order, without
    // making the list. `visit` must not add or remove behaviours.
    template <class T, class Visit>
    void ForEachBehaviour(Visit&& visit, bool includeInactive = false) const {
        for (Behaviour* behaviour : behaviours_) {
            if (!Eligible(behaviour, includeInactive)) continue;
            if (auto* match = dynamic_cast<T*>(behaviour)) visit(*match);
        }
    }
    template <class T>
    std::vector<T*> FindBehaviours(bool includeInactive = false) const {
        std::vector<T*> found;
        for (Behaviour* behaviour : behaviours_) {
            if (!Eligible(behaviour, includeInactive)) continue;
            if (auto* match = dynamic_cast<T*>(behaviour)) found.push_back(match);
        }
        return found;
    }

    // The live components that draw (see DrawableKind), in scene order: roots in order, each
    // object before its children, an object's behaviours in the order they were attached. Sorted
    // again only after a drawable came or went or the tree changed shape.
    const std::vector<Behaviour*>& GetDrawablesInSceneOrder();
    // Changes whenever that list does.
    uint64_t GetDrawablesRevision() const { return drawablesRevision_; }
    // Grows with every behaviour attached (a copy made again counts): while it stands still, no
    // object has gained a behaviour.
    uint64_t GetAttachStamp() const { return nextCreationIndex_; }

    size_t GetRootCount() const { return roots_.size(); }
    SceneObject& GetRoot(size_t index) const { return *roots_[index]; }
    size_t GetObjectCount() const { return objectCount_; }

    // Frame phases, in the order the engine calls them.
    void RunStarts();
    void RunUpdates();
    void RunLateUpdates();
    // Frees what was destroyed this frame. Last in the frame so that nothing walking the tree
    // or holding a raw pointer during the frame sees an object vanish under it.
    void FlushDestroyed();

    // Destroys every object at once, children first, each behaviour with its OnDisable and
    // OnDestroy: the engine's teardown, once its routines have ended (the destructor repeats it).
    void DestroyAll();

private:
    friend class SceneObject;
    friend class Behaviour;

    static bool Eligible(const Behaviour* behaviour, bool includeInactive) {
        return behaviour && !behaviour->removing_ &&
               (includeInactive || behaviour->Object().IsActiveInHierarchy());
    }

    void Register(Behaviour& behaviour);
    void Unregister(Behaviour& behaviour);
    void IndexName(SceneObject& object);
    void UnindexName(SceneObject& object);

    // Lifecycle transitions of one behaviour.
    void GoLive(Behaviour& behaviour);
    void GoDormant(Behaviour& behaviour, bool endRoutines);
    void ActivateSubtree(SceneObject& root);
    void DeactivateSubtree(SceneObject& root);

    SceneObject& CopyTree(const SceneObject& source, SceneObject* parent);
    // Copies kept for reuse (ScenePool.cpp).
    SceneObject* ReuseCopy(const SceneObject& source, SceneObject* parent);
    void Revive(SceneObject& copy, const SceneObject& source, SceneObject* parent);
    void Retire(std::unique_ptr<SceneObject> object);
    void Adopt(std::unique_ptr<SceneObject> object, SceneObject* parent);
    std::unique_ptr<SceneObject> Release(SceneObject& object);
    void DestroyNow(SceneObject& object);
    void RemoveBehaviourNow(Behaviour& behaviour);
    void QueueDestroy(SceneObject& object);
    void MarkDestroying(SceneObject& object);
    void QueueRemoval(Behaviour& behaviour);
    void CompactRegistry();
    void JoinDrawables(Behaviour& behaviour);
    void LeaveDrawables(Behaviour& behaviour);
    void NumberTree();

    // Names are short ("Slot_3x7") and looked up by the hundred each time the board is searched:
    // eight bytes at a time, mixed by multiplication, rather than the library's byte-wise hash.
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view name) const {
            constexpr uint64_t mix = 0x9E3779B97F4A7C15ull;
            uint64_t hash = name.size() * mix;
            size_t at = 0;
            for (; at + 8 <= name.size(); at += 8) hash = Mix(hash, Load(name.data() + at, 8));
            if (at < name.size()) hash = Mix(hash, Load(name.data() + at, name.size() - at));
            return static_cast<size_t>(hash ^ (hash >> 32));
        }
        static uint64_t Load(const char* bytes, size_t count) {
            uint64_t word = 0;
            std::memcpy(&word, bytes, count);
            return word;
        }
        static uint64_t Mix(uint64_t hash, uint64_t word) {
            hash = (hash ^ word) * 0x9E3779B97F4A7C15ull;
            return hash ^ (hash >> 29);
        }
    };
    using NameIndex = std::unordered_map<std::string, std::vector<SceneObject*>, NameHash, std::equal_to<>>;

    Engine& engine_;
    std::vector<std::unique_ptr<SceneObject>> roots_;
    std::vector<Behaviour*> behaviours_;
    size_t vacantRegistrySlots_ = 0;
    // The live behaviours that may have an Update (a LateUpdate): each leaves when it goes dormant
    // or once the base hook has told that its class has none.
    PhaseList updaters_;
    PhaseList lateUpdaters_;
    std::vector<Behaviour*> drawables_;
    bool drawablesUnsorted_ = false;
    uint64_t drawablesRevision_ = 0;
    // Set by every change of the tree's shape: scene order numbers are stale.
    bool treeChanged_ = true;
    NameIndex names_;
    std::vector<Ref<Behaviour>> pendingStart_;
    std::vector<Ref<SceneObject>> destroyQueue_;
    std::vector<Ref<Behaviour>> removalQueue_;
    // Lists for the walks of subtrees and the batches of the frame's phases.
    Scratch<Ref<SceneObject>> objectLists_;
    Scratch<Ref<Behaviour>> behaviourLists_;
    // Nodes of names no object has any more, kept for the next new name.
    std::vector<NameIndex::node_type> spareNames_;
    uint64_t nextCreationIndex_ = 1;
    size_t objectCount_ = 0;
    // Destroyed copies by their shape, waiting to be copies again.
    std::unordered_map<size_t, std::vector<std::unique_ptr<SceneObject>>> pools_;
    bool tearingDown_ = false;
};

}  // namespace chipfall
