// BoosterSwitch: the switch booster, on the panel of its booster page. Once the board is idle it
// arms a free swap: the player's next swap stands even when it makes no match, and costs no move.
// The player swaps as usual; input stays on. One "switch" is taken once the swap is done. Closing
// the page before swapping disarms it and takes nothing.
#pragma once

#include "platform/Behaviour.h"

namespace chipfall {

class BoosterSwitch : public BehaviourOf<BoosterSwitch> {
protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Routine Switch();
};

}  // namespace chipfall
