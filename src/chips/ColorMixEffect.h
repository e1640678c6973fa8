// ColorMixEffect: a colour bomb swapped with another bomb. Created by BombMixEffect::Mix in the
// cell of the swap once the board is quiet, it turns one plain chip of every colour on the board
// into a bomb of the kind `targetBomb`, sets those bombs off one by one and removes itself. The
// three colour-bomb combinations share it and differ only in `targetBomb`.
#pragma once

#include "board/LevelProfile.h"
#include "chips/BombMixEffect.h"

namespace chipfall {

class ColorMixEffect : public BehaviourOf<ColorMixEffect, BombMixEffect> {
public:
    Powerup targetBomb = Powerup::SimpleBomb;

protected:
    Routine MixEffect() override;
};

}  // namespace chipfall
