// ColorBomb: the kind of a colour bomb, left by a line of five or more; it hits every chip of its colour.
// Board construction creates it from its colour templates. So far it only names the chip's type
// when created: the blast comes later, so it does not handle "DestroyChipFunction" yet and a
// destroyed ColorBomb stays on the board, inert.
#pragma once

#include "platform/Behaviour.h"

namespace chipfall {

class Chip;

class ColorBomb : public BehaviourOf<ColorBomb> {
public:
    Ref<Chip> chip;

protected:
    void Awake() override;
};

}  // namespace chipfall
