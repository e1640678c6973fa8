// SimpleSimpleMixEffect: two simple bombs swapped together. Created by BombMixEffect::Mix in the
// cell of the swap, it clears a disc of radius 3 around that cell at once and pushes the chips
// around it away, then removes itself.
#pragma once

#include <cstdint>

#include "chips/BombMixEffect.h"

namespace chipfall {

class SimpleSimpleMixEffect : public BehaviourOf<SimpleSimpleMixEffect, BombMixEffect> {
public:
    int32_t sx = 0;
    int32_t sy = 0;

protected:
    Routine MixEffect() override;
};

}  // namespace chipfall
