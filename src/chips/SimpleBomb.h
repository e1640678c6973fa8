// SimpleBomb: the kind of a simple bomb, left by a line of four. Destroyed, it blows up its eight
// neighbours and pushes the chips around it away; destroyed in the event of its own birth it stays
// in its cell, armed for a later event. Created from its colour templates by match resolution,
// board construction, boosters and the end-of-level bonus (all through FieldAssistant).
#pragma once

#include "chips/BombKind.h"

namespace chipfall {

class SimpleBomb : public BehaviourOf<SimpleBomb, BombKind> {
public:
    Routine DestroyChipFunction() override;
    // Hits one neighbour cell: its chip scores and is destroyed, then its blocker and jelly take a
    // hit. A position without a cell is left alone entirely.
    void NeighborMustDie(int x, int y);

protected:
    const char* TypeName() const override { return "SimpleBomb"; }
    const char* CreationSound() const override { return "CreateBomb"; }
};

}  // namespace chipfall
