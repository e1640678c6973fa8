// ParticleEffect: a self-removing particle burst (hit effects, stone crush). When first enabled it
// puts its particle system on the configured layer and, unless told to stay, removes its object
// once the system's duration and particle lifetime have passed. Loose effects join the board root.
#pragma once

#include <string>

#include "platform/Behaviour.h"

namespace chipfall {

class ParticleSystem;

class ParticleEffect : public BehaviourOf<ParticleEffect> {
public:
    Ref<ParticleSystem> ps;
    std::string sortingLayer = "Default";
    int sortingOrder = 0;
    bool killAfterLifetime = true;

    Routine Kill();

protected:
    void Start() override;
};

}  // namespace chipfall
