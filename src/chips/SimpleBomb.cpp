#include "chips/SimpleBomb.h"

#include <array>
#include <utility>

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
// Clockwise from the cell above (y grows upwards); the hits land in this order.
constexpr std::array<std::pair<int, int>, 8> neighbours = {
    {{0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}}};
}  // namespace

void SimpleBomb::Awake() {
    ChipKind::Awake();
    if (SessionAssistant* session = SessionAssistant::main) birth = session->eventCount;
    AudioAssistant::Shot("CreateBomb");
}

Routine SimpleBomb::DestroyChipFunction() {
    if (!chip) co_return;
    // A bomb reached in the event that made it (the blast of a bomb its own match set off) stays
    // armed in its cell. The colour count DestroyChip took is not given back.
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
    if (animation) animation->Play("SimpleBump");
    AudioAssistant::Shot("BombCrush");
    chip->ParentRemove();
    co_await WaitSeconds(0.1f);

    if (FieldAssistant* board = FieldAssistant::main) board->JellyCrush(sx, sy);
    for (const auto& [dx, dy] : neighbours) NeighborMustDie(sx + dx, sy + dy);
    if (AnimationAssistant* animator = AnimationAssistant::main)
        animator->Explode(Object().GetPosition(), 3, 25);
    co_await WaitSeconds(0.1f);

    matching(false);
    // Only its own clip is waited for: were it missing, another one still looping (the hint's
    // flash) would keep the spent bomb on the board for good.
    while (animation && animation->IsPlaying("SimpleBump")) co_await NextFrame();
    Object().Destroy();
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
