// SimpleBomb: the kind of a simple bomb, left by a line of four; it hits its eight neighbours.
// Board construction creates it from its colour templates. So far it only names the chip's type
// when created: the blast comes later, so it does not handle "DestroyChipFunction" yet and a
// destroyed SimpleBomb stays on the board, inert.
#pragma once

#include "platform/Behaviour.h"

namespace chipfall {

class Chip;

class SimpleBomb : public BehaviourOf<SimpleBomb> {
public:
    Ref<Chip> chip;

protected:
    void Awake() override;
};

}  // namespace chipfall
