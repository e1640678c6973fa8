/*
 * Implements a tree node: its cached world transform, its place among siblings, its active state
 * and its behaviours. Setters mark a subtree's world values stale and the next read works them out
 * again from the parent downwards. Changes that concern the whole scene, such as names, ownership,
 * activation and removal, are handed to the Scene, and the order of those calls matters: flags and
 * links are set before the Scene is told to act on them.
 */
#include "platform/SceneObject.h"

#include <algorithm>
#include <stdexcept>

#include "platform/Scene.h"

namespace chipfall {

SceneObject::SceneObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {}

SceneObject::~SceneObject() = default;

void SceneObject::SetName(std::string_view name) {
    // The index is reached through the object's name, so the object has to leave it under the old
    // name before name_ changes.
    scene_->UnindexName(*this);
    name_ = name;
    scene_->IndexName(*this);
}

void SceneObject::InvalidateSubtree() {
    world_.stale = true;
    for (auto& child : children_) child->InvalidateWorld();
}

// Each value is made from the parent's cached one exactly as the walk up the chain makes it
// (the parent's matrix times the local position, angles summed, scales multiplied from the root
// down), so caching changes no bit of any result.
void SceneObject::ComputeWorld() const {
    // Reading the parent refreshes it first, so a fresh object never has a stale ancestor.
    // InvalidateWorld relies on this when it stops at an object that is already stale.
    if (parent_) {
        world_.position = parent_->WorldMatrix().TransformPoint(localPosition_);
        world_.angles = parent_->GetEulerAngles() + localEulerAngles_;
        world_.scale = Vector3::Scale(parent_->GetLossyScale(), localScale_);
    } else {
        world_.position = localPosition_;
        world_.angles = localEulerAngles_;
        world_.scale = localScale_;
    }
    world_.stale = false;
    world_.hasMatrix = false;
    world_.hasInverse = false;
}

const Matrix4& SceneObject::WorldMatrix() const {
    RefreshWorld();
    if (!world_.hasMatrix) {
        const Matrix4 local = Matrix4::TRS(localPosition_, localEulerAngles_, localScale_);
        world_.matrix = parent_ ? parent_->WorldMatrix() * local : local;
        world_.hasMatrix = true;
    }
    return world_.matrix;
}

void SceneObject::SetPosition(Vector3 world) {
    if (parent_) {
        WorldCache& frame = parent_->world_;
        // WorldMatrix comes before the test of hasInverse because refreshing a stale parent clears
        // that flag; tested earlier, it could vouch for an outdated inverse. The inverse is stored
        // on the parent, so placing several of its children inverts the matrix once.
        const Matrix4& toWorld = parent_->WorldMatrix();
        if (!frame.hasInverse) {
            frame.inverse = toWorld.InverseAffine();
            frame.hasInverse = true;
        }
        localPosition_ = frame.inverse.TransformPoint(world);
    } else {
        localPosition_ = world;
    }
    InvalidateWorld();
}

bool SceneObject::IsChildOf(const SceneObject& ancestor) const {
    for (const SceneObject* object = parent_; object; object = object->parent_) {
        if (object == &ancestor) return true;
    }
    return false;
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorldPosition) {
    // Naming the present parent changes nothing, not even the order among siblings.
    if (parent == parent_) return;
    if (parent == this || (parent && parent->IsChildOf(*this))) {
        throw std::invalid_argument("SceneObject \"" + name_ +
                                    "\" cannot become a child of itself or of its own descendant");
    }
    if (parent && parent->scene_ != scene_) {
        throw std::invalid_argument("SceneObject \"" + name_ + "\" cannot be parented into another scene");
    }
    // Read while the old parent is still linked, since these values run through its chain.
    const Vector3 worldPosition = GetPosition();
    const Vector3 worldAngles = GetEulerAngles();
    const Vector3 worldScale = GetLossyScale();
    const bool wasActive = activeInHierarchy_;

    // Ownership passes straight from the old list to the new one, so the object is never without
    // an owner that would keep it alive.
    scene_->Adopt(scene_->Release(*this), parent);

    InvalidateWorld();
    if (keepWorldPosition) {
        SetPosition(worldPosition);
        if (parent_) {
            const Vector3 parentScale = parent_->GetLossyScale();
            // Undoes the product along the chain: a world scale of 6 under a parent scale of 2
            // gives a local 3. Under a parent scale of 0 no local value could restore it, so the
            // world value is stored as it is.
            auto divide = [](float value, float by) { return by != 0 ? value / by : value; };
            localEulerAngles_ = worldAngles - parent_->GetEulerAngles();
            localScale_ = {divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y),
                           divide(worldScale.z, parentScale.z)};
        } else {
            localEulerAngles_ = worldAngles;
            localScale_ = worldScale;
        }
        InvalidateWorld();
    }

    // The whole subtree gets its new flags before any behaviour is called. The scene then acts
    // only if the move changed this object's state, for example from an active parent to an
    // inactive one.
    RefreshActiveInHierarchy();
    if (!wasActive && activeInHierarchy_) scene_->ActivateSubtree(*this);
    if (wasActive && !activeInHierarchy_) scene_->DeactivateSubtree(*this);
}

SceneObject& SceneObject::GetChild(size_t index) const {
    if (index >= children_.size()) {
        throw std::out_of_range("SceneObject \"" + name_ + "\" has " + std::to_string(children_.size()) +
                                " children; there is no child " + std::to_string(index));
    }
    return *children_[index];
}

SceneObject* SceneObject::FindChild(std::string_view name) const {
    for (const auto& child : children_) {
        if (child->name_ == name) return child.get();
    }
    return nullptr;
}

// Takes one name per turn: "Body/Shine" looks up "Body", then "Shine" beneath it. Empty names are
// skipped, so "/Body" and "Body/" both lead to "Body".
SceneObject* SceneObject::FindByPath(std::string_view path) {
    SceneObject* at = this;
    while (at && !path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        if (!name.empty()) at = at->FindChild(name);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return at;
}

size_t SceneObject::GetSiblingIndex() const {
    const auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
    for (size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this) return i;
    }
    return 0;
}

void SceneObject::SetSiblingIndex(size_t index) {
    auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
    scene_->treeChanged_ = true;
    const size_t from = GetSiblingIndex();
    // An index past the end means the last place.
    const size_t to = std::min(index, siblings.size() - 1);
    // Rotating shifts only the span between the two places and keeps the others in order. In A B C
    // D, moving A to 2 gives B C A D, and moving D to 1 gives A D B C.
    if (from < to) {
        std::rotate(siblings.begin() + from, siblings.begin() + from + 1, siblings.begin() + to + 1);
    } else if (to < from) {
        std::rotate(siblings.begin() + to, siblings.begin() + from, siblings.begin() + from + 1);
    }
}

// Under an inactive parent only the object's own flag changes; it takes effect once the ancestors
// are active.
void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    const bool wasActive = activeInHierarchy_;
    activeSelf_ = active;
    RefreshActiveInHierarchy();
    if (!wasActive && activeInHierarchy_) scene_->ActivateSubtree(*this);
    if (wasActive && !activeInHierarchy_) scene_->DeactivateSubtree(*this);
}

void SceneObject::RefreshActiveInHierarchy() {
    activeInHierarchy_ = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    for (auto& child : children_) child->RefreshActiveInHierarchy();
}

void SceneObject::Destroy() {
    scene_->QueueDestroy(*this);
}

Behaviour& SceneObject::Attach(std::unique_ptr<Behaviour> behaviour) {
    if (!behaviour)
        throw std::invalid_argument("SceneObject \"" + name_ + "\": cannot attach an empty behaviour");
    Behaviour& attached = *behaviour;
    // The owner is set before Register and GoLive, so the behaviour can already reach its object
    // when it comes to life.
    attached.object_ = this;
    behaviours_.push_back(std::move(behaviour));
    scene_->Register(attached);
    scene_->GoLive(attached);
    return attached;
}

void SceneObject::RemoveBehaviour(Behaviour& behaviour) {
    if (behaviour.object_ != this) {
        throw std::invalid_argument("SceneObject \"" + name_ +
                                    "\": the behaviour to remove belongs to another object");
    }
    if (behaviour.removing_) return;
    // Lookups and messages skip the behaviour from here on, though it stays in the list until the
    // scene removes it. The flag also keeps a second call from queueing it twice.
    behaviour.removing_ = true;
    scene_->QueueRemoval(behaviour);
}

void SceneObject::SendMessage(std::string_view message) {
    if (!activeInHierarchy_) return;
    // Handlers may attach behaviours; those added during delivery do not get this message.
    const size_t count = behaviours_.size();
    for (size_t i = 0; i < count; ++i) {
        // Reached by index each time, because a handler that attaches a behaviour may make the
        // vector reallocate, which would invalidate an iterator.
        Behaviour& behaviour = *behaviours_[i];
        if (!behaviour.removing_) behaviour.OnMessage(message);
    }
}

void SceneObject::SendAnimationEvent(std::string_view function, std::string_view parameter) {
    if (!activeInHierarchy_) return;
    // The count is fixed before the first handler runs, as in SendMessage, so behaviours attached
    // meanwhile miss this event.
    const size_t count = behaviours_.size();
    for (size_t i = 0; i < count; ++i) {
        Behaviour& behaviour = *behaviours_[i];
        if (!behaviour.removing_) behaviour.OnAnimationEvent(function, parameter);
    }
}

}  // namespace chipfall
