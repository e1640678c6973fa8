// One whole turn of play on a full 12 x 12 board: a swap that matches, made through the input as a
// finger would, and every frame after it until the board is quiet again (the swap, the matches, the
// falls and the cascades). Reported per cycle, with the frames a cycle takes and the CPU time of one
// of its frames; the argument says whether each frame also builds the draw list, as a window does.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <utility>
#include <vector>

#include "board/Field.h"
#include "board/FieldAssistant.h"
#include "board/LevelProfile.h"
#include "board/Utils.h"
#include "content/HeadlessGame.h"
#include "platform/Engine.h"
#include "platform/Time.h"
#include "session/SessionAssistant.h"
#include "support/ChipRuns.h"

namespace chipfall {
namespace {

// Quiet for this long, nothing more is coming: the resolution loop looks again sooner than that.
constexpr double quietSeconds = 0.25;
constexpr int64_t frameCap = 3000;

// The swaps (towards the right or the top) that line up a colour by the chip grid.
std::vector<SwapRequest> MatchingSwaps(const Field& field) {
    std::vector<SwapRequest> swaps;
    for (int x = 0; x < field.width; ++x) {
        for (int y = 0; y < field.height; ++y) {
            for (Side side : {Side::Right, Side::Top}) {
                const int bx = x + Utils::SideOffsetX(side);
                const int by = y + Utils::SideOffsetY(side);
                if (!field.chips.Contains(bx, by) || field.chips(x, y) < 0 || field.chips(bx, by) < 0)
                    continue;
                if (testing::SwapLinesUp(field.chips, x, y, side)) swaps.push_back({x, y, side});
            }
        }
    }
    return swaps;
}

void BM_SwapToStillOnA12x12Board(benchmark::State& state) {
    LevelProfile level;
    level.width = LevelProfile::maxSize;
    level.height = LevelProfile::maxSize;
    level.chipCount = 6;
    // The level must outlast the benchmark: moves to spare and a score goal out of reach.
    level.moveCount = 1000000;
    level.firstStarScore = level.secondStarScore = level.thirdStarScore = 1 << 30;
    HeadlessGame play(level, {});
    play.GetEngine().GetEngine().SetBuildDrawList(state.range(0) != 0);
    const Time& time = play.GetEngine().GetTime();
    const Field& field = *play.GetGame().field->field;
    std::mt19937_64 pick(7);

    int64_t frames = frameCap;
    if (!play.Settle(frames, quietSeconds)) {
        state.SkipWithError("the first fill did not settle");
        return;
    }
    const int64_t firstFrame = time.GetFrameCount();
    for (auto _ : state) {
        state.PauseTiming();
        const std::vector<SwapRequest> swaps = MatchingSwaps(field);
        state.ResumeTiming();
        if (swaps.empty()) {
            state.SkipWithError("no swap matches");
            break;
        }
        play.Swap(swaps[pick() % swaps.size()]);
        frames = frameCap;
        if (!play.Settle(frames, quietSeconds)) {
            state.SkipWithError("the board did not come to rest");
            break;
        }
    }
    const auto cycleFrames = static_cast<double>(time.GetFrameCount() - firstFrame);
    state.counters["frames"] = benchmark::Counter(cycleFrames, benchmark::Counter::kAvgIterations);
    // Seconds of CPU time per frame.
    state.counters["frame_time"] =
        benchmark::Counter(cycleFrames, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SwapToStillOnA12x12Board)->ArgName("drawList")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace chipfall
