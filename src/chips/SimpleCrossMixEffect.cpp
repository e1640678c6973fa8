/*
 * After Open reports the cell ready, a crush runs outwards in eleven waves from the swap cell,
 * each wave taking cells on all four arms and setting off an explosion at each arm's tip. The
 * matching hold is released once the waves are over, and the effect finishes only after its
 * animation. The board and animator are looked up again at each use instead of being kept across
 * the waits.
 */
#include "chips/SimpleCrossMixEffect.h"

#include <array>
#include <utility>

#include "audio/AudioAssistant.h"
#include "board/FieldAssistant.h"
#include "board/Slot.h"
#include "platform/SceneObject.h"
#include "session/AnimationAssistant.h"

namespace chipfall {

namespace {
// Eleven waves reach every cell of the largest board (12 x 12) from any cell.
constexpr int waves = 11;
}  // namespace

Routine SimpleCrossMixEffect::MixEffect() {
    Opening opening;
    co_await Open(Gate::Match, &opening);
    if (!opening.ready) co_return;
    const int sx = opening.x;
    const int sy = opening.y;
    PlayAnimation();
    AudioAssistant::Shot("CrossBombCrush");
    co_await WaitSeconds(0.3f);

    if (FieldAssistant* board = FieldAssistant::main) board->JellyCrush(sx, sy);
    // The waves take 11 x 0.05 = 0.55 seconds. From (5, 5), wave 2 hits columns 7 and 3 in rows 4
    // to 6, then rows 7 and 3 in columns 4 to 6.
    for (int i = 1; i <= waves; ++i) {
        // Three rows to the right and left, three columns up and down, in this order.
        const std::array<std::pair<int, int>, 12> cells = {{{sx + i, sy + 1},
                                                            {sx + i, sy},
                                                            {sx + i, sy - 1},
                                                            {sx - i, sy + 1},
                                                            {sx - i, sy},
                                                            {sx - i, sy - 1},
                                                            {sx - 1, sy + i},
                                                            {sx, sy + i},
                                                            {sx + 1, sy + i},
                                                            {sx - 1, sy - i},
                                                            {sx, sy - i},
                                                            {sx + 1, sy - i}}};
        for (const auto& [x, y] : cells) Crush(x, y);
        const std::array<std::pair<int, int>, 4> fronts = {
            {{sx + i, sy}, {sx - i, sy}, {sx, sy + i}, {sx, sy - i}}};
        // Only the middle cell of each arm explodes, and an arm that has run off the board or into
        // a gap has no slot there and is skipped.
        for (const auto& [x, y] : fronts) {
            const FieldAssistant* board = FieldAssistant::main;
            Slot* slot = board ? board->GetSlot(x, y) : nullptr;
            if (slot && AnimationAssistant::main)
                AnimationAssistant::main->Explode(slot->Object().GetPosition(), 3, 10);
        }
        co_await WaitSeconds(0.05f);
    }
    co_await WaitSeconds(0.1f);
    HoldMatching(false);

    co_await WaitForAnimation();
    // The swap cell's own blocker is hit last; its jelly was already hit before the first wave.
    if (FieldAssistant* board = FieldAssistant::main) board->BlockCrush(sx, sy, false);
    Finish();
}

}  // namespace chipfall
