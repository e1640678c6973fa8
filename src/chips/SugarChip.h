// SugarChip: the kind of a sugar drop, a colourless chip the player brings down to a sugar-drop
// cell. Each frame it checks whether it rests on such a cell; then it is collected: the session's
// goal count goes down and the drop is destroyed, flying off the board.
#pragma once

#include "chips/ChipKind.h"

namespace chipfall {

class SugarChip : public BehaviourOf<SugarChip, ChipKind> {
public:
    Routine DestroyChipFunction() override;

protected:
    const char* TypeName() const override { return "SugarChip"; }
    void Update() override;
};

}  // namespace chipfall
