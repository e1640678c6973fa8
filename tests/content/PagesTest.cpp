#include <gtest/gtest.h>

#include <set>
#include <string>

#include "content/HeadlessGame.h"
#include "content/LevelFile.h"
#include "content/Pages.h"
#include "platform/Animation.h"
#include "platform/Camera.h"
#include "platform/SceneObject.h"
#include "screens/CPanel.h"
#include "screens/FieldCamera.h"
#include "screens/FieldZoom.h"
#include "screens/UIServer.h"
#include "support/GameBoard.h"

namespace chipfall {
namespace {

const std::filesystem::path firstLevel = std::filesystem::path(CHIPFALL_LEVELS_DIR) / "001.json";

// Shows the page as the game's routines do and steps until its clips have played.
void ShowAndWait(HeadlessEngine& engine, const std::string& page) {
    UIServer::main->RequestPage(page);
    ASSERT_TRUE(engine.StepUntil(
        [] { return CPanel::uiAnimation == 0 && UIServer::main->GetRequestedPage().empty(); }, 600))
        << page;
    ASSERT_EQ(UIServer::main->currentPage, page);
}

TEST(Pages, TheTableDefinesEveryPageOnPanelsThatExistWithClipsTheyCarry) {
    testing::GameBoard game;
    UIServer& server = *game.game.ui;
    game.engine.StepFrame();
    EXPECT_EQ(server.currentPage, firstPage);

    std::set<std::string> pages;
    for (const UIServer::Page& page : PageTable()) pages.insert(page.name);
    for (std::string_view name : UIServer::systemPages) EXPECT_EQ(pages.count(std::string(name)), 1u) << name;
    EXPECT_EQ(pages.count("Pause"), 1u);

    for (const UIServer::Page& page : PageTable()) {
        for (std::string entry : page.panels) {
            if (entry.front() == '?') entry.erase(0, 1);
            EXPECT_NE(server.GetPanel(entry), nullptr) << page.name << " names " << entry;
        }
    }
    for (const auto& [name, panel] : server.dPanels) {
        // The pause marker's panel holds nothing to animate and switches at once.
        if (name == "Field") {
            EXPECT_TRUE(panel->show.empty() && panel->hide.empty());
            continue;
        }
        const Animation* clips = panel->Object().GetBehaviour<Animation>();
        ASSERT_NE(clips, nullptr) << name;
        EXPECT_GT(clips->GetLength(panel->show), 0) << name;
        EXPECT_GT(clips->GetLength(panel->hide), 0) << name;
    }
}

TEST(Pages, HeadlessRunsStartTheLevelAsItsStartButtonDoesWithTheCameraGlidingIn) {
    HeadlessGame run(LoadLevelFile(firstLevel), {});
    GameScene& game = run.GetGame();
    EXPECT_EQ(game.ui->currentPage, "Field") << "shown before the first frame, and kept by it";
    EXPECT_EQ(game.fieldCamera->GetGlideCount(), 1);

    int64_t framesLeft = 2000;
    ASSERT_TRUE(run.Settle(framesLeft));
    EXPECT_EQ(game.ui->currentPage, "Field");
    EXPECT_EQ(game.fieldCamera->GetGlideCount(), 0);
    EXPECT_EQ(game.camera->Object().GetPosition(), FieldCamera::fieldPosition);
    const Vector2 screen = run.GetScreenSize();
    EXPECT_FLOAT_EQ(game.camera->orthographicSize, FieldZoom(9, 9, screen.x, screen.y));
}

TEST(Pages, OnlyTheFieldPageLetsTheGameRun) {
    HeadlessGame run(LoadLevelFile(firstLevel), {});
    HeadlessEngine& engine = run.GetEngine();
    int64_t framesLeft = 2000;
    ASSERT_TRUE(run.Settle(framesLeft));
    EXPECT_EQ(engine.GetTime().GetTimeScale(), 1.0f);

    for (const UIServer::Page& page : PageTable()) {
        if (page.name == "Field") continue;
        ShowAndWait(engine, page.name);
        const double before = engine.GetTime().GetTime();
        engine.StepFrames(10);
        EXPECT_EQ(engine.GetTime().GetTime(), before) << "the game runs behind " << page.name;
        ShowAndWait(engine, "Field");
        EXPECT_EQ(engine.GetTime().GetTimeScale(), 1.0f) << "back from " << page.name;
    }
}

}  // namespace
}  // namespace chipfall
