// BlockInterface: the base of the blockers that sit in a cell (Block, Branch, Weed). Whoever
// creates a blocker (board construction, a growing weed) sets `slot` before calling Initialize;
// matches, bombs and boosters hit blockers through BlockCrush.
#pragma once

#include "platform/Behaviour.h"

namespace chipfall {

class Slot;

class BlockInterface : public Behaviour {
public:
    // The cell the blocker sits in; the cell owns the blocker's object, so it outlives it.
    Slot* slot = nullptr;

    // Takes the cell once `slot` (and a block's level) are set.
    virtual void Initialize() {}
    // Takes one hit.
    virtual void BlockCrush() = 0;
    // Whether a match in a straight neighbour cell hits this blocker.
    virtual bool CanBeCrushedByNearSlot() = 0;

protected:
    // The session's event number, which blockers remember to take at most one hit per event.
    static int CurrentEvent();
};

}  // namespace chipfall
