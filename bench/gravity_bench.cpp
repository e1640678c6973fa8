// The refill's hot path: one frame of a full 12 x 12 board in mid-cascade, with every cell's
// gravity step, the generators and the chips' motion.
#include <benchmark/benchmark.h>

#include "backends/headless/HeadlessEngine.h"
#include "board/FieldAssistant.h"
#include "board/LevelProfile.h"
#include "board/Slot.h"
#include "chips/Chip.h"
#include "content/GameScene.h"
#include "session/SessionAssistant.h"

namespace chipfall {
namespace {

// Takes away the chips of the bottom rows, so that everything above falls and the generators
// along the top refill the board.
void ClearBottomRows(FieldAssistant& board, int rows) {
    for (int x = 0; x < board.field->width; ++x) {
        for (int y = 0; y < rows; ++y) {
            if (Chip* chip = board.GetSlot(x, y)->GetChip()) chip->HideChip();
        }
    }
}

void BM_GravityFrameOfACascadeOn12x12(benchmark::State& state) {
    HeadlessEngine engine;
    GameScene game = BuildGameScene(engine.GetEngine(), {.synthesiseSound = false});
    LevelProfile level;
    level.width = 12;
    level.height = 12;
    level.chipCount = 6;
    LevelProfile::main = &level;
    game.field->CreateField();
    engine.StepUntil([&] { return game.session->CanIWait(); }, 2000);

    for (auto _ : state) {
        if (game.session->CanIWait()) {
            state.PauseTiming();
            ClearBottomRows(*game.field, 4);
            state.ResumeTiming();
        }
        engine.StepFrame();
    }
    LevelProfile::main = nullptr;
}
BENCHMARK(BM_GravityFrameOfACascadeOn12x12);

}  // namespace
}  // namespace chipfall
