// Match analysis over a whole board: the resolution loop runs it each time the board has been
// quiet for a moment, and the swap check and the move search run the same analysis cell by cell.
#include <benchmark/benchmark.h>

#include "backends/headless/HeadlessEngine.h"
#include "board/FieldAssistant.h"
#include "board/LevelProfile.h"
#include "content/GameScene.h"
#include "session/SessionAssistant.h"

namespace chipfall {
namespace {

void BM_FindSolutionsOnAFull12x12Board(benchmark::State& state) {
    HeadlessEngine engine;
    GameScene game = BuildGameScene(engine.GetEngine(), {.synthesiseSound = false});
    LevelProfile level;
    level.width = LevelProfile::maxSize;
    level.height = LevelProfile::maxSize;
    level.chipCount = 6;
    LevelProfile::main = &level;
    game.field->CreateField();
    // Every first chip flies in; the analysis is measured on the board at rest.
    if (!engine.StepUntil([&] { return game.session->CanIWait(); }, 2000)) {
        state.SkipWithError("the board did not settle");
    }
    for (auto _ : state) benchmark::DoNotOptimize(game.session->FindSolutions());
    state.SetItemsProcessed(state.iterations() * level.width * level.height);
    LevelProfile::main = nullptr;
}
BENCHMARK(BM_FindSolutionsOnAFull12x12Board);

}  // namespace
}  // namespace chipfall
