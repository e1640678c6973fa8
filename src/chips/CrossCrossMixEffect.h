// CrossCrossMixEffect: two cross bombs swapped together. Created by BombMixEffect::Mix in the cell
// of the swap, it clears the row, the column and both diagonals through that cell, spreading
// outwards one wave at a time, then removes itself.
#pragma once

#include <cstdint>

#include "chips/BombMixEffect.h"

namespace chipfall {

class CrossCrossMixEffect : public BehaviourOf<CrossCrossMixEffect, BombMixEffect> {
public:
    int32_t sx = 0;
    int32_t sy = 0;

protected:
    Routine MixEffect() override;
};

}  // namespace chipfall
