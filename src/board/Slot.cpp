/*
 * Links a board cell to its neighbours, cuts those links where walls stand, and passes chip
 * requests on to the SlotForChip beside it. Awake finds the sibling components, Initialize then
 * fills the neighbour table, and SetWall may only follow that. Gravity reads the resulting links
 * and shadow answers to decide where a chip may move.
 */
#include "board/Slot.h"

#include <stdexcept>
#include <string>

#include "board/FieldAssistant.h"
#include "board/SlotForChip.h"
#include "board/SlotGravity.h"
#include "board/Utils.h"
#include "chips/Chip.h"
#include "obstacles/BlockInterface.h"
#include "obstacles/Jelly.h"
#include "platform/SceneObject.h"

namespace chipfall {

namespace {
size_t IndexOf(Side side) {
    return static_cast<size_t>(side);
}
}  // namespace

void Slot::Awake() {
    slotForChip = Object().GetBehaviour<SlotForChip>();
    slotGravity = Object().GetBehaviour<SlotGravity>();
}

void Slot::Initialize() {
    if (initialized) return;
    // This overwrites links and clears wall flags, so a wall set earlier would be lost.
    for (Side side : Utils::allSides) nearSlot[IndexOf(side)] = FieldAssistant::main->GetNearSlot(x, y, side);
    for (Side side : Utils::straightSides) wallMask[IndexOf(side)] = false;
    initialized = true;
}

void Slot::ThrowNoNeighbour(Side side) const {
    throw std::out_of_range("Slot " + std::to_string(x) + "x" + std::to_string(y) +
                            ": no neighbour entry for " + ToString(side) +
                            (initialized ? "" : " (the cell is not initialised yet)"));
}

void Slot::SetBlock(BlockInterface* b) {
    block = b;
}

void Slot::SetJelly(Jelly* j) {
    jelly = j;
}

void Slot::SetChip(Chip& chip) {
    if (!slotForChip) return;
    Field& field = *FieldAssistant::main->field;
    // The holder writes the chip id again and clears the cell the chip left, but the power id is
    // recorded only here.
    field.chips(x, y) = chip.id;
    field.powerUps(x, y) = chip.powerId;
    slotForChip->SetChip(chip);
}

void Slot::CrushChip() {
    if (slotForChip) slotForChip->CrushChip();
}

bool Slot::GetShadow() const {
    return slotGravity && slotGravity->shadow;
}

bool Slot::GetChipShadow() const {
    // A wall, the board edge or a cell without gravity ends the climb, since no chip beyond it can
    // fall through.
    for (Slot* above = (*this)[Side::Top]; above && above->gravity; above = (*above)[Side::Top]) {
        if (above->GetChip()) return true;
    }
    return false;
}

void Slot::SetWall(Side side) {
    wallMask[IndexOf(side)] = true;
    auto cut = [this](Side direction) {
        Slot* neighbour = nearSlot[IndexOf(direction)].Get();
        if (neighbour) neighbour->nearSlot[IndexOf(Utils::MirrorSide(direction))] = nullptr;
        nearSlot[IndexOf(direction)] = nullptr;
    };
    for (Side s : Utils::straightSides) {
        if (wallMask[IndexOf(s)]) cut(s);
    }
    for (Side s : Utils::slantedSides) {
        // A diagonal closes only when both its sides are walled: Top alone leaves TopRight open,
        // Top and Right together cut it.
        if (wallMask[IndexOf(Utils::SideHorizontal(s))] && wallMask[IndexOf(Utils::SideVertical(s))]) cut(s);
    }
}

}  // namespace chipfall
