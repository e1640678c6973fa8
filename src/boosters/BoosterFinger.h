// BoosterFinger: the finger booster, on the panel of its booster page. Once the board is idle the
// player taps a plain coloured chip, which becomes a simple bomb of its colour; taps on bombs,
// stones, sugar drops or empty spots keep it waiting. One "finger" is taken for it.
#pragma once

#include "boosters/ChipPickBooster.h"

namespace chipfall {

class BoosterFinger : public BehaviourOf<BoosterFinger, ChipPickBooster> {
public:
    // A plain coloured chip in a cell, not on its way out.
    static bool CanTurn(const Chip& chip);

protected:
    Routine Run() override { return Finger(); }

private:
    Routine Finger();
};

}  // namespace chipfall
