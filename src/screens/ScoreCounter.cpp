/*
 * Rolls a shown number after the session's score. OnEnable jumps to the score, Update steps
 * current towards it, and both write through Show.
 */
#include "screens/ScoreCounter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/Engine.h"
#include "platform/SceneObject.h"
#include "platform/UIText.h"
#include "session/SessionAssistant.h"

namespace chipfall {

// A gap no larger than d ends on b itself, so a step cannot overshoot. ScoreBar steps with it too.
double ScoreCounter::MoveTowards(double a, double b, double d) {
    if (std::fabs(b - a) <= d) return b;
    return a + (b > a ? d : -d);
}

void ScoreCounter::Awake() {
    label = Object().GetBehaviour<UIText>();
}

void ScoreCounter::OnEnable() {
    if (SessionAssistant::main) current = SessionAssistant::main->score;
    // Without this, Show would skip a number equal to the last one written.
    shown_.Forget();
    Show();
}

void ScoreCounter::Update() {
    if (!SessionAssistant::main) return;
    target = SessionAssistant::main->score;
    // In double: every int score is exact there, and the step cannot overflow.
    const double step = double(updateSpeed) * GetEngine().GetTime().GetDeltaTime() * (double(target) - current);
    // From 100 towards 200 at speed 1 and 0.016 s the step is 1.6, and 101.6 rounds up to 102.
    const double next = std::ceil(MoveTowards(current, target, step));
    // Clamped before the cast, as converting a double outside the range of int32_t is undefined.
    current = static_cast<int32_t>(std::clamp(next, double(INT32_MIN), double(INT32_MAX)));
    Show();
}

void ScoreCounter::Show() {
    if (label) shown_.Show(*label, current);
}

}  // namespace chipfall
