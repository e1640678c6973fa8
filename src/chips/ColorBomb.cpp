#include "chips/ColorBomb.h"

#include "board/ContentAssistant.h"
#include "board/FieldAssistant.h"
#include "board/Slot.h"
#include "board/SlotForChip.h"
#include "chips/Chip.h"
#include "chips/Lightning.h"
#include "platform/SceneObject.h"
#include "session/SessionAssistant.h"

namespace chipfall {

namespace {
// The chip of the cell (x, y) when it has the colour id, else none.
Chip* TargetAt(const FieldAssistant& board, int x, int y, int id) {
    Slot* slot = board.GetSlot(x, y);
    Chip* target = slot ? slot->GetChip() : nullptr;
    return target && target->id == id ? target : nullptr;
}
}  // namespace

Routine ColorBomb::DestroyChipFunction() {
    Slot* cell = ArmedCell();
    if (!cell) co_return;
    const int sx = cell->x;
    const int sy = cell->y;
    const int id = chip->id;

    BeginBlast("ColorBump", "ColorBombCrush");
    const int width = FieldAssistant::width();
    const int height = FieldAssistant::height();
    if (FieldAssistant* board = FieldAssistant::main) board->JellyCrush(sx, sy);
    chip->ParentRemove();

    if (const FieldAssistant* board = FieldAssistant::main; board && ContentAssistant::main) {
        for (int x = 0; x < width; ++x) {
            for (int y = 0; y < height; ++y) {
                if (x == sx && y == sy) continue;
                if (Chip* target = TargetAt(*board, x, y, id))
                    Lightning::CreateLightning(3, Object(), target->Object(), color);
            }
        }
    }
    co_await WaitSeconds(0.3f);

    // The board of this moment: chips that fell in meanwhile are struck too, chips already going
    // score again but are not destroyed twice.
    if (FieldAssistant* board = FieldAssistant::main) {
        for (int x = 0; x < width; ++x) {
            for (int y = 0; y < height; ++y) {
                if (x == sx && y == sy) continue;
                Chip* target = TargetAt(*board, x, y, id);
                if (!target) continue;
                target->SetScore(1);
                board->BlockCrush(x, y, true);
                board->JellyCrush(x, y);
                target->DestroyChip();
            }
        }
    }
    co_await WaitSeconds(0.1f);

    matching(false);
    co_await LeaveAfter("ColorBump");
}

}  // namespace chipfall
