// A chain of bombs on a full 12 x 12 board, from the first blast to a still board: simple bombs
// down the diagonal set each other off, and cross and colour bombs beside them spread the blast
// over the whole board while the cells refill. Reports the frames a chain takes and the CPU time
// per frame.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "backends/headless/HeadlessEngine.h"
#include "board/FieldAssistant.h"
#include "board/LevelProfile.h"
#include "board/Slot.h"
#include "chips/Chip.h"
#include "chips/ColorBomb.h"
#include "chips/CrossBomb.h"
#include "chips/SimpleBomb.h"
#include "content/GameScene.h"
#include "platform/Scene.h"
#include "session/SessionAssistant.h"

namespace chipfall {
namespace {

constexpr int size = 12;
// The board's bomb codes: 1 cross, 2 simple, 3 colour.
constexpr int cross = 1;
constexpr int simple = 2;
constexpr int colour = 3;

// Places a preset bomb at board cell (x, y); the profile stores its rows from the top.
void PlaceBomb(LevelProfile& level, int x, int y, int code) {
    level.SetPowerup(x, size - 1 - y, code);
}

LevelProfile ChainLevel() {
    LevelProfile level;
    level.width = size;
    level.height = size;
    level.chipCount = 6;
    for (int i = 0; i < size; ++i) PlaceBomb(level, i, i, simple);
    // Each beside a diagonal bomb, so the chain reaches it.
    PlaceBomb(level, 3, 4, cross);
    PlaceBomb(level, 8, 7, cross);
    PlaceBomb(level, 5, 6, colour);
    PlaceBomb(level, 10, 9, colour);
    return level;
}

struct Run {
    int64_t stepped = 0;
    // Up to the last frame in which the board was still busy.
    int64_t busy = 0;
};

// Steps until the board has been still for a tenth of a second.
Run StepToStillBoard(HeadlessEngine& engine, const SessionAssistant& session) {
    Run run;
    int quiet = 0;
    while (quiet < 6 && run.stepped < 100000) {
        engine.StepFrame();
        ++run.stepped;
        quiet = session.CanIWait() ? quiet + 1 : 0;
    }
    run.busy = run.stepped - quiet;
    return run;
}

// Bombs still on the board: 0 once the chain has reached every one of them.
size_t BombsLeft(Scene& scene) {
    return scene.FindBehaviours<SimpleBomb>().size() + scene.FindBehaviours<CrossBomb>().size() +
           scene.FindBehaviours<ColorBomb>().size();
}

void BM_BombChainOn12x12(benchmark::State& state) {
    HeadlessEngine engine;
    GameScene game = BuildGameScene(engine.GetEngine(), {.synthesiseSound = false});
    LevelProfile level = ChainLevel();
    LevelProfile::main = &level;
    int64_t busy = 0;
    int64_t stepped = 0;
    size_t left = 0;
    for (auto _ : state) {
        state.PauseTiming();
        game.field->CreateField();
        StepToStillBoard(engine, *game.session);
        Chip* first = game.field->GetSlot(0, 0)->GetChip();
        state.ResumeTiming();

        game.session->EventCounter();
        if (first) first->DestroyChip();
        const Run run = StepToStillBoard(engine, *game.session);
        busy += run.busy;
        stepped += run.stepped;
        left += BombsLeft(engine.GetScene());
    }
    state.counters["frames"] =
        benchmark::Counter(static_cast<double>(busy), benchmark::Counter::kAvgIterations);
    // The timed CPU time divided by the frames stepped in it: seconds per frame.
    state.counters["cpu_per_frame"] = benchmark::Counter(
        static_cast<double>(stepped), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["bombs_left"] =
        benchmark::Counter(static_cast<double>(left), benchmark::Counter::kAvgIterations);
    LevelProfile::main = nullptr;
}
BENCHMARK(BM_BombChainOn12x12)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace chipfall
