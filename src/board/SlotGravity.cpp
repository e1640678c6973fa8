#include "board/SlotGravity.h"

#include "board/FieldAssistant.h"
#include "board/Slot.h"
#include "board/SlotForChip.h"
#include "chips/Chip.h"
#include "platform/Random.h"
#include "platform/SceneObject.h"
#include "session/SessionAssistant.h"

namespace chipfall {

void SlotGravity::Awake() {
    slot = Object().GetBehaviour<Slot>();
    slotForChip = Object().GetBehaviour<SlotForChip>();
}

void SlotGravity::Start() {
    Shading();
}

void SlotGravity::Update() {
    GravityReaction();
}

void SlotGravity::OnMessage(std::string_view message) {
    // Switched off (a branch holds the cell's chip), the cell does not hand on a chip that arrives
    // either: the first chip of a branch cell flies in and must stay there.
    if (message == "GravityReaction" && IsEnabled()) GravityReaction();
}

void SlotGravity::Shading() {
    const FieldAssistant* board = FieldAssistant::main;
    if (!board || !slot) return;
    // The walk climbs one row per step and ends at the top row at the latest: the top row has no
    // Top neighbour, so the last case below always stops it.
    shadow = true;
    for (int row = slot->y; row < FieldAssistant::height(); ++row) {
        const Slot* c = board->GetSlot(slot->x, row);
        if (!c) return;
        if (!c->GetBlock() && (c->generator || c->teleportTarget)) {
            shadow = false;
            return;
        }
        if (!c->gravity || !(*c)[Side::Top]) return;
    }
}

void SlotGravity::Reshading() {
    const FieldAssistant* board = FieldAssistant::main;
    if (!board) return;
    // The cells are reached through the board root rather than the cell map: the map goes on
    // naming the cells of a removed board, whose objects may already be gone.
    const SceneObject* root = board->slotFolder.Get();
    if (!root || root->IsDestroying()) return;
    for (size_t i = 0; i < root->GetChildCount(); ++i) {
        if (SlotGravity* gravity = root->GetChild(i).GetBehaviour<SlotGravity>()) gravity->Shading();
    }
}

void SlotGravity::GravityReaction() {
    const SessionAssistant* session = SessionAssistant::main;
    if (!session || !session->CanIGravity() || !slot) return;
    Chip* current = slot->GetChip();
    // Each frame finds the same chip in a cell at rest: the handle is only taken again for a new one.
    if (chip.Get() != current) chip = current;
    if (!current) return;
    // Still on its way here: it is handed on when it arrives.
    if (!Chip::SamePosition(current->Object().GetPosition(), Object().GetPosition())) return;
    Slot* below = (*slot)[Side::Bottom];
    // Chips do not slide off blockers, walls or the board edge.
    if (!below || !below->gravity) return;
    if (!below->GetChip()) {
        // One cell per step. The chip now belongs to the cell below and falls there; this cell is
        // empty, so there is nothing more to do here (and should the hand-over not take, trying
        // again would only repeat it).
        below->SetChip(*current);
        return;
    }
    // Resting on another chip: try both diagonals. The second try is made even when the first one
    // moved the chip, so when both qualify the chip ends on the side tried last.
    if (GetRandom().Range(0.0f, 1.0f) > 0.5f) {
        SlideLeft();
        SlideRight();
    } else {
        SlideRight();
        SlideLeft();
    }
}

void SlotGravity::SlideLeft() {
    Slide(Side::BottomLeft, Side::Left);
}

void SlotGravity::SlideRight() {
    Slide(Side::BottomRight, Side::Right);
}

void SlotGravity::Slide(Side side, Side across) {
    Chip* current = chip.Get();
    if (!current || !slot) return;
    Slot* target = (*slot)[side];
    // A cell that holds a chip takes none, which on a board at rest ends every try here.
    if (!target || !target->gravity || target->GetChip()) return;
    // The corner between the two cells must be passable round one side or the other; only the
    // links count, not what the cells passed hold.
    const Slot* below = (*slot)[Side::Bottom];
    const Slot* beside = (*slot)[across];
    if (!(below && (*below)[across]) && !(beside && (*beside)[Side::Bottom])) return;
    if (!target->GetShadow()) return;
    if (target->GetChipShadow()) return;
    target->SetChip(*current);
}

}  // namespace chipfall
