/*
 * Checks how level buttons enter and leave the static registry LevelButton::all, and how a tap on
 * one leads through the popup into a running session. AddLevelButtons makes the map's buttons from
 * the profiles, and each button takes its number from its place in the holder. A tap on a button
 * sets LevelProfile::main, and the start button then builds the board from it. The walk alternates
 * taps with SettlePages, because taps are dropped while CPanel::uiAnimation is above zero.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "content/LevelButtons.h"
#include "platform/Camera.h"
#include "platform/SceneObject.h"
#include "platform/UIText.h"
#include "screens/CPanel.h"
#include "screens/FieldCamera.h"
#include "screens/LevelButton.h"
#include "screens/StarLevelButton.h"
#include "screens/UIServer.h"
#include "support/BoardText.h"
#include "support/GameBoard.h"

namespace chipfall {
namespace {

using testing::BoardText;
using testing::GameBoard;

// Three levels of different sizes; the second has a line of three ready to resolve.
std::vector<LevelProfile> ThreeLevels() {
    std::vector<LevelProfile> levels = {
        BoardText::ToProfile("1 2 3\n4 5 6\n1 2 3"),
        BoardText::ToProfile("1 1 1 2\n3 4 5 6\n2 3 4 5\n6 5 4 3"),
        BoardText::ToProfile("1 2\n3 4"),
    };
    for (LevelProfile& level : levels) level.chipCount = 6;
    return levels;
}

// Steps until no panel clip plays and no page waits; false past the cap.
bool SettlePages(GameBoard& game) {
    // A count of zero is not enough alone: a requested page may still be waiting for the clips to
    // end, and showing it can start new ones.
    return game.engine.StepUntil(
        [] { return CPanel::uiAnimation == 0 && UIServer::main->GetRequestedPage().empty(); }, 600);
}

TEST(LevelButton, EachLevelRegistersUnderItsPlaceAmongItsSiblingsBeforeTheMapIsShown) {
    GameBoard game;
    AddLevelButtons(game.game, ThreeLevels());
    ASSERT_EQ(LevelButton::all.size(), 3u);
    for (int number = 1; number <= 3; ++number) {
        LevelButton* button = LevelButton::all.at(number);
        EXPECT_EQ(button->GetNumber(), number);
        EXPECT_EQ(button->profile.level, number);
        EXPECT_EQ(button->Object().GetName(), std::to_string(number));
        ASSERT_TRUE(button->label) << "the button keeps the text that shows its number";
        EXPECT_EQ(button->label->text, std::to_string(number));
        EXPECT_FALSE(button->Object().IsActiveInHierarchy()) << "the map is not shown yet";
    }
    // Only the second profile is 4 wide, so this shows that the profiles kept their order.
    EXPECT_EQ(LevelButton::all.at(2)->profile.width, 4);
    // The start marker takes index 0, which is why a button's sibling index equals its level
    // number.
    EXPECT_EQ(LevelButton::all.at(1)->Object().GetParent()->GetChild(0).GetName(), "Start");
}

TEST(LevelButton, DestroyedButtonsLeaveTheRegistry) {
    {
        // The inner scope destroys the game before the last check, which reads the static registry
        // after the scene is gone.
        GameBoard game;
        AddLevelButtons(game.game, ThreeLevels());
        LevelButton::all.at(2)->Object().Destroy();
        game.engine.StepFrame();
        EXPECT_EQ(LevelButton::all.count(2), 0u);
        EXPECT_EQ(LevelButton::all.size(), 2u);
    }
    EXPECT_TRUE(LevelButton::all.empty()) << "the scene took its buttons with it";
}

TEST(LevelButton, TwoButtonsAtTheSamePlaceAreRefused) {
    GameBoard game;
    Scene& scene = game.GetScene();
    // Both holders have a marker at index 0 and a button at index 1, so both buttons claim number
    // 1. The registry spans holders, so the second claim throws.
    for (const char* holderName : {"MapA", "MapB"}) {
        SceneObject& holder = scene.CreateObject(holderName);
        scene.CreateObject("Start", &holder);
        SceneObject& button = scene.CreateObject("Level", &holder);
        if (std::string(holderName) == "MapA") {
            button.AddBehaviour<LevelButton>();
        } else {
            EXPECT_THROW(button.AddBehaviour<LevelButton>(), std::logic_error);
        }
    }
}

TEST(LevelStart, FromTheMapThroughThePopupIntoPlayWithTapsRefusedWhileClipsPlay) {
    GameBoard game;
    AddLevelButtons(game.game, ThreeLevels());
    LevelButton& second = *LevelButton::all.at(2);

    game.engine.StepFrame();
    EXPECT_EQ(UIServer::main->currentPage, "LevelList");
    ASSERT_GT(CPanel::uiAnimation, 0) << "the map fades in";
    second.OnClick();
    EXPECT_EQ(LevelProfile::main, nullptr) << "a tap during a clip does nothing";

    ASSERT_TRUE(SettlePages(game));
    second.OnClick();
    EXPECT_EQ(LevelProfile::main, &second.profile);
    EXPECT_EQ(UIServer::main->currentPage, "LevelSelectedPopup");
    ASSERT_GT(CPanel::uiAnimation, 0) << "the popup pops in";
    game.game.levelStart->OnClick();
    EXPECT_EQ(FieldAssistant::width(), 0) << "the start button waits for the popup";

    ASSERT_TRUE(SettlePages(game));
    game.game.levelStart->OnClick();
    // The size 4 by 4 belongs to the second profile; the others are 3 by 2 and 2 by 2.
    EXPECT_EQ(FieldAssistant::width(), 4);
    EXPECT_EQ(FieldAssistant::height(), 4);
    EXPECT_EQ(UIServer::main->currentPage, "Field");
    EXPECT_EQ(game.game.fieldCamera->GetGlideCount(), 1);
    EXPECT_EQ(game.engine.GetTime().GetTimeScale(), 1.0f);

    // The session runs: the ready line resolves while the camera glides in.
    ASSERT_TRUE(game.Settle(1.0));
    EXPECT_GT(game.Session().score, 0);
    EXPECT_EQ(game.game.fieldCamera->GetGlideCount(), 0);
    const Vector3 eye = game.game.camera->Object().GetPosition();
    const FieldFrame framed = game.game.fieldCamera->FrameBoard();
    EXPECT_NEAR(eye.x, framed.centre.x, 1e-5f);
    EXPECT_NEAR(eye.y, framed.centre.y, 1e-5f);
    EXPECT_EQ(eye.z, FieldCamera::fieldPosition.z);
}

}  // namespace
}  // namespace chipfall
