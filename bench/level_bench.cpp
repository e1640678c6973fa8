// A whole level played headless from its start to the result page, as `chipfall run --until-end`
// plays it: a 9 x 9 level of 20 moves started by its start button, twenty swaps that match made
// through the input as a finger would, the offer when the moves run out declined, and every frame
// until the result page shows. The arguments say whether each frame also builds the draw list, as
// a window does, and whether each swap waits for a second of quiet board (as `chipfall run` does)
// or comes as soon as the board takes a swap again (as a quick player, or the bot, plays).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "board/LevelProfile.h"
#include "board/Side.h"
#include "content/HeadlessGame.h"
#include "platform/Engine.h"
#include "platform/Time.h"
#include "session/AnimationAssistant.h"
#include "session/SessionAssistant.h"

namespace chipfall {
namespace {

constexpr int64_t frameCap = 100000;

LevelProfile TwentyMoves() {
    LevelProfile level;
    level.level = 1;
    level.width = 9;
    level.height = 9;
    level.chipCount = 5;
    level.target = FieldTarget::Score;
    level.limitation = Limitation::Moves;
    level.moveCount = 20;
    // Out of reach, so that the level lasts all its moves.
    level.firstStarScore = 100;
    level.secondStarScore = 1 << 29;
    level.thirdStarScore = 1 << 30;
    return level;
}

// Steps until the board would take a swap: the level is being played and nothing swaps, falls or
// matches. False when the frames ran out first.
bool WaitForTheBoardToTakeASwap(HeadlessGame& play, int64_t& framesLeft) {
    const SessionAssistant& session = *play.GetGame().session;
    const AnimationAssistant& animator = *play.GetGame().animator;
    while (!(session.isPlaying && session.CanIAnimate() && !animator.swaping)) {
        if (--framesLeft < 0) return false;
        play.GetEngine().StepFrame();
    }
    return true;
}

// The first move the game's move search finds, as the swap a finger makes.
std::optional<SwapRequest> FirstMove(SessionAssistant& session) {
    const std::vector<SessionAssistant::Move> moves = session.FindMoves();
    if (moves.empty()) return std::nullopt;
    const SessionAssistant::Move& move = moves.front();
    return SwapRequest{move.fromX, move.fromY, move.toX > move.fromX ? Side::Right : Side::Top};
}

void BM_WholeTwentyMoveLevelToItsResultPage(benchmark::State& state) {
    const bool eager = state.range(1) != 0;
    int64_t frames = 0;
    for (auto _ : state) {
        HeadlessGame play(TwentyMoves(), {});
        Engine& engine = play.GetEngine().GetEngine();
        engine.SetLog(nullptr);
        engine.SetBuildDrawList(state.range(0) != 0);
        SessionAssistant& session = *play.GetGame().session;
        int64_t framesLeft = frameCap;
        bool ok = play.Settle(framesLeft);
        while (ok && session.movesCount > 0 && session.isPlaying) {
            const std::optional<SwapRequest> swap = FirstMove(session);
            if (!swap) {
                // No move: the shuffle makes one within a few frames.
                play.GetEngine().StepFrame();
                ok = --framesLeft > 0;
                continue;
            }
            play.Swap(*swap);
            ok = eager ? WaitForTheBoardToTakeASwap(play, framesLeft) : play.Settle(framesLeft);
        }
        if (!ok || !play.PlayToResult(framesLeft)) {
            state.SkipWithError("the level did not reach its result page");
            break;
        }
        frames += play.GetEngine().GetTime().GetFrameCount();
    }
    state.counters["frames"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_WholeTwentyMoveLevelToItsResultPage)
    ->ArgNames({"drawList", "eager"})
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace chipfall
