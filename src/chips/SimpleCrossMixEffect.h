// SimpleCrossMixEffect: a simple bomb swapped with a cross bomb. Created by BombMixEffect::Mix in
// the cell of the swap, it clears a cross three cells wide that spreads outwards from that cell
// one wave at a time, then removes itself.
#pragma once

#include "chips/BombMixEffect.h"

namespace chipfall {

class SimpleCrossMixEffect : public BehaviourOf<SimpleCrossMixEffect, BombMixEffect> {
protected:
    Routine MixEffect() override;
};

}  // namespace chipfall
