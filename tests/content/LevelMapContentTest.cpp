// The level map as the game builds it: the start marker at place 0 and the levels above it in file
// order on a road that winds, the level to play next brought to the middle of the screen and
// ringed, and on a map of 200 levels only the discs near the screen kept alive as it scrolls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/LevelButtons.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/PreferenceStore.h"
#include "platform/RectTransform.h"
#include "platform/SceneObject.h"
#include "platform/UIScrollView.h"
#include "screens/CPanel.h"
#include "screens/LevelButton.h"
#include "screens/UIServer.h"
#include "support/BoardText.h"
#include "support/GameBoard.h"

namespace chipfall {
namespace {

using testing::GameBoard;

class LevelMapContent : public ::testing::Test {
protected:
    void Build(int levels, int won) {
        PreferenceStore& store = game.engine.GetEngine().GetPreferences();
        for (int n = 1; n <= won; ++n) store.SetInt("Complete_" + std::to_string(n), 1);
        const LevelProfile level = testing::BoardText::ToProfile("1 2\n3 4");
        AddLevelButtons(game.game, std::vector<LevelProfile>(size_t(levels), level));
        ASSERT_TRUE(game.engine.StepUntil(
            [] { return UIServer::main->currentPage == "LevelList" && CPanel::uiAnimation == 0; }, 600));
        // The springs of the scroll view come to rest.
        game.engine.StepFrames(60);
    }
    static Vector2 Middle(int level) {
        return LevelButton::all.at(level)->Object().GetBehaviour<RectTransform>()->GetScreenRect().Center();
    }
    static bool Alive(int level) { return LevelButton::all.at(level)->Object().IsActiveSelf(); }
    UIScrollView& View() {
        return *UIServer::main->GetPanel("LevelList")
                    ->Object()
                    .FindByPath("Body/List")
                    ->GetBehaviour<UIScrollView>();
    }

    GameBoard game;
};

TEST_F(LevelMapContent, TheLevelsWindUpFromTheStartMarkerInFileOrder) {
    Build(12, 0);
    const SceneObject& holder = *LevelButton::all.at(1)->Object().GetParent();
    EXPECT_EQ(holder.GetChild(0).GetName(), "Start");
    EXPECT_EQ(holder.GetChild(0).GetBehaviour<LevelButton>(), nullptr) << "place 0 is no level";
    bool left = false, right = false;
    for (int n = 1; n <= 12; ++n) {
        if (n > 1) {
            EXPECT_GT(Middle(n).y, Middle(n - 1).y) << n << " stands above " << n - 1;
        }
        left = left || Middle(n).x < 540 - 100;
        right = right || Middle(n).x > 540 + 100;
    }
    EXPECT_TRUE(left && right) << "the road swings to both sides";
}

TEST_F(LevelMapContent, TheLevelToPlayNextComesToTheMiddleOfTheScreenWithItsRing) {
    Build(40, 19);
    // Give or take the small push upwards the map is given as it comes there.
    EXPECT_NEAR(Middle(20).y, 960, 10);
    EXPECT_TRUE(LevelButton::all.at(20)->Object().FindChild("Ring")->IsActiveSelf());
    EXPECT_FALSE(LevelButton::all.at(19)->Object().FindChild("Ring")->IsActiveSelf());
}

TEST_F(LevelMapContent, OnAMapOfTwoHundredLevelsOnlyTheDiscsNearTheScreenStayAlive) {
    Build(200, 99);
    Input& input = game.engine.GetEngine().GetInput();
    // Alive exactly when within the margin of the screen; returns how many are.
    const auto expectOnlyNearAlive = [&](const char* when) {
        int alive = 0;
        const float height = input.GetScreenSize().y;
        for (int n = 1; n <= 200; ++n) {
            const float y = Middle(n).y;
            EXPECT_EQ(Alive(n), y >= -400 && y < height + 400) << when << ": " << n << " at " << y;
            alive += Alive(n);
        }
        return alive;
    };
    EXPECT_TRUE(Alive(100));
    EXPECT_LE(expectOnlyNearAlive("shown"), 12);

    // A window made taller or turned on its side shows other discs without any scrolling.
    input.SetScreenSize(1080, 2600);
    game.engine.StepFrame();
    expectOnlyNearAlive("taller");
    input.SetScreenSize(1920, 1080);
    game.engine.StepFrame();
    expectOnlyNearAlive("landscape");
    input.SetScreenSize(1080, 1920);
    game.engine.StepFrame();

    // A fling towards the top: the discs ahead come alive, the ones left behind go to sleep.
    View().velocity = {0, -20000};
    game.engine.StepFrames(120);
    EXPECT_FALSE(Alive(100));
    EXPECT_LE(expectOnlyNearAlive("flung"), 12);
}

}  // namespace
}  // namespace chipfall
