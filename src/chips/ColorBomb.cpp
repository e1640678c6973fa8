#include "chips/ColorBomb.h"

#include "audio/AudioAssistant.h"
#include "board/ContentAssistant.h"
#include "board/FieldAssistant.h"
#include "board/Slot.h"
#include "board/SlotForChip.h"
#include "chips/Chip.h"
#include "chips/Lightning.h"
#include "platform/Animation.h"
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

void ColorBomb::Awake() {
    ChipKind::Awake();
    if (SessionAssistant* session = SessionAssistant::main) birth = session->eventCount;
    AudioAssistant::Shot("CreateColorBomb");
}

Routine ColorBomb::DestroyChipFunction() {
    if (!chip) co_return;
    // A bomb reached in the event that made it stays armed in its cell.
    if (SessionAssistant* session = SessionAssistant::main; session && birth == session->eventCount) {
        chip->destroing = false;
        co_return;
    }
    SlotForChip* holder = chip->parentSlot.Get();
    if (!holder || !holder->slot) {
        // In no cell there is nowhere to blow up from; going on, the blast would stop with the
        // session's `matching` raised and the bomb left on the board for good. It simply goes.
        Object().Destroy();
        co_return;
    }
    const int sx = holder->slot->x;
    const int sy = holder->slot->y;
    const int id = chip->id;
    Ref<Animation> animation = Object().GetBehaviour<Animation>();

    matching(true);
    if (animation) animation->Play("ColorBump");
    AudioAssistant::Shot("ColorBombCrush");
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
    // Only its own clip is waited for: were it missing, another one still looping (the hint's
    // flash) would keep the spent bomb, and the lightnings that start at it, on the board for good.
    while (animation && animation->IsPlaying("ColorBump")) co_await NextFrame();
    Object().Destroy();
}

}  // namespace chipfall
