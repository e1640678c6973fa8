// BombKind: what the three bombs share beside the chip kind — the event of their birth, the sound
// of their creation, the check that opens every blast and the wait that ends it. SimpleBomb,
// CrossBomb and ColorBomb derive from it; their blasts are their own.
#pragma once

#include "chips/ChipKind.h"

namespace chipfall {

class Slot;

class BombKind : public ChipKind {
public:
    // The session's event number when the bomb was created.
    int birth = 0;

protected:
    virtual const char* CreationSound() const = 0;

    void Awake() override;
    // The cell to blow up from, or none when the bomb must not go off now. Reached in the event
    // that made it (the blast of a bomb its own match set off), it stays armed in its cell; the
    // colour count DestroyChip took is not given back. In no cell there is nowhere to blow up from:
    // going on would leave the session's `matching` raised and the bomb on the board for good, so
    // it simply goes.
    Slot* ArmedCell();
    // The first moment of every blast: the bomb counts as matching, bumps and sounds.
    void BeginBlast(const char* bumpClip, const char* sound);
    // Ends a blast once its bump clip has played, then removes the bomb. Only its own clip is
    // waited for: were it missing, another one still looping (the hint's flash) would keep the
    // spent bomb, and any lightning that starts at it, on the board for good.
    Routine LeaveAfter(const char* bumpClip);
};

}  // namespace chipfall
