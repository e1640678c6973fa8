// ColorBomb: the kind of a colour bomb, left by a line of five or more. Destroyed, it strikes every
// chip of its own colour on the board with a lightning and then blows them up; destroyed in the
// event of its own birth it stays in its cell, armed for a later event. Created from its colour
// templates by match resolution, board construction and boosters.
#pragma once

#include "chips/ChipKind.h"
#include "platform/Color.h"

namespace chipfall {

class ColorBomb : public BehaviourOf<ColorBomb, ChipKind> {
public:
    // The session's event number when the bomb was created.
    int birth = 0;
    // The tint of its lightnings; set on the template.
    Color color;

    Routine DestroyChipFunction() override;

protected:
    const char* TypeName() const override { return "ColorBomb"; }
    void Awake() override;
};

}  // namespace chipfall
