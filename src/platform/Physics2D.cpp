/*
 * Finds the collider that is drawn on top at a world point. OverlapPoint goes through the scene's
 * circle colliders, drops those that are inactive, being destroyed, off the point or refused by
 * the filter, and keeps the best of the rest. Sorting layer decides first, then order within the
 * layer, then position in the scene tree.
 */
#include "platform/Physics2D.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "platform/Collider2D.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/SpriteRenderer.h"

namespace chipfall {

namespace {

// An object with no active sprite keeps these INT_MIN defaults, the lowest rank there is.
struct DrawRank {
    int layer = INT_MIN;
    int order = INT_MIN;

    bool operator<(const DrawRank& o) const { return layer != o.layer ? layer < o.layer : order < o.order; }
    bool operator==(const DrawRank&) const = default;
};

DrawRank RankOf(const SceneObject& object, const SortingLayers& layers) {
    DrawRank best;
    for (const SpriteRenderer* renderer : object.GetBehaviours<SpriteRenderer>()) {
        if (!renderer->IsActiveAndEnabled()) continue;
        const DrawRank rank{layers.IndexOf(renderer->sortingLayerName), renderer->sortingOrder};
        if (best < rank) best = rank;
    }
    return best;
}

// Sibling indices from the root down: comparing them lexicographically gives the scene order.
std::vector<size_t> PathOf(const SceneObject& object) {
    std::vector<size_t> path;
    for (const SceneObject* o = &object; o; o = o->GetParent()) path.push_back(o->GetSiblingIndex());
    std::reverse(path.begin(), path.end());
    return path;
}

// An ancestor comes before its descendants, which the shorter path's being a prefix gives.
bool DrawnLater(const SceneObject& a, const SceneObject& b) {
    // With paths {0, 2} and {0, 2, 1} the second is the child and counts as later; {0, 3} comes
    // after both.
    return PathOf(b) < PathOf(a);
}

}  // namespace

CircleCollider2D* Physics2D::OverlapPoint(Scene& scene, Vector3 world, const Filter& accept) {
    const SortingLayers& layers = scene.GetEngine().GetSortingLayers();
    CircleCollider2D* top = nullptr;
    DrawRank topRank;
    for (CircleCollider2D* collider : scene.FindBehaviours<CircleCollider2D>()) {
        if (!collider->IsActiveAndEnabled() || collider->Object().IsDestroying()) continue;
        if (!collider->OverlapPoint(world) || (accept && !accept(*collider))) continue;
        const DrawRank rank = RankOf(collider->Object(), layers);
        // The null test must come first: a collider without sprites ties with the initial topRank,
        // and the tie-break would then dereference a null top. The paths are built only on a tie.
        if (!top || topRank < rank || (rank == topRank && DrawnLater(collider->Object(), top->Object()))) {
            top = collider;
            topRank = rank;
        }
    }
    return top;
}

RaycastHit2D Physics2D::Query(Scene& scene, Vector3 world, const Filter& accept) {
    return {OverlapPoint(scene, world, accept), world};
}

}  // namespace chipfall
