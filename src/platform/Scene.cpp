/*
 * Owns the object tree and drives the life of the behaviours on it. Objects and behaviours enter
 * the indexes on creation, GoLive wakes and enables a behaviour, RunStarts calls its first Start,
 * and the two update phases walk those that are live and started. Destruction is queued and
 * carried out by FlushDestroyed, so pointers hold through a phase. Callbacks may change the tree
 * at almost every step, so walks use lists of weak refs, loops by index and flags set before the
 * call. The registry, drawables and name index keep positions or lists that must change together
 * with the object.
 */
#include "platform/Scene.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "platform/Engine.h"

namespace chipfall {

namespace {
// Marks both registryIndex_ and drawableIndex_ as "not in the list"; no real position reaches it.
constexpr size_t unregistered = std::numeric_limits<size_t>::max();
// Destroying is allowed to destroy more; a chain that never ends is left for the next frame.
constexpr int maxFlushRounds = 64;

// Parents come before children. Weak refs let the caller run callbacks over the list and skip
// objects that have died meanwhile.
void CollectPreOrder(SceneObject& object, std::vector<Ref<SceneObject>>& out) {
    out.emplace_back(object);
    for (size_t i = 0; i < object.GetChildCount(); ++i) CollectPreOrder(object.GetChild(i), out);
}

void CollectPostOrder(SceneObject& object, std::vector<Ref<SceneObject>>& out) {
    for (size_t i = 0; i < object.GetChildCount(); ++i) CollectPostOrder(object.GetChild(i), out);
    out.emplace_back(object);
}
}  // namespace

// Flags the whole subtree at once, so Find prefers a namesake of a doomed child too, and a later
// QueueDestroy on that child does nothing.
void Scene::MarkDestroying(SceneObject& object) {
    object.destroying_ = true;
    for (auto& child : object.children_) MarkDestroying(*child);
}

Scene::~Scene() {
    DestroyAll();
}

void Scene::DestroyAll() {
    tearingDown_ = true;
    // The last root is looked up afresh each time, since teardown callbacks may add or remove
    // roots.
    for (int round = 0; !roots_.empty() && round < maxFlushRounds; ++round) {
        while (!roots_.empty()) DestroyNow(*roots_.back());
    }
    roots_.clear();
    pools_.clear();
}

SceneObject& Scene::CreateObject(std::string name, SceneObject* parent) {
    if (parent && &parent->GetScene() != this) {
        throw std::invalid_argument("Scene: the parent of \"" + name + "\" belongs to another scene");
    }
    std::unique_ptr<SceneObject> object(new SceneObject(*this, std::move(name)));
    SceneObject& created = *object;
    Adopt(std::move(object), parent);
    // Comes after Adopt, which sets the parent link that the state in the hierarchy depends on.
    created.RefreshActiveInHierarchy();
    // A child made under a dying parent dies with it, so it must not pass for a lasting object in
    // Find.
    if (parent && parent->destroying_) created.destroying_ = true;
    IndexName(created);
    ++objectCount_;
    return created;
}

// Builds or reuses a whole copy while it is dormant, then activates it in one go, so an Awake in
// the copy already finds all its children and sibling behaviours. The copy's root is switched on
// even when the source is off; under an inactive parent it stays dormant until that parent is
// activated.
SceneObject& Scene::Instantiate(const SceneObject& source, SceneObject* parent) {
    if (parent && &parent->GetScene() != this) {
        throw std::invalid_argument("Scene: the parent of a copy of \"" + source.name_ +
                                    "\" belongs to another scene");
    }
    SceneObject* reused = ReuseCopy(source, parent);
    SceneObject& copy = reused ? *reused : CopyTree(source, parent);
    copy.isCopy_ = true;
    copy.activeSelf_ = true;
    copy.RefreshActiveInHierarchy();
    if (copy.activeInHierarchy_) ActivateSubtree(copy);
    return copy;
}

SceneObject& Scene::CopyTree(const SceneObject& source, SceneObject* parent) {
    // Counted first: copying an object into its own subtree must not copy the copy.
    const size_t childCount = source.children_.size();
    SceneObject& copy = CreateObject(source.name_, parent);
    copy.localPosition_ = source.localPosition_;
    copy.localEulerAngles_ = source.localEulerAngles_;
    copy.localScale_ = source.localScale_;
    copy.activeSelf_ = source.activeSelf_;
    // Keeps GoLive from waking anything in a half-built copy; Instantiate refreshes the state once
    // the tree is complete.
    copy.activeInHierarchy_ = false;
    copy.behaviours_.reserve(source.behaviours_.size());
    copy.children_.reserve(childCount);
    for (const auto& behaviour : source.behaviours_) {
        if (behaviour->removing_) continue;
        std::unique_ptr<Behaviour> clone = behaviour->Clone();
        clone->object_ = &copy;
        // Registering in copy order gives parents lower creation indices than their children, and
        // so an earlier Start and Update.
        Register(*clone);
        copy.behaviours_.push_back(std::move(clone));
    }
    for (size_t i = 0; i < childCount; ++i) CopyTree(*source.children_[i], &copy);
    return copy;
}

// Returns the first active object in indexing order that is not being destroyed, else the first
// active one that is, else nullptr. Inactive objects are never returned.
SceneObject* Scene::Find(std::string_view name) const {
    auto found = names_.find(name);
    if (found == names_.end()) return nullptr;
    // An object marked for destruction lives until the end of the frame; a namesake that replaces
    // it in the same frame (a new board built over the old one) is the one callers mean.
    SceneObject* doomed = nullptr;
    for (SceneObject* object : found->second) {
        if (!object->activeInHierarchy_) continue;
        if (!object->destroying_) return object;
        if (!doomed) doomed = object;
    }
    return doomed;
}

// Unlike Find, this includes inactive and dying objects. The result is the index's own list:
// creating or destroying objects changes it, so copy it before doing either in a loop.
const std::vector<SceneObject*>& Scene::FindAll(std::string_view name) const {
    static const std::vector<SceneObject*> none;
    auto found = names_.find(name);
    return found == names_.end() ? none : found->second;
}

void Scene::IndexName(SceneObject& object) {
    auto found = names_.find(std::string_view(object.name_));
    if (found == names_.end()) {
        if (spareNames_.empty()) {
            found = names_.try_emplace(object.name_).first;
        } else {
            // A spare node brings its list along, emptied but with its capacity, so names that
            // come and go need no new node.
            NameIndex::node_type node = std::move(spareNames_.back());
            spareNames_.pop_back();
            node.key() = object.name_;
            found = names_.insert(std::move(node)).position;
        }
    }
    found->second.push_back(&object);
}

void Scene::UnindexName(SceneObject& object) {
    auto found = names_.find(std::string_view(object.name_));
    if (found == names_.end()) return;
    auto& list = found->second;
    // Keeps the order of the remaining namesakes, which decides which of them Find returns.
    list.erase(std::remove(list.begin(), list.end(), &object), list.end());
    if (list.empty()) spareNames_.push_back(names_.extract(found));
}

// Creation indices only grow and are not reused, so they order callbacks for good. The registry
// index is just the current slot and changes when CompactRegistry closes gaps.
void Scene::Register(Behaviour& behaviour) {
    behaviour.drawableKind_ = behaviour.DrawsAs();
    behaviour.creationIndex_ = nextCreationIndex_++;
    behaviour.registryIndex_ = behaviours_.size();
    behaviours_.push_back(&behaviour);
}

void Scene::Unregister(Behaviour& behaviour) {
    LeaveDrawables(behaviour);
    if (behaviour.registryIndex_ == unregistered) return;
    // Leaves a hole instead of erasing, since erasing would shift the slots that other behaviours
    // have stored.
    behaviours_[behaviour.registryIndex_] = nullptr;
    behaviour.registryIndex_ = unregistered;
    ++vacantRegistrySlots_;
}

void Scene::CompactRegistry() {
    updaters_.Compact();
    lateUpdaters_.Compact();
    // Compacts only with at least 64 holes that make up a quarter of the slots: 64 holes in 256
    // slots are closed, 64 in 300 are left.
    if (vacantRegistrySlots_ < 64 || vacantRegistrySlots_ * 4 < behaviours_.size()) return;
    behaviours_.erase(std::remove(behaviours_.begin(), behaviours_.end(), nullptr), behaviours_.end());
    for (size_t i = 0; i < behaviours_.size(); ++i) behaviours_[i]->registryIndex_ = i;
    vacantRegistrySlots_ = 0;
}

void Scene::JoinDrawables(Behaviour& behaviour) {
    if (behaviour.drawableKind_ == DrawableKind::None || behaviour.drawableIndex_ != unregistered) return;
    behaviour.drawableIndex_ = drawables_.size();
    drawables_.push_back(&behaviour);
    drawablesUnsorted_ = true;
}

// Fills the gap with the last drawable, which costs the same for any list length but breaks the
// order, so the list is marked for sorting.
void Scene::LeaveDrawables(Behaviour& behaviour) {
    const size_t index = behaviour.drawableIndex_;
    if (index == unregistered) return;
    Behaviour* last = drawables_.back();
    drawables_[index] = last;
    last->drawableIndex_ = index;
    drawables_.pop_back();
    // Must come after the swap: when the behaviour is itself the last entry, the line that updates
    // the moved entry writes its old index back.
    behaviour.drawableIndex_ = unregistered;
    drawablesUnsorted_ = true;
}

// Numbers objects depth first, each parent before its children and siblings in list order. With
// roots A (child B) and C this gives A 0, B 1, C 2.
void Scene::NumberTree() {
    uint32_t next = 0;
    auto number = [&next](auto& self, SceneObject& object) -> void {
        object.sceneOrder_ = next++;
        for (auto& child : object.children_) self(self, *child);
    };
    for (auto& root : roots_) number(number, *root);
    treeChanged_ = false;
}

// Sorts only after the tree or the set of drawables changed. The revision rises with each sort, so
// an unchanged revision means an unchanged order.
const std::vector<Behaviour*>& Scene::GetDrawablesInSceneOrder() {
    if (!treeChanged_ && !drawablesUnsorted_) return drawables_;
    if (treeChanged_) NumberTree();
    // On one object, attaching order is creation order.
    std::sort(drawables_.begin(), drawables_.end(), [](const Behaviour* a, const Behaviour* b) {
        const uint32_t objectA = a->object_->sceneOrder_;
        const uint32_t objectB = b->object_->sceneOrder_;
        if (objectA != objectB) return objectA < objectB;
        return a->creationIndex_ < b->creationIndex_;
    });
    // Sorting moved the entries, and LeaveDrawables relies on these positions.
    for (size_t i = 0; i < drawables_.size(); ++i) drawables_[i]->drawableIndex_ = i;
    drawablesUnsorted_ = false;
    ++drawablesRevision_;
    return drawables_;
}

// Brings a behaviour to life if its object is active: Awake once ever, then OnEnable on each
// change from dormant to live. Calling it on a live behaviour does nothing.
void Scene::GoLive(Behaviour& behaviour) {
    if (behaviour.removing_ || behaviour.registryIndex_ == unregistered) return;
    if (!behaviour.object_->activeInHierarchy_) return;
    if (!behaviour.awoken_) {
        // Set before the call, so an activation triggered from inside Awake does not run it again.
        behaviour.awoken_ = true;
        behaviour.Awake();
        // Awake may have switched its own object off.
        if (!behaviour.object_->activeInHierarchy_ || behaviour.removing_) return;
    }
    // Tested after Awake, which may have disabled the behaviour or already made it live through a
    // nested call.
    if (behaviour.enabled_ && !behaviour.live_) {
        behaviour.live_ = true;
        JoinDrawables(behaviour);
        // Only live behaviours are in the phases' lists, so a behaviour leaves them only here.
        if (behaviour.hasUpdate_) updaters_.Join(behaviour, behaviour.creationIndex_);
        if (behaviour.hasLateUpdate_) lateUpdaters_.Join(behaviour, behaviour.creationIndex_);
        behaviour.OnEnable();
        // Queued on every enabling until Start has run, so one disabled before its Start gets
        // another chance later.
        if (!behaviour.started_) pendingStart_.emplace_back(behaviour);
    }
}

// Takes a behaviour out of drawing and both update phases, then calls OnDisable if it was live.
// Routines are stopped even on one that was not live, when endRoutines asks for it.
void Scene::GoDormant(Behaviour& behaviour, bool endRoutines) {
    if (behaviour.live_) {
        // Cleared before OnDisable, so a nested call cannot disable it twice.
        behaviour.live_ = false;
        LeaveDrawables(behaviour);
        updaters_.Leave(behaviour.creationIndex_);
        lateUpdaters_.Leave(behaviour.creationIndex_);
        behaviour.OnDisable();
    }
    if (endRoutines) engine_.GetRoutines().StopAll(&behaviour);
}

// Wakes parents before children. The active check is repeated per object because an earlier
// callback may have switched it off, and the size is reread so behaviours attached on the way are
// reached.
void Scene::ActivateSubtree(SceneObject& root) {
    auto order = objectLists_.Take();
    CollectPreOrder(root, *order);
    for (const auto& ref : *order) {
        SceneObject* object = ref.Get();
        if (!object || !object->activeInHierarchy_) continue;
        for (size_t i = 0; i < object->behaviours_.size(); ++i) GoLive(*object->behaviours_[i]);
    }
}

// Works from the leaves up, the reverse of activation, and passes over objects that a callback has
// switched on again.
void Scene::DeactivateSubtree(SceneObject& root) {
    auto order = objectLists_.Take();
    CollectPostOrder(root, *order);
    for (const auto& ref : *order) {
        SceneObject* object = ref.Get();
        if (!object || object->activeInHierarchy_) continue;
        for (size_t i = 0; i < object->behaviours_.size(); ++i) GoDormant(*object->behaviours_[i], true);
    }
}

void Scene::Adopt(std::unique_ptr<SceneObject> object, SceneObject* parent) {
    treeChanged_ = true;
    object->parent_ = parent;
    (parent ? parent->children_ : roots_).push_back(std::move(object));
}

// Unlinks an object with its subtree and hands over ownership. The object must be in its parent's
// list, or among the roots when it has no parent.
std::unique_ptr<SceneObject> Scene::Release(SceneObject& object) {
    treeChanged_ = true;
    auto& siblings = object.parent_ ? object.parent_->children_ : roots_;
    auto found =
        std::find_if(siblings.begin(), siblings.end(), [&](const auto& o) { return o.get() == &object; });
    std::unique_ptr<SceneObject> owned = std::move(*found);
    siblings.erase(found);
    object.parent_ = nullptr;
    return owned;
}

// Flags the subtree now but leaves it in place until FlushDestroyed. Repeated requests are dropped
// by the flag.
void Scene::QueueDestroy(SceneObject& object) {
    if (object.destroying_) return;
    MarkDestroying(object);
    destroyQueue_.emplace_back(object);
}

void Scene::QueueRemoval(Behaviour& behaviour) {
    removalQueue_.emplace_back(behaviour);
}

void Scene::RunStarts() {
    if (pendingStart_.empty()) return;
    auto batch = behaviourLists_.Take();
    // Emptying the queue first means behaviours that go live during these Starts wait for the next
    // call.
    batch->swap(pendingStart_);
    // Creation indices are unique; the only ties are behaviours gone since (skipped below) and a
    // behaviour queued twice (started once), so an unstable sort (which needs no buffer) serves.
    std::sort(batch->begin(), batch->end(), [](const Ref<Behaviour>& a, const Ref<Behaviour>& b) {
        return (a ? a->creationIndex_ : 0) < (b ? b->creationIndex_ : 0);
    });
    for (const auto& ref : *batch) {
        Behaviour* behaviour = ref.Get();
        // One disabled since it was queued is dropped here; GoLive queues it again when it is next
        // enabled.
        if (!behaviour || behaviour->started_ || !behaviour->live_ || behaviour->removing_) continue;
        behaviour->started_ = true;
        behaviour->Start();
    }
}

void Scene::RunUpdates() {
    // Behaviours created during the phase wait for their Start next frame.
    updaters_.Walk(nextCreationIndex_, [this](Behaviour& behaviour) {
        if (!behaviour.started_ || behaviour.removing_) return;
        behaviour.Update();
        // hasUpdate_ may turn false during the call, and the behaviour then leaves the list. If it
        // is no longer live, GoDormant has already taken it out.
        if (!behaviour.hasUpdate_ && behaviour.live_) updaters_.Leave(behaviour.creationIndex_);
    });
}

void Scene::RunLateUpdates() {
    lateUpdaters_.Walk(nextCreationIndex_, [this](Behaviour& behaviour) {
        if (!behaviour.started_ || behaviour.removing_) return;
        behaviour.LateUpdate();
        if (!behaviour.hasLateUpdate_ && behaviour.live_) lateUpdaters_.Leave(behaviour.creationIndex_);
    });
}

// Each round takes both queues as they stand; what callbacks queue meanwhile goes to the next
// round. Behaviour removals run before object destruction within a round.
void Scene::FlushDestroyed() {
    for (int round = 0; round < maxFlushRounds && !(destroyQueue_.empty() && removalQueue_.empty());
         ++round) {
        {
            auto removals = behaviourLists_.Take();
            removals->swap(removalQueue_);
            for (const auto& ref : *removals) {
                if (Behaviour* behaviour = ref.Get()) RemoveBehaviourNow(*behaviour);
            }
        }
        auto doomed = objectLists_.Take();
        doomed->swap(destroyQueue_);
        for (const auto& ref : *doomed) {
            if (SceneObject* object = ref.Get()) DestroyNow(*object);
        }
    }
    // Left until the rounds are over, so removals just leave holes and the gaps are closed once.
    CompactRegistry();
}

void Scene::RemoveBehaviourNow(Behaviour& behaviour) {
    GoDormant(behaviour, true);
    // A behaviour that never woke gets no OnDestroy, as it had no Awake to undo.
    if (behaviour.awoken_) behaviour.OnDestroy();
    Unregister(behaviour);
    auto& list = behaviour.object_->behaviours_;
    // Searched for after the callbacks, which may have changed the list.
    auto found = std::find_if(list.begin(), list.end(), [&](const auto& b) { return b.get() == &behaviour; });
    if (found != list.end()) list.erase(found);
}

// Ends every behaviour below the root, then takes the subtree out of the indexes and the tree.
// Being registered marks a behaviour as still to do, so an ordinary subtree takes one working pass
// and a second that finds nothing.
void Scene::DestroyNow(SceneObject& root) {
    // Children go first. Callbacks may attach behaviours or children to the dying subtree; keep
    // walking until a pass finds nothing new, so that nothing is freed without its OnDestroy.
    for (int round = 0; round < maxFlushRounds; ++round) {
        bool found = false;
        auto order = objectLists_.Take();
        CollectPostOrder(root, *order);
        for (const auto& ref : *order) {
            SceneObject* object = ref.Get();
            if (!object) continue;
            object->destroying_ = true;
            // All behaviours of the object go dormant before the next loop calls the first
            // OnDestroy, so each OnDisable still finds its siblings undestroyed.
            for (size_t i = 0; i < object->behaviours_.size(); ++i) {
                Behaviour& behaviour = *object->behaviours_[i];
                if (behaviour.registryIndex_ == unregistered) continue;
                found = true;
                GoDormant(behaviour, true);
            }
            for (size_t i = 0; i < object->behaviours_.size(); ++i) {
                Behaviour& behaviour = *object->behaviours_[i];
                if (behaviour.registryIndex_ == unregistered) continue;
                if (behaviour.awoken_) behaviour.OnDestroy();
                Unregister(behaviour);
            }
        }
        if (!found) break;
    }
    auto subtree = objectLists_.Take();
    CollectPreOrder(root, *subtree);
    for (const auto& ref : *subtree) {
        // No callback runs between collecting this list and the end of the loop, so every ref
        // still names its object.
        SceneObject* object = ref.Get();
        UnindexName(*object);
        // Anything attached after the last pass still leaves the registry before it is freed.
        for (auto& behaviour : object->behaviours_) Unregister(*behaviour);
        --objectCount_;
    }
    // Unlinking the root is enough: the children stay owned by it and go along to Retire.
    std::unique_ptr<SceneObject> owned = Release(root);
    Retire(std::move(owned));
}

}  // namespace chipfall
