// One engine frame of a full 12 × 12 level played headless, side by side for three boards: still
// (nothing moves but the hint), a cascade (the bottom four rows crushed whenever the board comes to
// rest) and a bomb chain (simple bombs down the diagonal, cross and colour bombs beside them, set
// off again whenever the board comes to rest). Each reports frames per second of CPU time and heap
// allocations per frame, counted after a warm-up, without and with the draw list a window builds.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "allocation_count.h"
#include "board/FieldAssistant.h"
#include "board/LevelProfile.h"
#include "board/Slot.h"
#include "chips/Chip.h"
#include "content/HeadlessGame.h"
#include "platform/Engine.h"
#include "session/SessionAssistant.h"

namespace chipfall {
namespace {

constexpr int size = LevelProfile::maxSize;
constexpr int64_t settleFrames = 5000;
constexpr int warmUpRounds = 3;
constexpr double stillWarmUpSeconds = 12;

enum class Board { Still, Cascade, BombChain };

LevelProfile FullLevel() {
    LevelProfile level;
    level.width = size;
    level.height = size;
    level.chipCount = 6;
    level.moveCount = 1000000;
    // Out of reach, so that no amount of crushing ends the level.
    level.firstStarScore = 1000000000;
    level.secondStarScore = 1500000000;
    level.thirdStarScore = 2000000000;
    return level;
}

// As a match does it: each chip plays its destruction and leaves its cell when that is done.
void CrushBottomRows(FieldAssistant& board) {
    for (int x = 0; x < size; ++x) {
        for (int y = 0; y < 4; ++y) {
            if (Chip* chip = board.GetSlot(x, y)->GetChip()) chip->DestroyChip();
        }
    }
}

void SetOffBombChain(FieldAssistant& board, SessionAssistant& session) {
    for (int i = 0; i < size; ++i) board.AddPowerup(i, i, Powerup::SimpleBomb);
    board.AddPowerup(3, 4, Powerup::CrossBomb);
    board.AddPowerup(8, 7, Powerup::CrossBomb);
    board.AddPowerup(5, 6, Powerup::ColorBomb);
    board.AddPowerup(10, 9, Powerup::ColorBomb);
    // A bomb does not go off in the event it was made in.
    session.EventCounter();
    if (Chip* first = board.GetSlot(0, 0)->GetChip()) first->DestroyChip();
}

// The board has been at rest for a tenth of a second (a bomb's blast starts a frame after it is
// set off) and, unless it is the still one, is to start its next round of work.
constexpr int quietFrames = 6;

bool DueForRestart(Board board, int quiet) {
    return board != Board::Still && quiet >= quietFrames;
}

int Quiet(HeadlessGame& game, int quiet) {
    return game.GetGame().session->CanIWait() ? quiet + 1 : 0;
}

void Restart(HeadlessGame& game, Board board) {
    game.GetGame().session->EventCounter();
    if (board == Board::Cascade) CrushBottomRows(*game.GetGame().field);
    if (board == Board::BombChain) SetOffBombChain(*game.GetGame().field, *game.GetGame().session);
}

void BM_HeadlessFrameOn12x12(benchmark::State& state, Board board) {
    HeadlessGame game(FullLevel(), {});
    game.GetEngine().GetEngine().SetBuildDrawList(state.range(0) != 0);
    int64_t frames = settleFrames;
    if (!game.Settle(frames, 0.5)) {
        state.SkipWithError("the first fill did not settle");
        return;
    }
    // Every pool and buffer the rounds need has grown before the count begins.
    int quiet = quietFrames;
    for (int round = 0; round < warmUpRounds; ++round) {
        if (DueForRestart(board, quiet)) Restart(game, board);
        quiet = 0;
        for (int64_t frame = 0; frame < settleFrames && quiet < quietFrames; ++frame) {
            game.GetEngine().StepFrame();
            quiet = Quiet(game, quiet);
        }
    }
    // The still board's hint has been shown and taken back at least once.
    if (board == Board::Still) game.GetEngine().StepSeconds(stillWarmUpSeconds);
    uint64_t allocations = 0;
    for (auto _ : state) {
        if (DueForRestart(board, quiet)) {
            state.PauseTiming();
            Restart(game, board);
            quiet = 0;
            state.ResumeTiming();
        }
        const uint64_t before = AllocationCount();
        TraceAllocations(true);
        game.GetEngine().StepFrame();
        TraceAllocations(false);
        allocations += AllocationCount() - before;
        quiet = Quiet(game, quiet);
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK_CAPTURE(BM_HeadlessFrameOn12x12, Still, Board::Still)
    ->ArgName("drawList")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_HeadlessFrameOn12x12, Cascade, Board::Cascade)
    ->ArgName("drawList")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_HeadlessFrameOn12x12, BombChain, Board::BombChain)
    ->ArgName("drawList")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace chipfall
