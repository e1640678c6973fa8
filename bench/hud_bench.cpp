// One engine frame of the level screen on the headless core with every readout of its plate at
// work at once: the moves and the clock (in its last seconds, beating), the level, the score
// rolling and its bar filling with the stars testing their thresholds, and every goal — the
// target score, jelly and blocks counted on a real board, sugar drops and six colour targets.
// The board lies built but idle and the score and clock are moved by hand, so the frame with the
// plate hidden is the same frame less the readouts: the difference is the UI's own work.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>

#include "frame_measure.h"
#include "backends/headless/HeadlessEngine.h"
#include "board/FieldAssistant.h"
#include "boosters/ChildrenMask.h"
#include "content/GameScene.h"
#include "content/LevelFile.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "screens/CPanel.h"
#include "screens/ColorTargetBar.h"
#include "screens/UIServer.h"
#include "session/SessionAssistant.h"

namespace chipfall {
namespace {

void BM_LevelScreenFrame(benchmark::State& state, bool hudShown, bool drawList) {
    HeadlessEngine engine(1);
    Engine& core = engine.GetEngine();
    GameScene game = BuildGameScene(core, {.synthesiseSound = false});
    // A board with jelly and blocks, for the counters to search.
    LevelProfile level = LoadLevelFile(std::filesystem::path(CHIPFALL_LEVELS_DIR) / "003.json");
    for (int x = 0; x < level.width; ++x) level.SetJelly(x, 0, 1);
    LevelProfile::main = &level;
    game.field->CreateField();
    core.SetBuildDrawList(drawList);
    game.ui->RequestPage("Field");
    engine.StepUntil([&] { return game.ui->currentPage == "Field" && CPanel::uiAnimation == 0; }, 600);

    // Every readout at once, whatever the level's own goal and limit.
    SceneObject& hud = game.ui->GetPanel("FieldHud")->Object();
    core.GetScene().ForEachBehaviour<ChildrenMask>([](ChildrenMask& mask) { mask.SetVisible(true); }, true);
    SessionAssistant& session = *game.session;
    session.countOfEachTargetCount = {3, 5, 7, 2, 4, 6};
    session.targetSugarDropsCount = 2;
    core.GetScene().ForEachBehaviour<ColorTargetBar>([](ColorTargetBar& bar) { bar.active = true; });
    if (!hudShown) hud.SetActive(false);

    const auto step = [&] {
        session.score += 7;
        session.movesCount = 20 - session.score / 700 % 20;
        session.timeLeft = 9.99f - static_cast<float>(session.score % 700) / 70;
        engine.StepFrame();
    };
    MeasureFrames(state, step);
    LevelProfile::main = nullptr;
}

BENCHMARK_CAPTURE(BM_LevelScreenFrame, hud, true, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LevelScreenFrame, no_hud, false, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LevelScreenFrame, hud_drawlist, true, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LevelScreenFrame, no_hud_drawlist, false, true)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace chipfall
