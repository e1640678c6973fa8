#include "chips/SimpleBomb.h"

#include <array>
#include <utility>

#include "board/FieldAssistant.h"
#include "board/Slot.h"
#include "board/SlotForChip.h"
#include "chips/Chip.h"
#include "platform/SceneObject.h"
#include "session/AnimationAssistant.h"
#include "session/SessionAssistant.h"

namespace chipfall {

namespace {
// Clockwise from the cell above (y grows upwards); the hits land in this order.
constexpr std::array<std::pair<int, int>, 8> neighbours = {
    {{0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}}};
}  // namespace

Routine SimpleBomb::DestroyChipFunction() {
    Slot* cell = ArmedCell();
    if (!cell) co_return;
    const int sx = cell->x;
    const int sy = cell->y;

    BeginBlast("SimpleBump", "BombCrush");
    chip->ParentRemove();
    co_await WaitSeconds(0.1f);

    if (FieldAssistant* board = FieldAssistant::main) board->JellyCrush(sx, sy);
    for (const auto& [dx, dy] : neighbours) NeighborMustDie(sx + dx, sy + dy);
    if (AnimationAssistant* animator = AnimationAssistant::main)
        animator->Explode(Object().GetPosition(), 3, 25);
    co_await WaitSeconds(0.1f);

    matching(false);
    co_await LeaveAfter("SimpleBump");
}

void SimpleBomb::NeighborMustDie(int x, int y) {
    FieldAssistant* board = FieldAssistant::main;
    if (!board) return;
    Slot* slot = board->GetSlot(x, y);
    if (!slot) return;
    if (Chip* target = slot->GetChip()) {
        // Scored even when the chip refuses to be destroyed (sheltered, or already going).
        target->SetScore(0.5f);
        target->DestroyChip();
    }
    board->BlockCrush(x, y, false);
    board->JellyCrush(x, y);
}

}  // namespace chipfall
