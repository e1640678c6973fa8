#include "board/SlotForChip.h"

#include "board/FieldAssistant.h"
#include "board/Slot.h"
#include "chips/Chip.h"
#include "platform/SceneObject.h"

namespace chipfall {

void SlotForChip::Awake() {
    slot = Object().GetBehaviour<Slot>();
}

void SlotForChip::SetChip(Chip& c) {
    Field& field = *FieldAssistant::main->field;
    // The chip being replaced (by a swap partner or a bomb) is left as it is, only unlinked.
    if (Chip* previous = chip.Get(); previous && previous != &c) previous->parentSlot = nullptr;
    chip = &c;
    c.Object().SetParent(&Object());
    if (SlotForChip* from = c.parentSlot.Get(); from && from != this) {
        from->chip = nullptr;
        field.chips(from->slot->x, from->slot->y) = -1;
    }
    c.parentSlot = this;
    field.chips(slot->x, slot->y) = c.id;
}

void SlotForChip::CrushChip() {
    Chip* current = chip.Get();
    if (!current) return;
    current->DestroyChip();
    chip = nullptr;
}

Slot* SlotForChip::operator[](Side side) const {
    return (*slot)[side];
}

}  // namespace chipfall
