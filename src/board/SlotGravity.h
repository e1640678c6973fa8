// SlotGravity: moves the chip of its cell on, straight down, diagonally into a cell in shadow or
// through a teleport. Every cell carries one. Its shadow flag tells whether the cell can be
// filled from straight above.
#pragma once

#include "platform/Behaviour.h"

namespace chipfall {

class Chip;
class Slot;
class SlotForChip;

class SlotGravity : public BehaviourOf<SlotGravity> {
public:
    Slot* slot = nullptr;
    SlotForChip* slotForChip = nullptr;
    Ref<Chip> chip;
    bool shadow = false;

protected:
    void Awake() override;
};

}  // namespace chipfall
