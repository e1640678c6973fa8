// BoosterBoard: a drawn level in play, framed by the field camera, with a scripted pointer, for
// the tests of the booster actions. A page booster's panel is stood in for by an object of its own
// that the test switches on and off, as showing and hiding its page would.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "backends/headless/ScriptedInput.h"
#include "platform/Camera.h"
#include "platform/SceneObject.h"
#include "session/ControlAssistant.h"
#include "session/LevelSession.h"

namespace chipfall::testing {

class BoosterBoard : public LevelSession {
public:
    // Starts the drawn level (moves limited) and lets it settle in view.
    void Begin(std::string_view drawing, const std::function<void(LevelProfile&)>& configure = {}) {
        Start(drawing, [&](LevelProfile& profile) {
            profile.moveCount = 20;
            if (configure) configure(profile);
        });
        ASSERT_TRUE(FrameBoard());
        ASSERT_TRUE(Settle(1.0));
    }

    // An inactive object carrying booster B, as its page's panel holds it.
    template <class B>
    SceneObject& Panel() {
        SceneObject& panel = GetScene().CreateObject("BoosterPanel");
        panel.SetActive(false);
        panel.AddBehaviour<B>();
        return panel;
    }

    Vector2 ScreenOf(int x, int y) {
        const Vector3 cell = Board().GetSlot(x, y)->Object().GetPosition();
        const Vector3 p = ControlAssistant::main->controlCamera->WorldToScreenPoint(cell);
        return {std::round(p.x), std::round(p.y)};
    }
    // A quick tap, then the frames until it is over.
    void Tap(Vector2 at) {
        script.Press(at).Release();
        while (!script.IsDone()) engine.StepFrame();
    }
    void TapCell(int x, int y) { Tap(ScreenOf(x, y)); }
    // A drag from the chip of (x, y) towards `side`, far enough to ask for a swap.
    void Drag(int x, int y, Vector2 direction) {
        const Vector2 from = ScreenOf(x, y);
        script.Swipe(from, from + direction * 200.0f, 6);
        while (!script.IsDone()) engine.StepFrame();
    }

    int Count(std::string_view item) { return Items().GetBalance(item); }
    std::string ChipName(int x, int y) {
        Chip* chip = Board().GetSlot(x, y)->GetChip();
        return chip ? chip->Object().GetName() : "-";
    }

    ScriptedInput script{engine.GetEngine()};
};

}  // namespace chipfall::testing
