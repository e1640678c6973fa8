/*
 * Plays scripted presses, drags and releases on a 1080 × 1920 screen and checks who gets them: a
 * button, a picture that swallows them, or the world behind the UI. Each test builds rects in
 * screen pixels through Rect and Button, queues pointer steps in the script and lets Play run the
 * frames. Click counters show what the UI did, and a WorldReader on the board counts the presses
 * that got past it. Those counts add up over a test, so later checks include the earlier taps.
 */
#include <gtest/gtest.h>

#include <string>

#include "backends/headless/HeadlessEngine.h"
#include "backends/headless/ScriptedInput.h"
#include "platform/RectTransform.h"
#include "platform/SceneObject.h"
#include "platform/UIButton.h"
#include "platform/UIImage.h"
#include "platform/UIText.h"

namespace chipfall {
namespace {

using Pointer = ScriptedInput::Pointer;

// Stands in for the board's reader: counts the presses it would act on, as a reader that asks
// the Input whether the UI took them.
class WorldReader : public BehaviourOf<WorldReader> {
public:
    int presses = 0;
    int framesOnUI = 0;

protected:
    void Update() override {
        const Input& input = GetEngine().GetInput();
        // Asked before the press itself is read, so a press taken by the UI is never counted,
        // whichever device it came from.
        if (input.IsPointerOnUI()) {
            ++framesOnUI;
            return;
        }
        const bool began = input.IsTouchScreen()
                               ? input.GetTouchCount() > 0 && input.GetTouch(0).phase == TouchPhase::Began
                               : input.GetMouseButtonDown(0);
        if (began) ++presses;
    }
};

class Routing : public ::testing::Test {
protected:
    Routing() { reader = &scene.CreateObject("Board").AddBehaviour<WorldReader>(); }

    // A rect of `size` with its centre at `centre` on the 1080 × 1920 screen.
    RectTransform& Rect(const std::string& name, Vector2 centre, Vector2 size,
                        SceneObject* parent = nullptr) {
        RectTransform& rect = scene.CreateObject(name, parent).AddBehaviour<RectTransform>();
        // Anchored to the parent's lower left corner, so the anchored position is an offset in
        // pixels from there.
        rect.SetAnchors({0, 0});
        rect.pivot = {0.5f, 0.5f};
        // Callers give the centre in screen pixels, also for a child, so the parent's corner is
        // taken off. A row centred at (540, 760) in a viewport whose corner is (340, 760) gets
        // (200, 0).
        const Vector2 origin =
            parent ? parent->GetBehaviour<RectTransform>()->GetScreenRect().Min() : Vector2{};
        rect.anchoredPosition = centre - origin;
        rect.sizeDelta = size;
        return rect;
    }
    UIButton& Button(const std::string& name, Vector2 centre, Vector2 size, int& clicks,
                     SceneObject* parent = nullptr) {
        SceneObject& object = Rect(name, centre, size, parent).Object();
        object.AddBehaviour<UIImage>();
        auto& button = object.AddBehaviour<UIButton>();
        // The counter is held by reference and must outlive the button. Loops that declare it
        // inside their body destroy the button before the round ends.
        button.onClick = [&clicks] { ++clicks; };
        return button;
    }
    void Play() {
        while (!script.IsDone()) engine.StepFrame();
        // One more frame after the script has run out, so the effects of its last step are in
        // place before the checks.
        engine.StepFrame();
    }

    HeadlessEngine engine;
    Scene& scene = engine.GetScene();
    ScriptedInput script{engine.GetEngine()};
    WorldReader* reader = nullptr;
};

TEST_F(Routing, ATapOnAButtonClicksItAndTheWorldBehindSeesNothingOfThePress) {
    for (Pointer pointer : {Pointer::Mouse, Pointer::Touch}) {
        engine.GetEngine().GetInput().SetTouchScreen(pointer == Pointer::Touch);
        int clicks = 0;
        UIButton& button = Button("Play", {540, 200}, {400, 120}, clicks);
        // Both rounds share the one reader, so its counts start again for each kind of pointer.
        reader->presses = reader->framesOnUI = 0;

        script.Press({540, 200}, pointer).Wait(3).Release();
        Play();
        EXPECT_EQ(clicks, 1);
        EXPECT_EQ(reader->presses, 0);
        // One frame for the press, three of waiting and one for the release make at least five.
        EXPECT_GE(reader->framesOnUI, 5) << "from the press to the release";

        script.Press({540, 600}, pointer).Release();
        Play();
        EXPECT_EQ(clicks, 1) << "a tap beside the button";
        EXPECT_EQ(reader->presses, 1) << "reaches the world";
        // Otherwise the button would still be there in the next round, in the same place and tied
        // to a counter that no longer exists.
        button.Object().Destroy();
        engine.StepFrame();
    }
}

TEST_F(Routing, ThePressGoesToTheTopMostTargetAndBubblesUpToItsButton) {
    int under = 0, over = 0;
    Button("Under", {540, 960}, {600, 600}, under);
    UIButton& top = Button("Over", {540, 960}, {200, 200}, over);  // a later sibling is drawn above
    // The button's own picture and label sit on it; a press on them is the button's.
    Rect("Icon", {540, 960}, {100, 100}, &top.Object()).Object().AddBehaviour<UIImage>();
    Rect("Label", {540, 960}, {200, 50}, &top.Object()).Object().AddBehaviour<UIText>().text = "Go";

    // Label, icon and both buttons all cover this point. The press lands on a part of the top
    // button, which has no handler of its own, and climbs to the button above it in the tree.
    script.Press({540, 960}).Release();
    Play();
    EXPECT_EQ(over, 1);
    EXPECT_EQ(under, 0);

    // The lower button spans y from 660 to 1260 and the top one from 860 to 1060, so 700 is inside
    // the lower one alone.
    script.Press({540, 700}).Release();
    Play();
    EXPECT_EQ(under, 1) << "outside the top button, inside the one under it";

    // A picture drawn over both (a dimmer of a popup) takes presses and clicks nothing.
    RectTransform& dimmer = Rect("Dimmer", {540, 960}, {1080, 1920});
    dimmer.Object().AddBehaviour<UIImage>().color = {0, 0, 0, 0.5f};
    script.Press({540, 960}).Release();
    Play();
    // Still one click each from the two taps before: the dimmer took this one, and the reader did
    // not see it either.
    EXPECT_EQ(over + under, 2);
    EXPECT_EQ(reader->presses, 0);

    // Unless it does not catch the pointer, or is hidden.
    dimmer.Object().GetBehaviour<UIImage>()->raycastTarget = false;
    // The dimmer is still drawn above both, but with raycastTarget off the press goes on to the
    // top button.
    script.Press({540, 960}).Release();
    Play();
    EXPECT_EQ(over, 2);
    dimmer.Object().SetActive(false);
    top.Object().SetActive(false);
    script.Press({540, 960}).Release();
    Play();
    EXPECT_EQ(under, 2) << "the hidden top button lets the press through";
}

TEST_F(Routing, ADisabledButtonTakesThePressButDoesNotClick) {
    int clicks = 0;
    UIButton& button = Button("Locked", {540, 960}, {300, 300}, clicks);
    button.interactable = false;
    script.Press({540, 960}).Release();
    Play();
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(reader->presses, 0) << "nothing gets through a disabled button";
    // The tint is written to the rect as a state, apart from the picture's own colour, so it can
    // change back when the button is enabled again.
    EXPECT_EQ(button.GetRect()->stateTint, button.disabledTint) << "and it looks disabled";

    // Disabled through its panel's rect, the same.
    button.interactable = true;
    RectTransform& panel = Rect("Panel", {540, 960}, {1080, 1920});
    // The button keeps its place on the screen under the new parent: the last tap of this test, at
    // the same point, clicks it.
    button.Object().SetParent(&panel.Object());
    // The button's own flag is on again, so the block comes from the parent alone. A button clicks
    // only if the rects above it allow it too.
    panel.interactable = false;
    script.Press({540, 960}).Release();
    Play();
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(reader->presses, 0);

    panel.interactable = true;
    script.Press({540, 960}).Release();
    Play();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button.GetRect()->stateTint, button.normalTint);
}

TEST_F(Routing, AClickIsAPressAndReleaseOnTheButtonWithoutADragBeyondTheThreshold) {
    struct Case {
        const char* what;
        Vector2 size;
        Vector2 away;  // where the pointer goes while held
        Vector2 end;   // where it is released, from the press
        int clicks;
    };
    // The threshold is 1 % of the longer side of 1080 × 1920: 19.2 pixels.
    const Case cases[] = {
        {"still", {400, 200}, {0, 0}, {0, 0}, 1},
        {"a wobble within the threshold", {400, 200}, {15, -10}, {15, -10}, 1},
        {"dragged beyond it and back", {400, 200}, {60, 0}, {0, 0}, 0},
        {"released beside a small button, within the threshold", {20, 20}, {15, 0}, {15, 0}, 0},
    };
    // The wobble of (15, -10) is about 18 pixels long and stays under the threshold. A drag of 60
    // exceeds it, and coming back does not undo that. The small button reaches 10 pixels from its
    // centre, so a release 15 away misses it though the drag itself was short enough.
    for (const Case& c : cases) {
        int clicks = 0;
        UIButton& button = Button("Button", {540, 960}, c.size, clicks);
        const Vector2 at{540, 960};
        script.Press(at).DragTo(at + c.away, 3).DragTo(at + c.end, 3).Release();
        Play();
        EXPECT_EQ(clicks, c.clicks) << c.what;
        EXPECT_EQ(reader->presses, 0) << c.what;
        button.Object().Destroy();
        engine.StepFrame();
    }
}

TEST_F(Routing, AHeldButtonShowsItsPressedLookUntilReleasedOrDraggedOff) {
    int clicks = 0;
    UIButton& button = Button("Button", {540, 960}, {400, 200}, clicks);
    RectTransform& rect = *button.GetRect();
    // No release is queued, so the pointer is still down when Play returns and the next part of
    // the script goes on from there.
    script.Press({540, 960}).Wait(2);
    Play();
    EXPECT_TRUE(button.IsPressed());
    EXPECT_EQ(rect.stateScale, button.pressedScale);
    EXPECT_EQ(rect.stateTint, button.pressedTint);
    // The rect on the screen follows the pressed scale while the resting one below keeps its 400.
    // Aiming at the scaled rect would let a press near the edge fall off the button as it shrinks.
    EXPECT_FLOAT_EQ(rect.GetScreenRect().width, 400 * button.pressedScale);
    EXPECT_FLOAT_EQ(rect.GetLayout().restRect.width, 400) << "the pointer still aims at the resting rect";

    // 240 pixels from the press, far over the threshold of 19.2 and outside the button as well.
    // The drag ends the pressed state while the pointer is still held.
    script.DragTo({540, 1200}, 2);
    Play();
    EXPECT_FALSE(button.IsPressed()) << "dragged beyond the threshold";
    EXPECT_EQ(rect.stateScale, 1);
    script.Release();
    Play();
    // The release that follows does not count as a click, since the drag had already given it up.
    EXPECT_EQ(clicks, 0);
}

TEST_F(Routing, ChildrenOfAClippingRectAreHitOnlyInsideIt) {
    RectTransform& viewport = Rect("Viewport", {540, 960}, {400, 400});
    viewport.clipChildren = true;
    int clicks = 0;
    // Half inside the viewport, half below it.
    Button("Row", {540, 760}, {400, 200}, clicks, &viewport.Object());
    // The viewport spans y from 760 to 1160 and the row from 660 to 860. This point is in the row
    // but below the viewport; the one at 800 is inside both.
    script.Press({540, 720}).Release();
    Play();
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(reader->presses, 1) << "the clipped-away half is not there for the pointer";
    script.Press({540, 800}).Release();
    Play();
    EXPECT_EQ(clicks, 1);
}

TEST_F(Routing, AHandlerThatHidesItsOwnPanelRunsOnceAndThePanelStopsTakingPresses) {
    RectTransform& panel = Rect("Panel", {540, 960}, {1080, 1920});
    int clicks = 0;
    UIButton& close = Button("Close", {540, 960}, {200, 200}, clicks, &panel.Object());
    // Replaces the handler set by Button, so the click is counted here. It switches off the panel
    // that holds the button while that button's own click is being handled.
    close.onClick = [&] {
        ++clicks;
        panel.Object().SetActive(false);
    };
    // Both taps are queued at once at the same point. By the second one the panel is hidden, so
    // nothing of the UI is left there to take it.
    script.Press({540, 960}).Release().Press({540, 960}).Release();
    Play();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(reader->presses, 1) << "the second press reaches the world";
}

}  // namespace
}  // namespace chipfall
