/*
 * Drives the page switching of headless games and checks what the player would meet: panels and
 * clips, the camera's glide, the game clock and the stars of a won level. A test builds a game,
 * requests a page through the static UIServer::main and steps the engine until the switch is done,
 * because a requested page becomes the current one only some frames later. Page and animation
 * state is static, so a game has to be alive before ShowAndWait is called.
 */
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <string>

#include "content/HeadlessGame.h"
#include "content/LevelFile.h"
#include "content/Pages.h"
#include "platform/Animation.h"
#include "platform/Camera.h"
#include "platform/SceneObject.h"
#include "screens/CPanel.h"
#include "screens/FieldCamera.h"
#include "screens/ScoreStar.h"
#include "screens/UIServer.h"
#include "content/UISprites.h"
#include "platform/UIImage.h"
#include "support/GameBoard.h"

namespace chipfall {
namespace {

const std::filesystem::path firstLevel = std::filesystem::path(CHIPFALL_LEVELS_DIR) / "001.json";

// Shows the page as the game's routines do and steps until its clips have played.
void ShowAndWait(HeadlessEngine& engine, const std::string& page) {
    UIServer::main->RequestPage(page);
    // Both conditions are needed: right after the request no clip may be running yet while the
    // page still waits, and once the request is taken up the clips still have to end. The ASSERT
    // macros return from this function only, so the calling test goes on after a failure here.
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

    // A set holds a name once, so the counts below are 0 or 1 and tell only whether the page is
    // present.
    std::set<std::string> pages;
    for (const UIServer::Page& page : PageTable()) pages.insert(page.name);
    for (std::string_view name : UIServer::systemPages) EXPECT_EQ(pages.count(std::string(name)), 1u) << name;
    EXPECT_EQ(pages.count("Pause"), 1u);

    for (const UIServer::Page& page : PageTable()) {
        // Taken by value because the marker is cut off before the lookup: "?Name" is looked up as
        // "Name". An entry must not be empty, since front() reads its first character.
        for (std::string entry : page.panels) {
            if (entry.front() == '?') entry.erase(0, 1);
            EXPECT_NE(server.GetPanel(entry), nullptr) << page.name << " names " << entry;
        }
    }
    // Walks the server's panels and not the table, so a panel that no page names is checked as
    // well.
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
    // No frame has been stepped by the test yet, so this and the glide count show the state the
    // constructor leaves behind.
    EXPECT_EQ(game.ui->currentPage, "Field") << "shown before the first frame, and kept by it";
    EXPECT_EQ(game.fieldCamera->GetGlideCount(), 1);

    int64_t framesLeft = 2000;
    ASSERT_TRUE(run.Settle(framesLeft));
    EXPECT_EQ(game.ui->currentPage, "Field");
    EXPECT_EQ(game.fieldCamera->GetGlideCount(), 0);
    const FieldFrame framed = game.fieldCamera->FrameBoard();
    const Vector3 eye = game.camera->Object().GetPosition();
    // The eye follows the centre of the framed board in x and y, where rounding is allowed for.
    // Its z is the fixed field position and must match exactly; how much is visible depends on the
    // orthographic size instead.
    EXPECT_NEAR(eye.x, framed.centre.x, 1e-5f);
    EXPECT_NEAR(eye.y, framed.centre.y, 1e-5f);
    EXPECT_EQ(eye.z, FieldCamera::fieldPosition.z);
    EXPECT_FLOAT_EQ(game.camera->orthographicSize, framed.size);
}

TEST(Pages, OnlyTheFieldPageAndTheBoosterPagesLetTheGameRun) {
    HeadlessGame run(LoadLevelFile(firstLevel), {});
    HeadlessEngine& engine = run.GetEngine();
    int64_t framesLeft = 2000;
    ASSERT_TRUE(run.Settle(framesLeft));
    // The starting point for the loop: the clock runs at full speed before any page is opened, so
    // a stop seen later belongs to the page.
    EXPECT_EQ(engine.GetTime().GetTimeScale(), 1.0f);

    // A booster waiting for the player's tap keeps the board in play, flights and timer included.
    const std::set<std::string> running = {"BoosterCut", "BoosterFinger", "BoosterSwitch"};
    for (const UIServer::Page& page : PageTable()) {
        if (page.name == "Field") continue;
        ShowAndWait(engine, page.name);
        // Read only after the switch is over, so the ten frames are spent on the page itself. A
        // stopped clock has to return the very same number, hence the exact comparison below.
        const double before = engine.GetTime().GetTime();
        engine.StepFrames(10);
        if (running.count(page.name)) {
            EXPECT_GT(engine.GetTime().GetTime(), before) << "the game stands still behind " << page.name;
        } else {
            EXPECT_EQ(engine.GetTime().GetTime(), before) << "the game runs behind " << page.name;
        }
        // Going back to Field gives every page the same start and shows that the clock is released
        // again.
        ShowAndWait(engine, "Field");
        EXPECT_EQ(engine.GetTime().GetTimeScale(), 1.0f) << "back from " << page.name;
    }
}

// The stars of the score the level was won with, equal to a threshold counting, each popping in
// after the one before it.
TEST(Pages, AWonLevelsPageShowsTheStarsOfItsScoreOneAfterTheOther) {
    testing::GameBoard game;
    game.Build("1 2 3\n4 5 6", 6, [](LevelProfile& level) {
        level.firstStarScore = 100;
        level.secondStarScore = 200;
        level.thirdStarScore = 300;
    });
    // Reaches the first threshold (200 > 100), equals the second (200 = 200) and misses the third
    // (200 < 300), so two stars are due.
    game.Session().score = 200;
    game.engine.StepFrame();
    UIServer::main->RequestPage("YouWin");
    ASSERT_EQ(UIServer::main->GetRequestedPage(), "YouWin") << "waits for the list to fade in";
    ASSERT_TRUE(game.engine.StepUntil([] { return UIServer::main->currentPage == "YouWin"; }, 600));

    SceneObject& card = *UIServer::main->GetPanel("YouWin")->Object().FindChild("Body")->FindChild("Card");
    std::vector<ScoreStar*> stars;
    for (size_t i = 0; i < card.GetChildCount(); ++i) {
        // Glow is a child of the same card and is left out by name. The children's order becomes
        // the order of the stars, which the indices below rely on.
        if (card.GetChild(i).GetName() == "Glow") continue;
        if (auto* star = card.GetChild(i).GetBehaviour<ScoreStar>()) stars.push_back(star);
    }
    ASSERT_EQ(stars.size(), 3u);
    const auto scale = [&](size_t i) { return stars[i]->Object().GetLocalScale().x; };
    ASSERT_TRUE(game.engine.StepUntil([&] { return stars[0]->filled; }, 60));
    // Frames are counted from the moment the first star is filled: after 27 it is growing or grown
    // while the second still has scale 0, and after 60 more, 87 in all, the three have reached
    // full size.
    game.engine.StepFrames(27);
    EXPECT_GT(scale(0), 0.0f) << "the first star is in";
    EXPECT_EQ(scale(1), 0.0f) << "the second waits its turn";
    game.engine.StepFrames(60);
    const auto sprite = [&](size_t i) { return stars[i]->Object().GetBehaviour<UIImage>()->sprite; };
    EXPECT_EQ(sprite(0), starSprite);
    EXPECT_EQ(sprite(1), starSprite);
    EXPECT_EQ(sprite(2), emptyStarSprite);
    // The third star pops in like the others; only its sprite shows that it was not won.
    for (size_t i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(scale(i), 1.0f) << i;
}

// The glow behind the stars belongs to a won star: a win below the first threshold shows none.
TEST(Pages, TheGlowBehindAWonLevelsStarsComesOnlyWithTheFirstStar) {
    // One point below the first threshold and exactly on it, the two sides of the limit.
    for (const auto& [score, glows] : {std::pair{99, false}, std::pair{100, true}}) {
        testing::GameBoard game;
        game.Build("1 2 3\n4 5 6", 6, [](LevelProfile& level) {
            level.firstStarScore = 100;
            level.secondStarScore = 200;
            level.thirdStarScore = 300;
        });
        game.Session().score = score;
        game.engine.StepFrame();
        UIServer::main->RequestPage("YouWin");
        ASSERT_TRUE(game.engine.StepUntil([] { return UIServer::main->currentPage == "YouWin"; }, 600));
        game.engine.StepFrames(90);
        SceneObject& card = *UIServer::main->GetPanel("YouWin")->Object().FindChild("Body")->FindChild("Card");
        const UIImage& glow = *card.FindChild("Glow")->GetBehaviour<UIImage>();
        // The glow object is there in both cases; what differs is whether its image is enabled.
        EXPECT_EQ(glow.IsEnabled(), glows) << score;
    }
}

}  // namespace
}  // namespace chipfall
