/*
 * Keeps a map from scene names to builders and swaps one scene's roots for another's within the
 * engine's single scene. A load marks the roots that were not kept, runs the builder, then moves
 * the kept roots to the end.
 */
#include "platform/SceneLoader.h"

#include <algorithm>

#include "platform/Engine.h"

namespace chipfall {

namespace {
const SceneObject& RootOf(const SceneObject& object) {
    const SceneObject* root = &object;
    while (root->GetParent()) root = root->GetParent();
    return *root;
}
}  // namespace

// Registering a name again replaces its builder.
void SceneLoader::Register(std::string name, Builder builder) {
    builders_[std::move(name)] = std::move(builder);
}

bool SceneLoader::Has(std::string_view name) const {
    return builders_.find(name) != builders_.end();
}

bool SceneLoader::Load(std::string_view name) {
    const auto found = builders_.find(name);
    if (found == builders_.end()) return false;
    Scene& scene = engine_.GetScene();
    // Gathered before the first Destroy, so the walk by index is finished before any root is
    // touched.
    std::vector<SceneObject*> leaving;
    for (size_t i = 0; i < scene.GetRootCount(); ++i) {
        SceneObject& root = scene.GetRoot(i);
        if (!IsKeptAcrossLoads(root)) leaving.push_back(&root);
    }
    for (SceneObject* root : leaving) root->Destroy();
    // Set before the builder runs, so a builder that asks for the current name gets its own.
    current_ = found->first;
    // A copy: the builder may register scenes of its own.
    const Builder build = found->second;
    build(engine_);
    // What was kept stays over the new scene, as it was over the old one.
    for (const Ref<SceneObject>& kept : kept_) {
        // SetSiblingIndex clamps to the last place, so each kept root goes to the end in turn and
        // they finish in the order of kept_.
        if (SceneObject* root = kept.Get()) root->SetSiblingIndex(scene.GetRootCount());
    }
    return true;
}

void SceneLoader::KeepAcrossLoads(SceneObject& object) {
    const SceneObject& root = RootOf(object);
    if (!IsKeptAcrossLoads(root)) kept_.emplace_back(const_cast<SceneObject*>(&root));
}

bool SceneLoader::IsKeptAcrossLoads(const SceneObject& object) const {
    const SceneObject& root = RootOf(object);
    return std::any_of(kept_.begin(), kept_.end(), [&root](const Ref<SceneObject>& kept) { return kept.Get() == &root; });
}

}  // namespace chipfall
