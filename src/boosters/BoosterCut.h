// BoosterCut: the cut booster, on the panel of its booster page. Once the board is idle the player
// taps a chip; the chip's cell is hit as a matched cell would be, and the chip flies off the board
// in front of it and is removed: no score, no destruction effect, a bomb does not go off. It counts
// towards a colour goal. One "cut" is taken when the chip is chosen.
#pragma once

#include "boosters/ChipPickBooster.h"

namespace chipfall {

class BoosterCut : public BehaviourOf<BoosterCut, ChipPickBooster> {
public:
    static constexpr float flightSeconds = 1.0f;

    // A chip the cut takes: one in a cell and not on its way out. Sugar drops are refused, since the
    // level could no longer be won without one.
    static bool CanCut(const Chip& chip);

protected:
    Routine Run() override { return Cut(); }

private:
    Routine Cut();
    class Flight;
};

}  // namespace chipfall
