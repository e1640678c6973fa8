/*
 * Refresh copies the configured layer name and order to the one component that the type selects,
 * and leaves an object without that component unchanged. The fields are not watched: a change made
 * after Start shows only once Refresh is called again.
 */
#include "chips/SetSortingLayer.h"

#include "platform/ParticleSystem.h"
#include "platform/Renderer.h"
#include "platform/SceneObject.h"
#include "platform/TrailRenderer.h"

namespace chipfall {

void SetSortingLayer::Refresh() {
    SceneObject& object = Object();
    switch (type) {
        case SortingLayerType::Mesh:
            if (auto* renderer = object.GetBehaviour<Renderer>()) {
                renderer->sortingLayerName = sortingLayerName;
                renderer->sortingOrder = sortingOrder;
            }
            break;
        case SortingLayerType::Particle:
            // The particle system holds its renderer as a member, so the values go through it.
            if (auto* particles = object.GetBehaviour<ParticleSystem>()) {
                particles->renderer.sortingLayerName = sortingLayerName;
                particles->renderer.sortingOrder = sortingOrder;
            }
            break;
        case SortingLayerType::Trail:
            if (auto* trail = object.GetBehaviour<TrailRenderer>()) {
                trail->sortingLayerName = sortingLayerName;
                trail->sortingOrder = sortingOrder;
            }
            break;
    }
}

}  // namespace chipfall
