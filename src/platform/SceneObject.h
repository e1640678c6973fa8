// SceneObject: a node of the scene tree. It has a name (indexed scene-wide for Find), a local
// transform whose world values run through the parent chain, an ordered list of children that
// it owns, an own active flag, and the behaviours attached to it. Objects are created and
// destroyed through their Scene; destruction takes effect at the end of the frame.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Matrix4.h"
#include "platform/Ref.h"
#include "platform/Vector3.h"

namespace chipfall {

class Scene;

class SceneObject : public Tracked {
public:
    ~SceneObject() override;
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    Scene& GetScene() const { return *scene_; }

    const std::string& GetName() const { return name_; }
    void SetName(std::string_view name);

    // Transform. Rotations are Euler angles in degrees; 2D play turns about z only.
    Vector3 GetLocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 position) {
        localPosition_ = position;
        InvalidateWorld();
    }
    Vector3 GetLocalEulerAngles() const { return localEulerAngles_; }
    void SetLocalEulerAngles(Vector3 degrees) {
        localEulerAngles_ = degrees;
        InvalidateWorld();
    }
    Vector3 GetLocalScale() const { return localScale_; }
    void SetLocalScale(Vector3 scale) {
        localScale_ = scale;
        InvalidateWorld();
    }

    // World values are cached and worked out again only after this object or an ancestor moved,
    // turned, scaled or changed parent; they come out exactly as a walk up the chain would give.
    Vector3 GetPosition() const {
        RefreshWorld();
        return world_.position;
    }
    void SetPosition(Vector3 world);
    // World rotation and scale as the sum and product along the chain: exact for turns about z.
    Vector3 GetEulerAngles() const {
        RefreshWorld();
        return world_.angles;
    }
    Vector3 GetLossyScale() const {
        RefreshWorld();
        return world_.scale;
    }
    Matrix4 LocalToWorld() const { return WorldMatrix(); }

    // Hierarchy. Re-parenting keeps the world position (and, for 2D chains, rotation and scale);
    // the object becomes the last child of its new parent. nullptr makes it a root.
    SceneObject* GetParent() const { return parent_; }
    void SetParent(SceneObject* parent, bool keepWorldPosition = true);
    size_t GetChildCount() const { return children_.size(); }
    SceneObject& GetChild(size_t index) const;
    SceneObject* FindChild(std::string_view name) const;
    // The descendant reached by child names separated by '/' ("Body/Shine"); this object for an
    // empty path; nullptr when a name along the way is missing.
    SceneObject* FindByPath(std::string_view path);
    size_t GetSiblingIndex() const;
    void SetSiblingIndex(size_t index);
    bool IsChildOf(const SceneObject& ancestor) const;

    // Activity. Behaviours of an object that is not active in the hierarchy get no calls but
    // OnDisable when it goes, and their routines end.
    bool IsActiveSelf() const { return activeSelf_; }
    bool IsActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // Marks the object and its subtree for destruction at the end of this frame.
    void Destroy();
    bool IsDestroying() const { return destroying_; }

    // Behaviours.
    template <class T, class... Args>
    T& AddBehaviour(Args&&... args) {
        static_assert(std::is_base_of_v<Behaviour, T>);
        auto behaviour = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *behaviour;
        Attach(std::move(behaviour));
        return added;
    }
    Behaviour& AttachBehaviour(std::unique_ptr<Behaviour> behaviour) { return Attach(std::move(behaviour)); }
    // Removes the behaviour at the end of the frame; it gets no further Update.
    void RemoveBehaviour(Behaviour& behaviour);
    size_t GetBehaviourCount() const { return behaviours_.size(); }
    Behaviour& GetBehaviourAt(size_t index) const { return *behaviours_[index]; }

    template <class T>
    T* GetBehaviour() const {
        for (const auto& behaviour : behaviours_) {
            if (behaviour->removing_) continue;
            if (T* found = As<T>(*behaviour)) return found;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetBehaviours() const {
        std::vector<T*> found;
        CollectBehaviours<T>(found);
        return found;
    }
    // This object first, then its descendants depth first; inactive ones only when asked.
    template <class T>
    T* GetBehaviourInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* own = GetBehaviour<T>()) return own;
        for (const auto& child : children_) {
            if (T* found = child->GetBehaviourInChildren<T>(includeInactive)) return found;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetBehavioursInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren<T>(found, includeInactive);
        return found;
    }
    // This object first, then its ancestors up to the root.
    template <class T>
    T* GetBehaviourInParent() const {
        for (const SceneObject* object = this; object; object = object->parent_) {
            if (T* found = object->GetBehaviour<T>()) return found;
        }
        return nullptr;
    }

    // Delivers a named message to every behaviour of this object; behaviours that do not handle
    // it ignore it, and an object that is not active in the hierarchy receives nothing.
    void SendMessage(std::string_view message);
    // Delivers an animation event the same way, to OnAnimationEvent.
    void SendAnimationEvent(std::string_view function, std::string_view parameter);

private:
    friend class Scene;
    SceneObject(Scene& scene, std::string name);

    Behaviour& Attach(std::unique_ptr<Behaviour> behaviour);
    void RefreshActiveInHierarchy();
    // Marks the cached world values of this object and its subtree stale. A stale object's
    // descendants are all stale, so the walk stops at the first one that already is.
    void InvalidateWorld() {
        if (!world_.stale) InvalidateSubtree();
    }
    void InvalidateSubtree();
    void RefreshWorld() const {
        if (world_.stale) ComputeWorld();
    }
    void ComputeWorld() const;
    const Matrix4& WorldMatrix() const;
    // The behaviour as a T, or nullptr. Most lookups ask for the very class of the behaviour they
    // find, which one comparison of type identities answers before the walk of dynamic_cast.
    template <class T>
    static T* As(Behaviour& behaviour) {
        if constexpr (std::is_base_of_v<Behaviour, T>) {
            if (&typeid(behaviour) == &typeid(T)) return static_cast<T*>(&behaviour);
        }
        return dynamic_cast<T*>(&behaviour);
    }
    template <class T>
    void CollectBehaviours(std::vector<T*>& found) const {
        for (const auto& behaviour : behaviours_) {
            if (behaviour->removing_) continue;
            if (T* match = As<T>(*behaviour)) found.push_back(match);
        }
    }
    template <class T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        CollectBehaviours<T>(found);
        for (const auto& child : children_) child->CollectInChildren<T>(found, includeInactive);
    }

    Scene* scene_;
    std::string name_;
    Vector3 localPosition_;
    Vector3 localEulerAngles_;
    Vector3 localScale_ = Vector3::One();
    // The world transform as of the last read. The matrix, needed only by children, by
    // SetPosition and by LocalToWorld, is worked out on its first use after a change.
    struct WorldCache {
        Vector3 position;
        Vector3 angles;
        Vector3 scale = Vector3::One();
        Matrix4 matrix;
        Matrix4 inverse;
        bool stale = true;
        bool hasMatrix = false;
        bool hasInverse = false;
    };
    mutable WorldCache world_;
    SceneObject* parent_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Behaviour>> behaviours_;
    // The root of a copy (Scene::Instantiate), kept for reuse once destroyed.
    bool isCopy_ = false;
    // Position in the walk of the tree, as of the scene's last numbering.
    uint32_t sceneOrder_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroying_ = false;
};

}  // namespace chipfall
