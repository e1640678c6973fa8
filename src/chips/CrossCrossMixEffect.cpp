/*
 * Clears an eight-armed star around the opening cell, one ring of up to eight cells per wave. The
 * centre is treated apart: its jelly is hit before the first wave, its blocker only after the
 * animation has ended. The matching hold is dropped before that last wait, so a long clip does not
 * prolong it.
 */
#include "chips/CrossCrossMixEffect.h"

#include <array>
#include <utility>

#include "audio/AudioAssistant.h"
#include "board/FieldAssistant.h"

namespace chipfall {

namespace {
// Eleven waves reach every cell of the largest board (12 x 12) along each ray.
constexpr int waves = 11;
}  // namespace

Routine CrossCrossMixEffect::MixEffect() {
    Opening opening;
    co_await Open(Gate::Match, &opening);
    if (!opening.ready) co_return;
    sx = opening.x;
    sy = opening.y;
    PlayAnimation();
    AudioAssistant::Shot("CrossBombCrush");
    co_await WaitSeconds(0.3f);

    if (FieldAssistant* board = FieldAssistant::main) board->JellyCrush(sx, sy);
    for (int i = 1; i <= waves; ++i) {
        // The same step i is taken along all eight rays. From the centre (4, 4), wave 2 covers (6,
        // 6), (6, 4), (6, 2), (4, 6), (4, 2), (2, 6), (2, 4) and (2, 2). Coordinates beyond the
        // board's edge are passed to Crush as well.
        const std::array<std::pair<int, int>, 8> rays = {{{sx + i, sy + i},
                                                          {sx + i, sy},
                                                          {sx + i, sy - i},
                                                          {sx, sy + i},
                                                          {sx, sy - i},
                                                          {sx - i, sy + i},
                                                          {sx - i, sy},
                                                          {sx - i, sy - i}}};
        for (const auto& [x, y] : rays) {
            const bool onStar = x == sx || y == sy || x - y == sx - sy || x + y == sx + sy;
            if (onStar) Crush(x, y);
        }
        co_await WaitSeconds(0.05f);
    }
    co_await WaitSeconds(0.2f);
    HoldMatching(false);

    co_await WaitForAnimation();
    if (FieldAssistant* board = FieldAssistant::main) board->BlockCrush(sx, sy, false);
    Finish();
}

}  // namespace chipfall
