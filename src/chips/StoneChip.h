// StoneChip: the kind of a stone, a colourless chip that never matches and is broken by matches
// next to it and by bombs. Its type name is the plain chip's ("SimpleChip"). Breaking plays its
// "Minimizing" animation, leaves a "StoneCrush" effect and removes the stone when that ends.
#pragma once

#include "chips/ChipKind.h"

namespace chipfall {

class StoneChip : public BehaviourOf<StoneChip, ChipKind> {
public:
    Routine DestroyChipFunction() override;

protected:
    // Stones go by the plain chip's type name, not one of their own.
    const char* TypeName() const override { return "SimpleChip"; }
};

}  // namespace chipfall
