#include "board/SlotGravity.h"

#include "board/Slot.h"
#include "board/SlotForChip.h"
#include "platform/SceneObject.h"

namespace chipfall {

void SlotGravity::Awake() {
    slot = Object().GetBehaviour<Slot>();
    slotForChip = Object().GetBehaviour<SlotForChip>();
}

}  // namespace chipfall
