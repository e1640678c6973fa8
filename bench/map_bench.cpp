// One engine frame of the level map with 200 levels on the headless core: held still, and scrolled
// up and down the whole map at a steady pace (the optimizer switching buttons on and off as they
// come near the screen and leave it). The map is the only page shown, so the frame is the UI's own
// work; with the draw list a window builds, and without.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "frame_measure.h"
#include "backends/headless/HeadlessEngine.h"
#include "board/LevelProfile.h"
#include "content/GameScene.h"
#include "content/LevelButtons.h"
#include "platform/Engine.h"
#include "platform/PreferenceStore.h"
#include "platform/RectTransform.h"
#include "platform/SceneObject.h"
#include "platform/UIScrollView.h"
#include "screens/CPanel.h"
#include "screens/LevelButton.h"
#include "screens/UIServer.h"

namespace chipfall {
namespace {

constexpr int levelCount = 200;
// Canvas units a frame: a brisk fling, the whole map in some five seconds.
constexpr float scrollStep = 180;

void BM_LevelMapFrame(benchmark::State& state, bool scrolling, bool drawList) {
    HeadlessEngine engine(1);
    Engine& core = engine.GetEngine();
    // A player half-way up the map: the first hundred levels won.
    for (int level = 1; level <= levelCount / 2; ++level) {
        core.GetPreferences().SetInt("Complete_" + std::to_string(level), 1);
        core.GetPreferences().SetInt("Best_Score_" + std::to_string(level), 1000 * (level % 4));
    }
    GameScene game = BuildGameScene(core, {.synthesiseSound = false});
    LevelProfile level;
    level.firstStarScore = 1000;
    level.secondStarScore = 2000;
    level.thirdStarScore = 3000;
    AddLevelButtons(game, std::vector<LevelProfile>(levelCount, level));
    core.SetBuildDrawList(drawList);
    engine.StepUntil([&] { return game.ui->currentPage == "LevelList" && CPanel::uiAnimation == 0; }, 600);
    engine.StepFrames(60);

    SceneObject& list = *game.ui->Object().FindByPath("LevelList/Body/List");
    UIScrollView& view = *list.GetBehaviour<UIScrollView>();
    RectTransform& content = *view.GetContent();
    const float lowest = -(content.sizeDelta.y - list.GetBehaviour<RectTransform>()->GetSize().y);
    float direction = -1;
    const auto step = [&] {
        if (scrolling) {
            float y = content.anchoredPosition.y + direction * scrollStep;
            if (y <= lowest || y >= 0) direction = -direction;
            content.anchoredPosition.y = std::clamp(y, lowest, 0.0f);
        }
        engine.StepFrame();
    };
    MeasureFrames(state, step);
    LevelProfile::main = nullptr;
}

BENCHMARK_CAPTURE(BM_LevelMapFrame, still, false, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LevelMapFrame, scrolling, true, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LevelMapFrame, still_drawlist, false, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LevelMapFrame, scrolling_drawlist, true, true)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace chipfall
