/*
 * Feeds mouse and touch events into a frame and checks the state the frame leaves behind. One
 * fixture installs its own readInput hook, which the engine calls while stepping, and each Frame
 * call hands that hook the events of one frame. The other fixture lets a ScriptedInput own the
 * hook and play a queue of pointer events frame by frame. In both, events must arrive during
 * StepFrame and are read after it, because edges such as down, up, Began and Ended last for a
 * single frame.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <vector>

#include "backends/headless/HeadlessEngine.h"
#include "backends/headless/ScriptedInput.h"
#include "platform/Input.h"

namespace chipfall {
namespace {

// Steps an engine frame by frame, each frame feeding the input what the test says, and reads
// the input as the frame's behaviours saw it.
class InputFrames : public ::testing::Test {
protected:
    InputFrames() {
        // The hook captures this and looks at feed each time it runs, so it is installed once and
        // a test only swaps feed.
        engine.GetEngine().GetHooks().readInput = [this] {
            // A frame without events leaves feed empty, and calling an empty std::function would
            // throw std::bad_function_call.
            if (feed) feed(In());
        };
    }

    Input& In() { return engine.GetEngine().GetInput(); }
    // Runs one frame with f as its events. Called without an argument it gives a frame in which
    // nothing new happens, which is how the tests let edges expire.
    void Frame(std::function<void(Input&)> f = {}) {
        feed = std::move(f);
        engine.StepFrame();
        // Cleared so that a later step cannot replay these events.
        feed = {};
    }

    HeadlessEngine engine;
    std::function<void(Input&)> feed;
};

// The member order matters: LeftOf fills the struct by position as down, held, up.
struct Buttons {
    bool down;
    bool held;
    bool up;
};

Buttons LeftOf(const Input& input) {
    return {input.GetMouseButtonDown(0), input.GetMouseButton(0), input.GetMouseButtonUp(0)};
}

TEST_F(InputFrames, StartsAsTheVirtualPortraitScreenWithNothingPressed) {
    Frame();
    EXPECT_EQ(In().GetScreenWidth(), 1080);
    EXPECT_EQ(In().GetScreenHeight(), 1920);
    EXPECT_FALSE(In().IsTouchScreen());
    EXPECT_EQ(In().GetTouchCount(), 0);
    EXPECT_FALSE(In().GetMouseButton(0));
    // With no touches even index 0 is outside the range, so callers must check the count first.
    EXPECT_THROW(In().GetTouch(0), std::out_of_range);
    // A zero dimension is refused before anything changes, so the width below is still 1080.
    EXPECT_THROW(In().SetScreenSize(0, 100), std::invalid_argument);
    EXPECT_EQ(In().GetScreenWidth(), 1080);
}

// The steps build on each other: every frame starts from the button state the previous one left,
// so they cannot be reordered or run alone.
TEST_F(InputFrames, MouseEdgesLastOneFrameAndTheButtonStaysHeldBetween) {
    struct Step {
        const char* what;
        std::function<void(Input&)> feed;
        bool down, held, up;
    };
    const std::vector<Step> steps = {
        {"press", [](Input& in) { in.SetMouseButton(0, true); }, true, true, false},
        {"hold", {}, false, true, false},
        {"pressing again while held changes nothing", [](Input& in) { in.SetMouseButton(0, true); }, false,
         true, false},
        {"release", [](Input& in) { in.SetMouseButton(0, false); }, false, false, true},
        {"after", {}, false, false, false},
        {"press and release in one frame",
         [](Input& in) {
             // Both edges survive when a press and its release share a frame: down and up are true
             // while held, the state at the end, is false. A reader that looks only at held would
             // miss such a tap.
             in.SetMouseButton(0, true);
             in.SetMouseButton(0, false);
         },
         true, false, true},
        {"after the tap", {}, false, false, false},
    };
    for (const Step& step : steps) {
        // An empty step.feed is passed on as a frame without events.
        Frame(step.feed);
        const Buttons left = LeftOf(In());
        EXPECT_EQ(left.down, step.down) << step.what;
        EXPECT_EQ(left.held, step.held) << step.what;
        EXPECT_EQ(left.up, step.up) << step.what;
    }
}

TEST_F(InputFrames, MouseButtonsAreSeparateAndUnknownButtonsAreIgnored) {
    Frame([](Input& in) {
        in.SetMouseButton(1, true);
        // Buttons 7 and -1 are dropped without an exception, and reading them gives false, so an
        // unusual device button cannot disturb the known ones.
        in.SetMouseButton(7, true);
        in.SetMouseButton(-1, true);
        in.SetMousePosition({12, 34});
    });
    EXPECT_TRUE(In().GetMouseButton(1));
    EXPECT_FALSE(In().GetMouseButton(0));
    EXPECT_FALSE(In().GetMouseButton(7));
    EXPECT_FALSE(In().GetMouseButtonDown(-1));
    EXPECT_EQ(In().GetMousePosition(), (Vector2{12, 34}));
}

TEST_F(InputFrames, ATouchBeginsStaysMovesEndsAndIsThenGone) {
    // The finger id and the touch index are different things: finger 7 is found at index 0 because
    // it is the only touch.
    Frame([](Input& in) { in.TouchDown(7, {10, 20}); });
    ASSERT_EQ(In().GetTouchCount(), 1);
    EXPECT_EQ(In().GetTouch(0).fingerId, 7);
    EXPECT_EQ(In().GetTouch(0).phase, TouchPhase::Began);
    // Began lasts one frame; a finger that then sends nothing becomes Stationary without any
    // event.
    Frame();
    EXPECT_EQ(In().GetTouch(0).phase, TouchPhase::Stationary);
    Frame([](Input& in) { in.TouchMove(7, {10, 20}); });
    EXPECT_EQ(In().GetTouch(0).phase, TouchPhase::Stationary) << "a move to the same place is no move";
    Frame([](Input& in) { in.TouchMove(7, {15, 40}); });
    EXPECT_EQ(In().GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(In().GetTouch(0).position, (Vector2{15, 40}));
    // The release carries its own position, (16, 41), which replaces the last moved one. The touch
    // stays listed for this frame so that readers can see it end.
    Frame([](Input& in) { in.TouchUp(7, {16, 41}); });
    ASSERT_EQ(In().GetTouchCount(), 1);
    EXPECT_EQ(In().GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(In().GetTouch(0).position, (Vector2{16, 41}));
    Frame();
    EXPECT_EQ(In().GetTouchCount(), 0);
}

// A touch has one phase per frame, so a tap that starts and ends within a frame is spread over
// two: Began first, already at the last position (7, 7), then Ended, and gone in the third frame.
// The mouse differs here, since it shows both edges at once.
TEST_F(InputFrames, ATapWithinOneFrameIsSeenBeganThenEnded) {
    Frame([](Input& in) {
        in.TouchDown(1, {5, 5});
        in.TouchMove(1, {6, 6});
        in.TouchUp(1, {7, 7});
    });
    ASSERT_EQ(In().GetTouchCount(), 1);
    EXPECT_EQ(In().GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(In().GetTouch(0).position, (Vector2{7, 7}));
    Frame();
    ASSERT_EQ(In().GetTouchCount(), 1);
    EXPECT_EQ(In().GetTouch(0).phase, TouchPhase::Ended);
    Frame();
    EXPECT_EQ(In().GetTouchCount(), 0);
}

// Touches keep the order in which their fingers went down. Finger 3 stays at index 0 while finger
// 4 joins at index 1, and only when 3 has gone does 4 move up to index 0.
TEST_F(InputFrames, TheOldestFingerIsTheFirstTouchAndACancelledOneGoesLikeAnEndedOne) {
    Frame([](Input& in) { in.TouchDown(3, {1, 1}); });
    Frame([](Input& in) {
        in.TouchDown(4, {2, 2});
        in.TouchDown(3, {9, 9});   // already down: a move
        in.TouchMove(99, {0, 0});  // unknown: ignored
    });
    ASSERT_EQ(In().GetTouchCount(), 2);
    EXPECT_EQ(In().GetTouch(0).fingerId, 3);
    EXPECT_EQ(In().GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(In().GetTouch(1).phase, TouchPhase::Began);
    // TouchCancel takes no position, so the touch keeps the (9, 9) that the repeated press gave
    // it.
    Frame([](Input& in) { in.TouchCancel(3); });
    EXPECT_EQ(In().GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_EQ(In().GetTouch(0).position, (Vector2{9, 9})) << "a cancel keeps the last position";
    Frame();
    ASSERT_EQ(In().GetTouchCount(), 1);
    EXPECT_EQ(In().GetTouch(0).fingerId, 4);
}

// The scripted source drives the same Input through the engine's hook.
class ScriptedInputTest : public ::testing::Test {
protected:
    Input& In() { return engine.GetEngine().GetInput(); }

    HeadlessEngine engine;
    // Declared after engine so that it is destroyed first: it gives the hook back on destruction
    // and needs the engine alive for that.
    ScriptedInput script{engine.GetEngine()};
};

// The script plays one event per frame: one wait, one press, three drags and one release make six
// frames, and the seventh shows that the up edge has passed.
TEST_F(ScriptedInputTest, AMouseSwipePressesDragsInEvenStepsAndReleases) {
    script.Wait(1).Swipe({100, 100}, {100, 400}, 3);
    engine.StepFrame();
    EXPECT_FALSE(In().GetMouseButton(0)) << "the wait comes first";
    engine.StepFrame();
    EXPECT_TRUE(In().GetMouseButtonDown(0));
    EXPECT_EQ(In().GetMousePosition(), (Vector2{100, 100}));
    // Three even steps over the 300 units from 100 to 400 are 100 each. The last step lands on the
    // target, so the release needs no movement.
    const float expected[] = {200, 300, 400};
    for (float y : expected) {
        engine.StepFrame();
        EXPECT_TRUE(In().GetMouseButton(0));
        EXPECT_FALSE(In().GetMouseButtonDown(0));
        EXPECT_FLOAT_EQ(In().GetMousePosition().y, y);
    }
    // The release is still queued here, so the script is not done until the next frame has played
    // it.
    EXPECT_FALSE(script.IsDone());
    engine.StepFrame();
    EXPECT_TRUE(In().GetMouseButtonUp(0));
    EXPECT_EQ(In().GetMousePosition(), (Vector2{100, 400}));
    EXPECT_TRUE(script.IsDone());
    engine.StepFrame();
    EXPECT_FALSE(In().GetMouseButtonUp(0));
}

TEST_F(ScriptedInputTest, ATouchScriptUsesANewFingerForEachPressAndHoldsBetweenEvents) {
    script.Press({50, 60}, ScriptedInput::Pointer::Touch);
    engine.StepFrame();
    ASSERT_EQ(In().GetTouchCount(), 1);
    EXPECT_EQ(In().GetTouch(0).phase, TouchPhase::Began);
    // Saved now because the touch will have left the list by the time the ids are compared.
    const int firstFinger = In().GetTouch(0).fingerId;
    engine.StepFrame();
    EXPECT_EQ(In().GetTouch(0).phase, TouchPhase::Stationary) << "a held finger with nothing queued";
    // Events can be added after the queue has run dry. They play in the next three frames: the
    // drag, the release, then the new press.
    script.DragTo({80, 60}, 1).Release().Press({1, 1}, ScriptedInput::Pointer::Touch);
    engine.StepFrame();
    EXPECT_EQ(In().GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(In().GetTouch(0).position, (Vector2{80, 60}));
    engine.StepFrame();
    EXPECT_EQ(In().GetTouch(0).phase, TouchPhase::Ended);
    // The ended finger leaves in the same frame as the new one begins, so the count is 1 and not
    // 2.
    engine.StepFrame();
    ASSERT_EQ(In().GetTouchCount(), 1);
    EXPECT_NE(In().GetTouch(0).fingerId, firstFinger);
    EXPECT_FALSE(In().GetMouseButton(0)) << "touch scripts leave the mouse alone";
}

// The order of events is checked while the script is being written, not when it plays: no frame is
// stepped here. Release and DragTo need a pointer that is down, and Press needs one that is up.
TEST_F(ScriptedInputTest, RefusesScriptsThatCannotHappenAndSetsTheScreen) {
    EXPECT_THROW(script.Release(), std::logic_error);
    EXPECT_THROW(script.DragTo({1, 1}, 2), std::logic_error);
    script.Press({0, 0});
    EXPECT_THROW(script.Press({0, 0}), std::logic_error);

    // A second engine is used because the fixture's script already holds the hook of the first.
    HeadlessEngine other;
    ScriptedInput landscape(other.GetEngine(), 1920, 1080);
    EXPECT_EQ(other.GetEngine().GetInput().GetScreenWidth(), 1920);
}

// The hook must not outlive the script, or the next frame would call into a destroyed object. The
// step at the end runs a frame with the hook empty.
TEST(ScriptedInput, GivesTheHookBackWhenItGoes) {
    HeadlessEngine engine;
    {
        ScriptedInput script(engine.GetEngine());
        EXPECT_TRUE(static_cast<bool>(engine.GetEngine().GetHooks().readInput));
    }
    EXPECT_FALSE(static_cast<bool>(engine.GetEngine().GetHooks().readInput));
    engine.StepFrame();
}

}  // namespace
}  // namespace chipfall
