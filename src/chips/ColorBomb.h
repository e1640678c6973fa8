// ColorBomb: the kind of a colour bomb, left by a line of five or more. Destroyed, it strikes every
// chip of its own colour on the board with a lightning and then blows them up; destroyed in the
// event of its own birth it stays in its cell, armed for a later event. Created from its colour
// templates by match resolution, board construction and boosters.
#pragma once

#include "chips/BombKind.h"
#include "platform/Color.h"

namespace chipfall {

class ColorBomb : public BehaviourOf<ColorBomb, BombKind> {
public:
    // The tint of its lightnings; set on the template.
    Color color;

    Routine DestroyChipFunction() override;

protected:
    const char* TypeName() const override { return "ColorBomb"; }
    const char* CreationSound() const override { return "CreateColorBomb"; }
};

}  // namespace chipfall
