// The copies that Scene keeps for reuse. A destroyed copy is kept whole — its objects, their
// lists and the storage of its behaviours — once its behaviours have had their OnDisable and
// OnDestroy and every handle to it reads as none; a later copy of a template of the same shape
// takes it and gets every value a fresh copy would: the template's names, transforms, flags and
// behaviour fields, new creation indices, no routines, and the same Awake and OnEnable calls.
#include <typeinfo>

#include "platform/Scene.h"

namespace chipfall {

namespace {
// Enough for every chip of a full board and its effects; beyond it, destroyed copies are freed.
constexpr size_t maxKeptPerShape = 256;

void Mix(size_t& key, size_t value) {
    key ^= value + 0x9e3779b97f4a7c15ull + (key << 6) + (key >> 2);
}

// What a tree is made of: its behaviour types and children, in order. Copies of different
// templates of one shape (the chips of each colour) are kept together, since a copy is made
// again from whichever template it is copied from next.
size_t ShapeKey(const SceneObject& object) {
    size_t key = object.GetChildCount();
    for (size_t i = 0; i < object.GetBehaviourCount(); ++i) {
        const Behaviour& behaviour = object.GetBehaviourAt(i);
        // A template's behaviours that are being removed are not copied.
        if (!behaviour.IsRemoving()) Mix(key, typeid(behaviour).hash_code());
    }
    for (size_t i = 0; i < object.GetChildCount(); ++i) Mix(key, ShapeKey(object.GetChild(i)));
    return key;
}

// The copy can be made into a copy of `source`: the same objects with the same behaviour types.
bool SameShape(const SceneObject& copy, const SceneObject& source) {
    if (copy.GetChildCount() != source.GetChildCount()) return false;
    size_t behaviours = 0;
    for (size_t i = 0; i < source.GetBehaviourCount(); ++i) {
        const Behaviour& original = source.GetBehaviourAt(i);
        if (original.IsRemoving()) continue;
        if (behaviours == copy.GetBehaviourCount()) return false;
        const Behaviour& kept = copy.GetBehaviourAt(behaviours++);
        if (typeid(kept) != typeid(original) || !kept.IsResettable()) return false;
    }
    if (behaviours != copy.GetBehaviourCount()) return false;
    for (size_t i = 0; i < source.GetChildCount(); ++i) {
        if (!SameShape(copy.GetChild(i), source.GetChild(i))) return false;
    }
    return true;
}
}  // namespace

SceneObject* Scene::ReuseCopy(const SceneObject& source, SceneObject* parent) {
    auto pool = pools_.find(ShapeKey(source));
    if (pool == pools_.end()) return nullptr;
    std::vector<std::unique_ptr<SceneObject>>& kept = pool->second;
    while (!kept.empty()) {
        std::unique_ptr<SceneObject> tree = std::move(kept.back());
        kept.pop_back();
        // Two shapes may share a key; a copy that does not fit is simply freed.
        if (!SameShape(*tree, source)) continue;
        SceneObject& copy = *tree;
        Adopt(std::move(tree), parent);
        Revive(copy, source, parent);
        return &copy;
    }
    return nullptr;
}

// What CreateObject and CopyTree do for a new object, in the same order, on a kept one.
void Scene::Revive(SceneObject& copy, const SceneObject& source, SceneObject* parent) {
    copy.parent_ = parent;
    copy.name_ = source.name_;
    copy.destroying_ = parent && parent->destroying_;
    copy.isCopy_ = false;
    copy.world_.stale = true;
    IndexName(copy);
    ++objectCount_;
    copy.localPosition_ = source.localPosition_;
    copy.localEulerAngles_ = source.localEulerAngles_;
    copy.localScale_ = source.localScale_;
    copy.activeSelf_ = source.activeSelf_;
    copy.activeInHierarchy_ = false;
    size_t next = 0;
    for (const auto& original : source.behaviours_) {
        if (original->removing_) continue;
        Behaviour& behaviour = *copy.behaviours_[next++];
        behaviour.ResetFrom(*original);
        behaviour.object_ = &copy;
        Register(behaviour);
    }
    for (size_t i = 0; i < copy.children_.size(); ++i)
        Revive(*copy.children_[i], *source.children_[i], &copy);
}

void Scene::Retire(std::unique_ptr<SceneObject> object) {
    if (tearingDown_ || !object->isCopy_) return;
    std::vector<std::unique_ptr<SceneObject>>& kept = pools_[ShapeKey(*object)];
    if (kept.size() >= maxKeptPerShape) return;
    // Handles to the destroyed copy read as none, as they would had it been freed.
    auto renew = [](auto& self, SceneObject& tree) -> void {
        tree.RenewLiveness();
        for (auto& behaviour : tree.behaviours_) behaviour->RenewLiveness();
        for (auto& child : tree.children_) self(self, *child);
    };
    renew(renew, *object);
    kept.push_back(std::move(object));
}

}  // namespace chipfall
