// CrossBomb: the kind of a cross bomb, left by two crossing lines. Destroyed, it blows up its whole
// row and column, across holes in the board, and pushes the chips around it away; destroyed in the
// event of its own birth it stays in its cell, armed for a later event. Created from its colour
// templates by match resolution, board construction, boosters and the end-of-level bonus.
#pragma once

#include "chips/BombKind.h"

namespace chipfall {

class CrossBomb : public BehaviourOf<CrossBomb, BombKind> {
public:
    Routine DestroyChipFunction() override;

protected:
    const char* TypeName() const override { return "CrossBomb"; }
    const char* CreationSound() const override { return "CreateCrossBomb"; }
};

}  // namespace chipfall
