// ChipPickBooster: the common part of the boosters that ask the player to tap a chip (cut and
// finger). While its booster page's panel is enabled it holds the player's swap input off and
// reads the taps itself; when the panel goes (its work done, or the page closed before the player
// acted) the input comes back on.
#pragma once

#include <functional>

#include "platform/Behaviour.h"

namespace chipfall {

class Chip;

class ChipPickBooster : public Behaviour {
public:
    // Switches the player's swap input (ControlAssistant::main, if there is one) on or off.
    static void TurnController(bool b);

protected:
    // The chip under a tap of this frame: the left mouse button going down, or on a touch screen the
    // first touch ending. None without a tap, on an empty spot, or on a press the UI took.
    static Chip* TappedChip();
    // Waits for the board to be idle, then for a tap on a chip that `accept` takes; an empty spot or
    // a refused chip keeps it waiting. Ends with `chosen` set.
    static Routine PickChip(Ref<Chip>& chosen, std::function<bool(const Chip&)> accept);

    void OnEnable() override;
    void OnDisable() override;
    // The booster's own routine, started each time the panel is enabled.
    virtual Routine Run() = 0;
};

}  // namespace chipfall
