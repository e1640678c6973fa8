// CrossBomb: the kind of a cross bomb, left by two crossing lines; it hits its whole row and column.
// Board construction creates it from its colour templates. So far it only names the chip's type
// when created: the blast comes later, so it does not handle "DestroyChipFunction" yet and a
// destroyed CrossBomb stays on the board, inert.
#pragma once

#include "platform/Behaviour.h"

namespace chipfall {

class Chip;

class CrossBomb : public BehaviourOf<CrossBomb> {
public:
    Ref<Chip> chip;

protected:
    void Awake() override;
};

}  // namespace chipfall
