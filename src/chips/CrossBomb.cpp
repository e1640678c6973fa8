#include "chips/CrossBomb.h"

#include "board/FieldAssistant.h"
#include "board/Slot.h"
#include "board/SlotForChip.h"
#include "chips/Chip.h"
#include "platform/SceneObject.h"
#include "session/AnimationAssistant.h"
#include "session/SessionAssistant.h"

namespace chipfall {

namespace {
// One cell of the row or column. Blocker and jelly are hit even where there is no cell (they find
// nothing there), so a hole does not stop the line.
void HitCell(FieldAssistant& board, int x, int y) {
    board.BlockCrush(x, y, false);
    board.JellyCrush(x, y);
    Slot* slot = board.GetSlot(x, y);
    if (Chip* target = slot ? slot->GetChip() : nullptr) {
        target->SetScore(0.5f);
        target->DestroyChip();
    }
}
}  // namespace

Routine CrossBomb::DestroyChipFunction() {
    Slot* cell = ArmedCell();
    if (!cell) co_return;
    const int sx = cell->x;
    const int sy = cell->y;

    BeginBlast("CrossBump", "CrossBombCrush");
    chip->ParentRemove();
    co_await WaitSeconds(0.3f);

    if (FieldAssistant* board = FieldAssistant::main) {
        board->JellyCrush(sx, sy);
        const int width = FieldAssistant::width();
        const int height = FieldAssistant::height();
        for (int x = 0; x < width; ++x) {
            if (x != sx) HitCell(*board, x, sy);
        }
        for (int y = 0; y < height; ++y) {
            if (y != sy) HitCell(*board, sx, y);
        }
    }
    if (AnimationAssistant* animator = AnimationAssistant::main)
        animator->Explode(Object().GetPosition(), 5, 10);
    co_await WaitSeconds(0.1f);

    matching(false);
    co_await LeaveAfter("CrossBump");
    // Its own cell takes its blocker hit only now, and a second jelly hit: intended.
    if (FieldAssistant* board = FieldAssistant::main) {
        board->BlockCrush(sx, sy, false);
        board->JellyCrush(sx, sy);
    }
}

}  // namespace chipfall
