/*
 * Feeds SDL mouse and finger events to the engine and checks the input state the game would read.
 * The small builders make raw events; the fixture hands them to SdlInput::Handle, which queues
 * them, and they show up in the engine's Input as its frames are stepped, so expectations are read
 * after StepFrame. Mouse points and finger fractions are both expected as pixels counted from the
 * bottom left. The last test takes the longer way: it pushes a gesture into SDL's own queue and
 * runs SdlApp frames over a built board until the pressed chip has changed places with its
 * neighbour.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "SdlTestWindow.h"
#include "backends/headless/HeadlessEngine.h"
#include "backends/sdl/SdlApp.h"
#include "backends/sdl/SdlInput.h"
#include "board/Slot.h"
#include "chips/Chip.h"
#include "platform/Camera.h"
#include "platform/Input.h"
#include "platform/SceneObject.h"
#include "session/AnimationAssistant.h"
#include "session/ControlAssistant.h"
#include "support/GameBoard.h"

namespace chipfall {
namespace {

using testing::GameBoard;
using testing::SdlTestWindow;
using testing::UseDummyDrivers;

// The position is in window points from the top left. `which` 0 sets the event apart from the
// mouse copies SDL makes of fingers, which carry SDL_TOUCH_MOUSEID.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 window = 0) {
    SDL_Event event{};
    event.type = type;
    event.button.windowID = window;
    event.button.which = 0;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    event.button.x = x;
    event.button.y = y;
    return event;
}

// The left button is marked as held, so the motion reads as part of a drag.
SDL_Event MouseMotion(int x, int y, Uint32 window = 0) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.windowID = window;
    event.motion.which = 0;
    event.motion.state = SDL_BUTTON_LMASK;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

// Unlike the mouse's, a finger's position is a fraction of the window, 0 to 1 from the top left.
// The touch and finger ids are fixed, so a down, a motion and an up made here belong to one
// finger.
SDL_Event FingerEvent(Uint32 type, float x, float y, Uint32 window = 0) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.touchId = 1;
    event.tfinger.fingerId = 7;
    event.tfinger.x = x;
    event.tfinger.y = y;
    event.tfinger.pressure = 1;
    event.tfinger.windowID = window;
    return event;
}

// An SdlInput on a window of 270 × 480 points drawn with 540 × 960 pixels (a high-DPI screen).
class SdlInputHighDpi : public ::testing::Test {
protected:
    explicit SdlInputHighDpi(bool touchScreen = false)
        : input(engine.GetEngine(), {270, 480}, {540, 960}, touchScreen) {}

    const Input& In() { return engine.GetEngine().GetInput(); }

    // Declared before `input`, which is built from this engine.
    HeadlessEngine engine;
    SdlInput input;
};

TEST_F(SdlInputHighDpi, PointsAndFingersBecomeScreenPixelsFromTheBottomLeft) {
    EXPECT_EQ(In().GetScreenSize(), (Vector2{540, 960}));
    EXPECT_FALSE(In().IsTouchScreen());

    EXPECT_TRUE(input.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 20)));
    engine.StepFrame();
    EXPECT_TRUE(In().GetMouseButtonDown(0));
    // Two pixels to a point: x is 10 × 2 = 20, and y is flipped, 960 − 20 × 2 = 920.
    EXPECT_EQ(In().GetMousePosition(), (Vector2{20, 920}));

    EXPECT_TRUE(input.Handle(MouseButton(SDL_MOUSEBUTTONUP, 10, 20)));
    EXPECT_TRUE(input.Handle(FingerEvent(SDL_FINGERDOWN, 0.25f, 0.75f)));
    // The release and the finger's press were queued together and take a frame each, so it is
    // after the second step that the touch has just begun.
    engine.StepFrame();
    engine.StepFrame();
    ASSERT_EQ(In().GetTouchCount(), 1);
    EXPECT_EQ(In().GetTouch(0).phase, TouchPhase::Began);
    // 0.25 × 540 = 135 across, and 0.75 down from the top leaves 0.25 × 960 = 240 from the bottom.
    EXPECT_EQ(In().GetTouch(0).position, (Vector2{135, 240}));

    // Handle answers false for an event it has no use for, such as a key.
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    EXPECT_FALSE(input.Handle(key));
}

TEST_F(SdlInputHighDpi, AFlickQueuedAtOnceIsSeenAsPressThenDragThenRelease) {
    input.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 100));
    input.Handle(MouseMotion(110, 100));
    input.Handle(MouseMotion(150, 100));
    input.Handle(MouseButton(SDL_MOUSEBUTTONUP, 150, 100));

    // The first frame shows the press where it happened, at 100 × 2 = 200. The two motions share
    // the second frame, which shows the later one, 150 × 2 = 300. The release waits for the third,
    // or the game would miss the drag.
    engine.StepFrame();
    EXPECT_TRUE(In().GetMouseButtonDown(0));
    EXPECT_EQ(In().GetMousePosition(), (Vector2{200, 760}));
    engine.StepFrame();
    EXPECT_TRUE(In().GetMouseButton(0)) << "the drag is seen with the button still held";
    EXPECT_EQ(In().GetMousePosition(), (Vector2{300, 760}));
    engine.StepFrame();
    EXPECT_TRUE(In().GetMouseButtonUp(0));
    EXPECT_EQ(input.GetPendingCount(), 0u);
}

TEST_F(SdlInputHighDpi, OnAMouseDeviceAFingerAlsoDrivesTheMouse) {
    input.Handle(FingerEvent(SDL_FINGERDOWN, 0.5f, 0.5f));
    engine.StepFrame();
    ASSERT_EQ(In().GetTouchCount(), 1);
    EXPECT_TRUE(In().GetMouseButtonDown(0));
    EXPECT_EQ(In().GetMousePosition(), (Vector2{270, 480}));

    input.Handle(FingerEvent(SDL_FINGERMOTION, 0.75f, 0.5f));
    input.Handle(FingerEvent(SDL_FINGERUP, 0.75f, 0.5f));
    // The motion and the lift are split over two frames here as well: first the new place with the
    // button held, 0.75 × 540 = 405, then the release. The touch is still counted in the frame
    // where it ends.
    engine.StepFrame();
    EXPECT_EQ(In().GetMousePosition(), (Vector2{405, 480}));
    EXPECT_TRUE(In().GetMouseButton(0));
    engine.StepFrame();
    EXPECT_TRUE(In().GetMouseButtonUp(0));
    ASSERT_EQ(In().GetTouchCount(), 1);
    EXPECT_EQ(In().GetTouch(0).phase, TouchPhase::Ended);

    // SDL's own mouse copy of a finger would count the gesture twice.
    SDL_Event copy = MouseButton(SDL_MOUSEBUTTONDOWN, 5, 5);
    copy.button.which = SDL_TOUCH_MOUSEID;
    input.Handle(copy);
    engine.StepFrame();
    EXPECT_FALSE(In().GetMouseButtonDown(0));
}

class SdlInputTouchScreen : public SdlInputHighDpi {
protected:
    SdlInputTouchScreen() : SdlInputHighDpi(true) {}
};

// The mirror of the finger case: with one event to a frame, the touch passes through one phase at
// a time.
TEST_F(SdlInputTouchScreen, TheMouseAlsoDrivesAFinger) {
    EXPECT_TRUE(In().IsTouchScreen());
    input.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 100));
    engine.StepFrame();
    ASSERT_EQ(In().GetTouchCount(), 1);
    EXPECT_EQ(In().GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(In().GetTouch(0).position, (Vector2{200, 760}));
    input.Handle(MouseMotion(120, 100));
    engine.StepFrame();
    EXPECT_EQ(In().GetTouch(0).phase, TouchPhase::Moved);
    input.Handle(MouseButton(SDL_MOUSEBUTTONUP, 120, 100));
    engine.StepFrame();
    EXPECT_EQ(In().GetTouch(0).phase, TouchPhase::Ended);
}

// The whole road: events pushed into SDL's queue, polled by the app's frame, read by the game's
// input reader, and the chip swapped by the animator.
struct Gesture {
    const char* name;
    bool finger;
    bool touchScreen;
};

// GoogleTest finds this by its name and prints the gesture's name in failures instead of the raw
// bytes of the struct.
void PrintTo(const Gesture& gesture, std::ostream* out) {
    *out << gesture.name;
}

class SdlSwapThroughTheWindow : public ::testing::TestWithParam<Gesture> {};

TEST_P(SdlSwapThroughTheWindow, APressAndDragOnAChipSwapsIt) {
    const Gesture& gesture = GetParam();
    // Comes before SdlContext is built, since SDL picks its drivers when it is initialised.
    UseDummyDrivers();
    GameBoard game;
    // Swapping (0, 2) to the right makes a line of three colour-slot-1 chips. The top row, so
    // that a press mirrored top to bottom would land on another row.
    game.Build(R"(
        1 2 1 1
        3 4 5 6
        4 5 6 3
    )",
               6, [](LevelProfile& level) { level.moveCount = 10; });
    ASSERT_TRUE(game.Settle());
    ASSERT_TRUE(game.FrameBoard());

    SdlContext sdl;
    SdlAppOptions options;
    options.window = testing::HiddenSoftwareWindow();
    options.touchScreen = gesture.touchScreen;
    SdlApp app(game.engine.GetEngine(), options);
    // The reader picked mouse or touch when the scene was built, before the app existed.
    ControlAssistant::main->isMobilePlatform = gesture.touchScreen;

    // Both chips are remembered before the gesture, so that the check afterwards is on the very
    // same objects having traded slots, not on equal colours.
    Chip* pressed = game.Board().GetSlot(0, 2)->GetChip();
    Chip* neighbour = game.Board().GetSlot(1, 2)->GetChip();
    const Camera& camera = *game.GetScene().FindBehaviour<Camera>();
    const Vector3 at = camera.WorldToScreenPoint(pressed->Object().GetPosition(), {540, 960});
    const int x = static_cast<int>(at.x);
    // The camera counts y from the bottom and SDL from the top: a chip at 900 is pressed at 60.
    const int y = 960 - static_cast<int>(at.y);
    const int dragTo = x + 100;  // past the threshold of 5 % of 960 pixels
    const Uint32 window = app.GetWindow().GetId();
    std::vector<SDL_Event> events;
    if (gesture.finger) {
        events = {FingerEvent(SDL_FINGERDOWN, x / 540.0f, y / 960.0f, window),
                  FingerEvent(SDL_FINGERMOTION, dragTo / 540.0f, y / 960.0f, window),
                  FingerEvent(SDL_FINGERUP, dragTo / 540.0f, y / 960.0f, window)};
    } else {
        events = {MouseButton(SDL_MOUSEBUTTONDOWN, x, y, window), MouseMotion(dragTo, y, window),
                  MouseButton(SDL_MOUSEBUTTONUP, dragTo, y, window)};
    }
    // The whole gesture is in the queue before the first frame, as with a fast flick.
    // SDL_PushEvent returns 1 when the event was added, 0 when it was filtered out and a negative
    // number on failure.
    for (SDL_Event& event : events) ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();

    bool swapped = false;
    // Allows one second of game time. The animator is idle before the gesture too, so its flag
    // alone proves nothing: the pressed chip must also be in the neighbour's slot.
    for (int frame = 0; frame < 60 && !swapped; ++frame) {
        app.Frame(1.0 / 60.0);
        swapped = !AnimationAssistant::main->swaping && game.Board().GetSlot(1, 2)->GetChip() == pressed;
    }
    EXPECT_TRUE(swapped) << gesture.name;
    EXPECT_EQ(game.Board().GetSlot(0, 2)->GetChip(), neighbour) << gesture.name;
}

INSTANTIATE_TEST_SUITE_P(SdlInput, SdlSwapThroughTheWindow,
                         ::testing::Values(Gesture{"mouse", false, false}, Gesture{"finger", true, false},
                                           Gesture{"mouse on a touch screen", false, true},
                                           Gesture{"finger on a touch screen", true, true}),
                         [](const ::testing::TestParamInfo<Gesture>& info) {
                             // GoogleTest takes only letters, digits and underscores in a test
                             // name, so "mouse on a touch screen" becomes
                             // "mouse_on_a_touch_screen".
                             std::string name = info.param.name;
                             for (char& c : name) {
                                 if (c == ' ') c = '_';
                             }
                             return name;
                         });

}  // namespace
}  // namespace chipfall
