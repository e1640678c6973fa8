#include "chips/ParticleEffect.h"

#include "chips/BoardRoot.h"
#include "platform/ParticleSystem.h"
#include "platform/SceneObject.h"

namespace chipfall {

void ParticleEffect::Start() {
    ps = Object().GetBehaviour<ParticleSystem>();
    if (ps) {
        ps->renderer.sortingLayerName = sortingLayer;
        ps->renderer.sortingOrder = sortingOrder;
    }
    if (killAfterLifetime) StartRoutine(Kill());
    if (!Object().GetParent()) PlaceUnderBoard(Object());
}

Routine ParticleEffect::Kill() {
    // The last particle is born at the end of the duration and lives one lifetime more.
    const float lifetime = ps ? ps->duration + ps->startLifetime : 0;
    co_await WaitSeconds(lifetime);
    Object().Destroy();
}

}  // namespace chipfall
