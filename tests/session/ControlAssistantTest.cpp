/*
 * Plays scripted mouse and touch gestures on a small board and checks which presses and drags
 * ControlAssistant turns into chip swaps. The fixture starts and frames the board, converts cells
 * to screen pixels and steps the engine until the script and the swap it started are over. A test
 * queues gestures on the script, which play out as frames are stepped, and then reads the
 * session's event counter, the animator's swap flag or the assistant's pressed chip. The assistant
 * is reached through the static ControlAssistant::main, so the test that creates a second one
 * builds its own board instead of sharing the fixture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "backends/headless/ScriptedInput.h"
#include "platform/Camera.h"
#include "platform/RectTransform.h"
#include "platform/SceneObject.h"
#include "platform/UIButton.h"
#include "session/ControlAssistant.h"
#include "session/SwapBoard.h"

namespace chipfall {
namespace {

using testing::SwapBoard;
using Pointer = ScriptedInput::Pointer;

// No line of three anywhere, and none made by any swap of the middle chip.
constexpr const char* threeByThree = R"(
    1 2 3
    4 5 6
    1 2 3
)";

// A 3 × 3 board in view of the game's camera, framed by the field camera as a level start does,
// and the scripted pointer that plays on it.
class ControlTest : public ::testing::Test {
protected:
    // ASSERT macros return from the function and cannot be used in a constructor, so a board that
    // fails to be framed is reported here while the test body still runs.
    ControlTest() {
        game.Start(threeByThree);
        EXPECT_TRUE(game.FrameBoard());
    }

    // Whole pixels, so that drags from there are exact: a diagonal stays on the diagonal.
    Vector2 ScreenOf(int x, int y) {
        // Rounding shifts the point by at most half a pixel on each axis. With a fractional start,
        // adding 200 to both coordinates could round differently on each, and the 45 degree cases
        // need both components exactly equal.
        const Vector3 p = ControlAssistant::main->controlCamera->WorldToScreenPoint(game.CellAt(x, y));
        return {std::round(p.x), std::round(p.y)};
    }
    // The cells whose chips are off their cells, as "x,y" in board order.
    std::string Moving() {
        std::string moving;
        // The column is the outer loop, so a swap of (1, 1) with its left neighbour reads "0,1 1,1
        // " and one with the chip below reads "1,0 1,1 ". Each entry ends in a space, which
        // expected strings must include.
        for (int x = 0; x < 3; ++x) {
            for (int y = 0; y < 3; ++y) {
                Chip* chip = game.Board().GetSlot(x, y)->GetChip();
                // An exact comparison: a resting chip sits precisely on its cell, and the
                // slightest offset counts as moving. Empty cells are skipped.
                if (chip && chip->Object().GetPosition() != game.CellAt(x, y))
                    moving += std::to_string(x) + "," + std::to_string(y) + " ";
            }
        }
        return moving;
    }
    // Steps the script out, then until any swap it started has ended.
    void Play() {
        while (!script.IsDone()) game.engine.StepFrame();
        // A swap goes on after the pointer is released, so the script's end alone is too early to
        // read the counters or begin the next gesture.
        game.FramesUntilSwapEnds();
    }

    SwapBoard game;
    // Declared after the board because its initializer needs the board's engine, and destroyed
    // before it for the same reason.
    ScriptedInput script{game.engine.GetEngine()};
};

TEST_F(ControlTest, ADragSwapsThePressedChipTowardsItsDirectionAndDiagonalsTakeTheFirstSide) {
    struct Case {
        const char* what;
        Vector2 drag;
        Pointer pointer;
        const char* moving;  // the pressed chip (1, 1) and its partner, mid-swap
    };
    // The 20 pixels of sideways drift in the right and left cases show that the longer axis
    // decides. With equal components the vertical side wins: (200, 200) moves (1, 1) with (1, 2),
    // not with (2, 1).
    const Case cases[] = {
        {"up", {0, 300}, Pointer::Mouse, "1,1 1,2 "},
        {"down", {0, -300}, Pointer::Touch, "1,0 1,1 "},
        {"right", {300, 20}, Pointer::Mouse, "1,1 2,1 "},
        {"left", {-300, -20}, Pointer::Touch, "0,1 1,1 "},
        {"45 degrees up and right: Top before Right", {200, 200}, Pointer::Mouse, "1,1 1,2 "},
        {"45 degrees down and right: Bottom before Right", {200, -200}, Pointer::Touch, "1,0 1,1 "},
        {"45 degrees up and left: Top before Left", {-200, 200}, Pointer::Mouse, "1,1 1,2 "},
    };
    for (const Case& c : cases) {
        // The assistant reads one kind of pointer at a time, so the flag has to match the case's
        // pointer before the gesture plays.
        ControlAssistant::main->isMobilePlatform = c.pointer == Pointer::Touch;
        const int events = game.Session().eventCount;
        const Vector2 from = ScreenOf(1, 1);
        script.Swipe(from, from + c.drag, 4, c.pointer);
        while (!game.Animator().swaping && !script.IsDone()) game.engine.StepFrame();
        // The loop above also stops when the script runs out, and without a swap in progress the
        // positions checked next would mean nothing.
        ASSERT_TRUE(game.Animator().swaping) << c.what;
        // Moving() is empty before the chips leave their cells and again once they have arrived,
        // so it is read a few frames into the swap.
        game.engine.StepFrames(3);
        EXPECT_EQ(Moving(), c.moving) << c.what;
        // The drag may still be going on when the swap starts; playing out the rest shows that its
        // remaining steps add no second swap.
        Play();
        EXPECT_EQ(game.Session().eventCount, events + 1) << c.what << ": exactly one swap";
    }
}

// The bound is exclusive: a drag of exactly 96 pixels does nothing and one of 97 swaps. The long
// hold after the drag shows that time does not make up for distance.
TEST_F(ControlTest, ADragUpToFivePercentOfTheScreenHeightDoesNothingHoweverLongItIsHeld) {
    struct Case {
        float distance;
        bool swaps;
    };
    // 5 % of 1920 pixels is 96.
    for (Case c : {Case{60, false}, Case{96, false}, Case{97, true}}) {
        const int events = game.Session().eventCount;
        const Vector2 from = ScreenOf(1, 1);
        script.Press(from).DragTo(from + Vector2{c.distance, 0}, 5).Wait(120).Release();
        // Collected over the frames, because the swap flag can have dropped again long before the
        // held pointer is released.
        bool swapped = false;
        while (!script.IsDone()) {
            game.engine.StepFrame();
            swapped = swapped || game.Animator().swaping;
        }
        game.FramesUntilSwapEnds();
        EXPECT_EQ(swapped, c.swaps) << c.distance << " pixels";
        EXPECT_EQ(game.Session().eventCount, events + (c.swaps ? 1 : 0)) << c.distance << " pixels";
    }
}

// The path turns up by 200 pixels, right by 400 and down by 500. Each leg is longer than the drag
// limit, so a press that stayed armed after its first swap would make another.
TEST_F(ControlTest, OnePressMakesOneSwapHoweverFarTheDragGoesOn) {
    const int events = game.Session().eventCount;
    const Vector2 from = ScreenOf(0, 0);
    script.Press(from)
        .DragTo(from + Vector2{0, 200}, 2)
        .Wait(40)
        .DragTo(from + Vector2{400, 200}, 3)
        .Wait(40);
    script.DragTo(from + Vector2{400, -300}, 3).Release();
    Play();
    EXPECT_EQ(game.Session().eventCount, events + 1);
}

TEST_F(ControlTest, APressBesideTheBoardSelectsNothingAndForgetsAnEarlierPress) {
    const int events = game.Session().eventCount;
    const Vector2 chip = ScreenOf(1, 1);
    const Vector2 beside{20, 20};
    // A press on the chip that is let go at once, then a press and a long drag beside the board.
    script.Press(chip).Release().Wait(2).Swipe(beside, beside + Vector2{0, 500}, 4);
    Play();
    EXPECT_EQ(game.Session().eventCount, events);
    // The earlier chip has to be forgotten, not just ignored: the 500 pixel drag that follows
    // would be long enough to swap it.
    EXPECT_FALSE(ControlAssistant::main->pressedChip);
    EXPECT_FALSE(ControlAssistant::main->hit);
}

TEST_F(ControlTest, NothingIsReadWhilePausedOrSwitchedOff) {
    const int events = game.Session().eventCount;
    const Vector2 from = ScreenOf(1, 1);
    // Frames go on stepping at time scale 0, so the script plays to its end during the pause.
    game.engine.GetEngine().GetTime().SetTimeScale(0);
    script.Swipe(from, from + Vector2{0, 300}, 3);
    Play();
    // Time runs again before the assistant is switched off, so the second swipe tests the enabled
    // flag alone.
    game.engine.GetEngine().GetTime().SetTimeScale(1);
    ControlAssistant::main->SetEnabled(false);
    script.Swipe(from, from + Vector2{0, 300}, 3);
    Play();
    EXPECT_EQ(game.Session().eventCount, events);
    ControlAssistant::main->SetEnabled(true);
    script.Swipe(from, from + Vector2{0, 300}, 3);
    Play();
    // Three equal swipes give one event, which also shows that the gestures made while paused or
    // switched off were dropped rather than kept for later.
    EXPECT_EQ(game.Session().eventCount, events + 1) << "reading resumes";
}

TEST_F(ControlTest, GetChipFromTouchFindsTheChipUnderThePointerWhateverTheButtons) {
    ControlAssistant& control = *ControlAssistant::main;
    Input& input = game.engine.GetEngine().GetInput();
    input.SetMousePosition(ScreenOf(2, 0));
    EXPECT_EQ(control.GetChipFromTouch(), &game.ChipAt(2, 0));
    input.SetMousePosition({5, 5});
    EXPECT_EQ(control.GetChipFromTouch(), nullptr);

    control.isMobilePlatform = true;
    // The same mouse position found a chip a moment ago; on a touch device it is ignored.
    input.SetMousePosition(ScreenOf(2, 0));
    EXPECT_EQ(control.GetChipFromTouch(), nullptr) << "no touch on a touch device";
    script.Press(ScreenOf(0, 2), Pointer::Touch);
    // The scripted touch reaches the input when the frame is stepped, not when it is queued.
    game.engine.StepFrame();
    EXPECT_EQ(control.GetChipFromTouch(), &game.ChipAt(0, 2));
}

TEST_F(ControlTest, APressFindsTheChipOfACellNotDebrisFlyingOverIt) {
    ControlAssistant& control = *ControlAssistant::main;
    Chip& under = game.ChipAt(1, 1);
    // A crushed chip, off its cell and flying on the front layer, and a bomb gone off, lingering
    // until its bump has played, both held right over the chip of (1, 1).
    Ref<Chip> debris = &game.ChipAt(1, 2);
    debris->DestroyChip();
    // The crushed chip must have left its slot while its object still exists. The reference is
    // tested first, so a destroyed chip fails the wait instead of being read.
    ASSERT_TRUE(game.engine.StepUntil([&] { return debris && !debris->parentSlot; }, 30));
    Chip& bomb = *game.Board().AddPowerup(2, 2, Powerup::SimpleBomb);
    game.Session().EventCounter();
    bomb.DestroyChip();
    auto holdOver = [&] {
        debris->Object().SetPosition(game.CellAt(1, 1));
        bomb.Object().SetPosition(game.CellAt(1, 1));
    };
    holdOver();
    game.engine.GetEngine().GetInput().SetMousePosition(ScreenOf(1, 1));
    EXPECT_EQ(control.GetChipFromTouch(), &under);

    script.Press(ScreenOf(1, 1));
    // Repeated right before the step, so both are over the chip when the press is read.
    holdOver();
    game.engine.StepFrame();
    EXPECT_EQ(control.pressedChip.Get(), &under);
}

TEST_F(ControlTest, APressThatBeganOnAWidgetIsNeverASwapOfTheChipsBehindIt) {
    // A button over the middle chip, as a pause button over the board's corner would be.
    SceneObject& object = game.GetScene().CreateObject("Pause");
    RectTransform& rect = object.AddBehaviour<RectTransform>();
    // With the anchors at the lower left corner and the pivot in the middle, the anchored position
    // is the button's centre in screen pixels, so ScreenOf can be used as it is.
    rect.SetAnchors({0, 0});
    rect.pivot = {0.5f, 0.5f};
    rect.anchoredPosition = ScreenOf(1, 1);
    // The button reaches 60 pixels to each side of its centre, so the drags of 300 pixels end well
    // outside it.
    rect.sizeDelta = {120, 120};
    UIButton& button = object.AddBehaviour<UIButton>();
    int clicks = 0;
    button.onClick = [&clicks] { ++clicks; };

    struct Case {
        const char* what;
        bool interactable;
        bool shown;
        Vector2 drag;
        int clicks;
        bool swaps;
    };
    const Case cases[] = {
        {"a tap clicks", true, true, {0, 0}, 1, false},
        {"a drag off the button neither clicks nor swaps", true, true, {300, 0}, 0, false},
        {"a disabled button swallows the drag", false, true, {300, 0}, 0, false},
        {"with the button hidden the drag swaps", true, false, {300, 0}, 0, true},
    };
    for (const Case& c : cases) {
        clicks = 0;
        button.interactable = c.interactable;
        object.SetActive(c.shown);
        const Vector2 from = ScreenOf(1, 1);
        script.Press(from).DragTo(from + c.drag, 4).Release();
        bool swapped = false;
        while (!script.IsDone()) {
            game.engine.StepFrame();
            swapped = swapped || game.Animator().swaping;
        }
        game.FramesUntilSwapEnds();
        EXPECT_EQ(clicks, c.clicks) << c.what;
        EXPECT_EQ(swapped, c.swaps) << c.what;
        // This holds after the swapping case as well: no press outlives its gesture.
        EXPECT_FALSE(ControlAssistant::main->pressedChip) << c.what;
    }
}

TEST(ControlAssistant, DecidesBetweenTouchAndMouseWhenCreated) {
    SwapBoard game;
    EXPECT_FALSE(ControlAssistant::main->isMobilePlatform) << "headless runs have a mouse";
    Input& input = game.engine.GetEngine().GetInput();
    input.SetTouchScreen(true);
    EXPECT_FALSE(ControlAssistant::main->isMobilePlatform);
    // The pointer kind is chosen once, when the behaviour is added. The first assistant keeps the
    // mouse although the touch screen is on by now; the new one starts with touch and takes over
    // main.
    ControlAssistant& phone = game.GetScene().CreateObject("Phone").AddBehaviour<ControlAssistant>();
    EXPECT_TRUE(phone.isMobilePlatform);
    EXPECT_EQ(ControlAssistant::main, &phone);
    input.SetTouchScreen(false);
    EXPECT_TRUE(phone.isMobilePlatform);
}

}  // namespace
}  // namespace chipfall
