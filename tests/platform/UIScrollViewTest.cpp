/*
 * Drives a vertical scroll view by scripted gestures, by an input hook and by direct writes, and
 * checks where the content ends up and what listeners hear. The constructor builds the view, its
 * content and the listener; a test then queues gestures on the script, and Play() steps frames
 * until they are done. Y() falls from 0 to -range while the normalised positions in heard rise
 * from 0 to 1. Coasting and springing back need further frames after Play().
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "backends/headless/HeadlessEngine.h"
#include "backends/headless/ScriptedInput.h"
#include "platform/RectTransform.h"
#include "platform/SceneObject.h"
#include "platform/UIButton.h"
#include "platform/UIImage.h"
#include "platform/UIScrollView.h"

namespace chipfall {
namespace {

using Movement = UIScrollView::MovementType;

// A full-screen view over a content 4000 units high on the 1080 × 1920 screen, its bottom on
// the screen's bottom: it scrolls from 0 (the bottom shown) down to -2080 (the top shown).
class Scrolling : public ::testing::Test {
protected:
    static constexpr float range = 4000 - 1920;

    Scrolling() {
        SceneObject& viewObject = scene.CreateObject("Map");
        viewObject.AddBehaviour<RectTransform>().Stretch();
        view = &viewObject.AddBehaviour<UIScrollView>();
        content = &scene.CreateObject("Content", &viewObject).AddBehaviour<RectTransform>();
        // Both anchors sit on the view's bottom edge and the pivot on the content's, so an offset
        // of 0 puts the two bottoms together; the width follows the view and 4000 is the height.
        content->anchorMin = {0, 0};
        content->anchorMax = {1, 0};
        content->pivot = {0.5f, 0};
        content->sizeDelta = {0, 4000};
        view->onValueChanged.push_back([this](Vector2 at) { heard.push_back(at.y); });
        // One frame settles the view before a test starts. It must not reach the listener, as a
        // later test expects exactly one entry after its own change.
        engine.StepFrame();
    }

    float Y() const { return content->anchoredPosition.y; }
    void Play() {
        while (!script->IsDone()) engine.StepFrame();
    }

    HeadlessEngine engine;
    Scene& scene = engine.GetScene();
    // Optional so that the wheel test can drop the script and feed the input itself; declared
    // after the engine, it is destroyed before it.
    std::optional<ScriptedInput> script{std::in_place, engine.GetEngine()};
    UIScrollView* view = nullptr;
    RectTransform* content = nullptr;
    std::vector<float> heard;
};

TEST_F(Scrolling, ADragMovesTheContentWithThePointerFromWhereTheDragWasRecognised) {
    view->inertia = false;
    // 10 frames of 50 pixels: the first step goes past the threshold and starts the drag there.
    script->Press({540, 1500}).DragTo({540, 1000}, 10).Wait(3).Release();
    Play();
    // Nine of the ten steps count, as the first only starts the drag: 9 × 50 = 450, downwards.
    EXPECT_FLOAT_EQ(Y(), -450);
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.size(), 9u) << "once per frame the content moved";
    EXPECT_FLOAT_EQ(heard.back(), 450 / range);
    EXPECT_FLOAT_EQ(view->GetNormalizedPosition().y, 450 / range);
}

TEST_F(Scrolling, AFlingCoastsOnSlowingDownUntilItStopsEvenWhileTheGameIsPaused) {
    engine.GetEngine().GetTime().SetTimeScale(0);
    script->Press({540, 1500}).DragTo({540, 1100}, 4).Release();
    Play();
    const float released = Y();
    ASSERT_LT(view->velocity.y, -1000) << "a quick flick";
    float previousStep = 1e9f;
    int frames = 0;
    // The frame limit, ten seconds' worth, keeps a view that never comes to rest from hanging the
    // test.
    while (view->velocity.y != 0 && frames < 600) {
        const float before = Y();
        engine.StepFrame();
        const float step = before - Y();
        EXPECT_GE(step, 0) << "never back";
        EXPECT_LE(step, previousStep + 1e-3f) << "never faster";
        previousStep = step;
        ++frames;
    }
    EXPECT_LT(frames, 600) << "it comes to rest";
    EXPECT_LT(Y(), released - 200) << "it went on well after the release";
    EXPECT_FLOAT_EQ(heard.back(), -Y() / range) << "listeners heard the coasting";
}

TEST_F(Scrolling, AFingerOnATouchScreenDragsAndFlingsAsTheMouseDoes) {
    engine.GetEngine().GetInput().SetTouchScreen(true);
    script->Press({540, 1500}, ScriptedInput::Pointer::Touch).DragTo({540, 1000}, 10).Wait(3);
    Play();
    EXPECT_FLOAT_EQ(Y(), -450) << "held: the content follows the finger from where the drag began";
    script->Release();
    Play();

    // Placed afresh so that the fling starts with 1080 units left before the far end.
    content->anchoredPosition = {0, -1000};
    script->Press({540, 1500}, ScriptedInput::Pointer::Touch).DragTo({540, 1100}, 4).Release();
    Play();
    const float released = Y();
    EXPECT_LT(view->velocity.y, -1000) << "a quick flick";
    engine.StepFrames(300);
    EXPECT_EQ(view->velocity.y, 0) << "it comes to rest";
    EXPECT_LT(Y(), released - 200) << "after coasting well past the release";
}

TEST_F(Scrolling, AtTheEndsElasticSpringsBackAndClampedStopsDead) {
    struct Case {
        Movement movement;
        bool beyondWhileHeld;
    };
    for (Case c : {Case{Movement::Elastic, true}, Case{Movement::Clamped, false}}) {
        // Each round starts at the bottom and at rest, so nothing carries over from the elastic
        // one to the clamped one.
        content->anchoredPosition = {};
        view->velocity = {};
        view->movementType = c.movement;
        // Pulling the bottom of the map up, past its end.
        script->Press({540, 500}).DragTo({540, 900}, 4).Wait(2);
        Play();
        if (c.beyondWhileHeld) {
            EXPECT_GT(Y(), 0);
            // Three of the four 100-pixel steps count once the drag has begun, so an undamped pull
            // would reach 300.
            EXPECT_LT(Y(), 300) << "the pull is damped: less than the pointer moved";
        } else {
            EXPECT_EQ(Y(), 0);
        }
        script->Release();
        Play();
        engine.StepFrames(60);
        EXPECT_NEAR(Y(), 0, 1e-3f) << "back at the end a second after the release";
        EXPECT_EQ(view->velocity.y, 0);
    }

    // A fling towards the far end stops exactly there when clamped.
    content->anchoredPosition = {0, -range + 100};
    // The view is still clamped from the last round. The one step that counts is 200 pixels with
    // 100 left to go, so the drag alone reaches the end, and the frames after it must not carry
    // the content further.
    script->Press({540, 1500}).DragTo({540, 1100}, 2).Release();
    Play();
    engine.StepFrames(120);
    EXPECT_FLOAT_EQ(Y(), -range);
}

TEST_F(Scrolling, AButtonInTheContentClicksOnATapAndADragOnItScrollsInstead) {
    view->inertia = false;
    SceneObject& level = scene.CreateObject("Level7", &content->Object());
    RectTransform& rect = level.AddBehaviour<RectTransform>();
    rect.SetAnchors({0.5f, 0});
    // With the content at 0 this puts the button under the tap at y = 1000.
    rect.anchoredPosition = {0, 1000};
    rect.sizeDelta = {200, 200};
    level.AddBehaviour<UIImage>();
    UIButton& button = level.AddBehaviour<UIButton>();
    int clicks = 0;
    button.onClick = [&clicks] { ++clicks; };

    script->Press({540, 1000}).Release();
    Play();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Y(), 0);

    for (bool interactable : {true, false}) {
        button.interactable = interactable;
        const float before = Y();
        script->Press({540, 1000}).DragTo({540, 800}, 4).Release();
        Play();
        engine.StepFrame();
        EXPECT_EQ(clicks, 1) << "no click after a drag";
        // Four steps of 50, the first of which starts the drag, leave 150. The move is measured
        // from before, as the content is not put back between rounds.
        EXPECT_FLOAT_EQ(Y(), before - 150) << (interactable ? "scrolls" : "a locked level scrolls too");
        EXPECT_FALSE(button.IsPressed());
    }
}

TEST_F(Scrolling, TheWheelTurnsTheViewUnderTheMouseAndNeverPastAnEnd) {
    script.reset();
    Vector2 turn;
    engine.GetEngine().GetHooks().readInput = [&] {
        Input& input = engine.GetEngine().GetInput();
        input.SetMousePosition({540, 960});
        input.AddMouseScroll(turn);
        // Cleared once it is handed over, so a turn counts for one frame only.
        turn = {};
    };
    turn = {0, 2};  // away from the player: the content comes down, showing what lies above
    engine.StepFrame();
    EXPECT_FLOAT_EQ(Y(), -2 * view->scrollSensitivity);
    turn = {0, -5};
    engine.StepFrame();
    // After two turns one way, five back would end three turns past the bottom; the view stops at
    // 0.
    EXPECT_FLOAT_EQ(Y(), 0) << "held at the bottom end";
}

TEST_F(Scrolling, ContentMovedByCodeIsHeardOnceAndANormalisedPositionPlacesIt) {
    view->SetNormalizedPosition({0, 0.5f});
    EXPECT_FLOAT_EQ(Y(), -range / 2);
    // Position 0.5 puts the content at -1040 and this makes it -1050; the listener gets only the
    // final 1050 / 2080, once the frame is stepped.
    content->anchoredPosition.y -= 10;  // moved again in the same frame
    engine.StepFrame();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_FLOAT_EQ(heard[0], (range / 2 + 10) / range);
    engine.StepFrame();
    EXPECT_EQ(heard.size(), 1u) << "nothing moved";
}

}  // namespace
}  // namespace chipfall
