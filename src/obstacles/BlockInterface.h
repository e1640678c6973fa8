// BlockInterface: the base of the blockers that sit in a cell (block, branch, weed). Board
// construction sets `slot` before calling Initialize; matches, bombs and boosters hit blockers
// through BlockCrush.
#pragma once

#include "platform/Behaviour.h"

namespace chipfall {

class Slot;

class BlockInterface : public Behaviour {
public:
    Slot* slot = nullptr;

    virtual void Initialize() {}
    // Takes one hit.
    virtual void BlockCrush() = 0;
    // Whether a match in a straight neighbour cell hits this blocker.
    virtual bool CanBeCrushedByNearSlot() = 0;
};

}  // namespace chipfall
