// SimpleChip: the kind of a plain coloured chip. When the chip is destroyed it holds one count of
// the session's `matching` for a short crush phase, frees its cell and flies off the board.
// Board construction creates it from the "SimpleChip" + colour templates; AddPowerup reads `matching`.
#pragma once

#include "chips/ChipKind.h"

namespace chipfall {

class SimpleChip : public BehaviourOf<SimpleChip, ChipKind> {
public:
    Routine DestroyChipFunction() override;

protected:
    const char* TypeName() const override { return "SimpleChip"; }
};

}  // namespace chipfall
