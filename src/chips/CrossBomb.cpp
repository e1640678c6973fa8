#include "chips/CrossBomb.h"

#include "audio/AudioAssistant.h"
#include "board/FieldAssistant.h"
#include "board/Slot.h"
#include "board/SlotForChip.h"
#include "chips/Chip.h"
#include "platform/Animation.h"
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

void CrossBomb::Awake() {
    ChipKind::Awake();
    if (SessionAssistant* session = SessionAssistant::main) birth = session->eventCount;
    AudioAssistant::Shot("CreateCrossBomb");
}

Routine CrossBomb::DestroyChipFunction() {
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
    Ref<Animation> animation = Object().GetBehaviour<Animation>();

    matching(true);
    if (animation) animation->Play("CrossBump");
    AudioAssistant::Shot("CrossBombCrush");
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
    // Only its own clip is waited for: were it missing, another one still looping (the hint's
    // flash) would keep the spent bomb on the board for good.
    while (animation && animation->IsPlaying("CrossBump")) co_await NextFrame();
    Object().Destroy();
    // Its own cell takes its blocker hit only now, and a second jelly hit: intended.
    if (FieldAssistant* board = FieldAssistant::main) {
        board->BlockCrush(sx, sy, false);
        board->JellyCrush(sx, sy);
    }
}

}  // namespace chipfall
