/*
 * Drives a page server over made-to-order panels and checks which panels are on, which page is
 * current and what the history holds after each switch. ShowPage is dropped while a panel clip
 * plays, whereas RequestPage waits for the clips to end and keeps just the latest name.
 * CPanel::uiAnimation, the count of playing clips, decides between the two outcomes. Panels
 * without clips switch at once, so tests that are not about waiting need no frames between pages.
 * Where pages are shown, the tables are filled before the first StepFrame, on which the server
 * starts up.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>

#include "screens/PageScene.h"

namespace chipfall {
namespace {

using testing::PageScene;

TEST(UIServer, ShowsTheDefaultPageOnItsFirstFrameAndKeepsAOneStepHistory) {
    PageScene scene;
    CPanel& map = scene.AddPanel("Map");
    CPanel& board = scene.AddPanel("Board");
    scene.AddPage("Map", {"Map"});
    scene.AddPage("Board", {"Board"});
    scene.server->defaultPage = "Map";
    EXPECT_FALSE(PageScene::Shown(map));

    scene.engine.StepFrame();
    EXPECT_TRUE(PageScene::Shown(map));
    EXPECT_EQ(scene.server->currentPage, "Map");
    EXPECT_EQ(UIServer::main, scene.server);

    scene.server->ShowPage("Board");
    // Going back swaps the current and the previous page, so a second call returns to Board and
    // does not go further back.
    scene.server->ShowPreviousPage();
    EXPECT_EQ(scene.server->currentPage, "Map");
    scene.server->ShowPreviousPage();
    EXPECT_EQ(scene.server->currentPage, "Board");
    EXPECT_TRUE(PageScene::Shown(board));
    EXPECT_FALSE(PageScene::Shown(map));
}

TEST(UIServer, AQuestionMarkEntryLeavesItsPanelAsItWasAndUnlistedPanelsAreHidden) {
    PageScene scene;
    CPanel& a = scene.AddPanel("A");
    CPanel& b = scene.AddPanel("B");
    CPanel& c = scene.AddPanel("C");
    scene.AddPage("One", {"A", "B"});
    scene.AddPage("Two", {"?A", "C"});
    scene.AddPage("Three", {"C"});
    scene.engine.StepFrame();

    struct Step {
        const char* page;
        bool a, b, c;
    };
    // The rows run on one server, and each starts from the panels the row before left on, so their
    // order matters. Page Two comes twice to meet panel A once shown, after One, and once hidden,
    // after Three.
    const Step steps[] = {
        {"One", true, true, false},
        {"Two", true, false, true},  // A was shown and stays shown
        {"Three", false, false, true},
        {"Two", false, false, true},  // A was hidden and stays hidden
    };
    for (const Step& step : steps) {
        scene.server->ShowPage(step.page);
        EXPECT_EQ(scene.server->currentPage, step.page);
        EXPECT_EQ(PageScene::Shown(a), step.a) << step.page;
        EXPECT_EQ(PageScene::Shown(b), step.b) << step.page;
        EXPECT_EQ(PageScene::Shown(c), step.c) << step.page;
        // None of these panels has a clip: every switch is immediate and counts nothing.
        EXPECT_EQ(CPanel::uiAnimation, 0) << step.page;
    }
}

TEST(UIServer, ShowingTheCurrentPageDoesNothingEvenAfterHideAll) {
    PageScene scene;
    CPanel& a = scene.AddPanel("A");
    scene.AddPanel("B");
    scene.AddPage("One", {"A"});
    scene.AddPage("Other", {"B"});
    scene.engine.StepFrame();
    scene.server->ShowPage("One");
    // HideAll switches the panel off but leaves currentPage at One. Both ShowPage and RequestPage
    // then take One as already open and do nothing, so the way back to its panel leads through
    // another page.
    scene.server->HideAll();
    EXPECT_EQ(scene.server->currentPage, "One") << "HideAll keeps the history";

    scene.server->ShowPage("One");
    EXPECT_FALSE(PageScene::Shown(a));
    scene.server->RequestPage("One");
    EXPECT_FALSE(PageScene::Shown(a));

    scene.server->ShowPage("Other");
    scene.server->ShowPage("One");
    EXPECT_TRUE(PageScene::Shown(a));
}

TEST(UIServer, APlayersPageIsRefusedWhileAPanelClipPlaysAndNotQueued) {
    PageScene scene;
    CPanel& popup = scene.AddPanel("Popup", 0.5f, 0.5f);
    CPanel& other = scene.AddPanel("Other");
    scene.AddPage("Popup", {"Popup"});
    scene.AddPage("Other", {"Other"});
    scene.engine.StepFrame();

    scene.server->ShowPage("Popup");
    EXPECT_EQ(CPanel::uiAnimation, 1);
    scene.server->ShowPage("Other");
    EXPECT_EQ(scene.server->currentPage, "Popup");
    EXPECT_FALSE(PageScene::Shown(other));
    // The helper returns -1 when the clips outlast its cap, so a positive result means that they
    // really ended.
    ASSERT_GT(scene.FramesUntilClipsEnd(), 0);
    // These extra frames would give a wrongly queued page time to appear.
    scene.engine.StepFrames(5);
    EXPECT_EQ(scene.server->currentPage, "Popup") << "the refused page was not kept for later";

    // During the hide clip the refusal holds too, and the hiding panel stays on until its clip ends.
    scene.server->ShowPage("Other");
    EXPECT_TRUE(PageScene::Shown(popup));
    // Other has no show clip, so the one clip counted is Popup's hide clip. The current page has
    // already changed to Other although Popup is still visible.
    EXPECT_EQ(CPanel::uiAnimation, 1);
    scene.server->ShowPage("Popup");
    EXPECT_EQ(scene.server->currentPage, "Other");
    ASSERT_GT(scene.FramesUntilClipsEnd(), 0);
    EXPECT_FALSE(PageScene::Shown(popup));
}

TEST(UIServer, TheGamesPageRequestsWaitForTheClipsAndTheLastOneWins) {
    PageScene scene;
    scene.AddPanel("Popup", 0.5f, 0.5f);
    CPanel& offer = scene.AddPanel("Offer");
    CPanel& result = scene.AddPanel("Result");
    scene.AddPage("Popup", {"Popup"});
    scene.AddPage("Offer", {"Offer"});
    scene.AddPage("Result", {"Result"});
    scene.engine.StepFrame();

    // With no clip playing a request is shown at once.
    scene.server->RequestPage("Offer");
    EXPECT_EQ(scene.server->currentPage, "Offer");
    EXPECT_TRUE(PageScene::Shown(offer));

    scene.server->ShowPage("Popup");
    ASSERT_EQ(CPanel::uiAnimation, 1);
    // The two requests fall in the same clip: the second replaces the first, so Offer is not
    // opened on the way to Result.
    scene.server->RequestPage("Offer");
    scene.server->RequestPage("Result");
    EXPECT_EQ(scene.server->GetRequestedPage(), "Result");
    EXPECT_EQ(scene.server->currentPage, "Popup");
    // A tap cannot slip in ahead of the game's own page.
    scene.server->ShowPage("Offer");

    ASSERT_GT(scene.FramesUntilClipsEnd(), 0);
    // The count may reach zero after the server has had its turn in that frame, so one more frame
    // lets it open the waiting page.
    scene.engine.StepFrame();
    EXPECT_EQ(scene.server->currentPage, "Result");
    EXPECT_EQ(scene.server->previousPage, "Popup") << "the replaced request was never shown";
    EXPECT_TRUE(PageScene::Shown(result));
    EXPECT_FALSE(PageScene::Shown(offer));
    EXPECT_EQ(scene.server->GetRequestedPage(), "");
}

TEST(UIServer, AnUnknownPageChangesNothingAndIsReportedOnce) {
    PageScene scene;
    CPanel& a = scene.AddPanel("A");
    scene.AddPage("One", {"A"});
    scene.engine.StepFrame();
    scene.server->ShowPage("One");

    ::testing::internal::CaptureStderr();
    // Both ways to a page get the same unknown name inside one capture, so the single report
    // covers the two calls together.
    scene.server->ShowPage("Nowhere");
    scene.server->RequestPage("Nowhere");
    const std::string reported = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(scene.server->currentPage, "One");
    // One was the first page shown, so there is no previous page; a failed switch must not push
    // One into the history.
    EXPECT_EQ(scene.server->previousPage, "");
    EXPECT_TRUE(PageScene::Shown(a));
    EXPECT_NE(reported.find("\"Nowhere\""), std::string::npos) << reported;
    // The first and the last match coincide when the name occurs once. They would also coincide if
    // it were absent, which the check before this one rules out.
    EXPECT_EQ(reported.find("Nowhere"), reported.rfind("Nowhere")) << "reported once: " << reported;
}

TEST(UIServer, TheTablesRefuseMissingSystemPagesAndDuplicateNames) {
    {
        PageScene scene;
        // PageScene empties the required list so that small tables pass; this case puts the
        // system's pages back.
        scene.server->requiredPages = {UIServer::systemPages.begin(), UIServer::systemPages.end()};
        scene.AddPanel("Field");
        scene.AddPage("Field", {"Field"});
        // A page with no panels still counts as present, so YouWin must not be among the missing
        // names. The message has to list the missing pages together, not stop at the first.
        scene.AddPage("YouWin", {});
        try {
            scene.server->ArraysConvertation();
            ADD_FAILURE() << "a table without the system's pages was accepted";
        } catch (const std::logic_error& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find("\"LevelList\""), std::string::npos) << message;
            EXPECT_NE(message.find("\"YouLose\""), std::string::npos) << message;
            EXPECT_EQ(message.find("\"YouWin\""), std::string::npos) << message;
        }
    }
    {
        PageScene scene;
        scene.AddPanel("A");
        scene.AddPage("One", {"A"});
        scene.server->defaultPage = "Start";
        EXPECT_THROW(scene.server->ArraysConvertation(), std::logic_error) << "the default page is missing";
    }
    {
        PageScene scene;
        scene.AddPanel("A");
        scene.AddPage("One", {"A"});
        // The panel lists differ, so it is the name alone that clashes.
        scene.AddPage("One", {});
        EXPECT_THROW(scene.server->ArraysConvertation(), std::logic_error) << "two pages of one name";
    }
    {
        PageScene scene;
        scene.AddPanel("A");
        scene.engine.GetScene().CreateObject("Group", scene.root);
        // The second panel is found under the name Group, so the lookup cannot return the first
        // one, and is renamed to A afterwards. Names are compared when ArraysConvertation runs, so
        // the late rename still counts.
        SceneObject& nested = *scene.root->FindChild("Group");
        nested.AddBehaviour<CPanel>();
        nested.SetName("A");
        EXPECT_THROW(scene.server->ArraysConvertation(), std::logic_error) << "two panels of one name";
    }
}

// The time scale is read straight after each call, with no frame between, so a pause takes hold at
// once.
TEST(UIServer, SetPauseStopsAndRestartsGameTime) {
    PageScene scene;
    scene.server->SetPause(true);
    EXPECT_EQ(scene.engine.GetTime().GetTimeScale(), 0.0f);
    scene.server->SetPause(false);
    EXPECT_EQ(scene.engine.GetTime().GetTimeScale(), 1.0f);
}

}  // namespace
}  // namespace chipfall
