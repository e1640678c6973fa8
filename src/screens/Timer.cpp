#include "screens/Timer.h"

#include <algorithm>
#include <cmath>

#include "audio/AudioAssistant.h"
#include "platform/SceneObject.h"
#include "platform/UIText.h"
#include "session/SessionAssistant.h"

namespace chipfall {

namespace {
std::string TwoDigits(long long value) {
    std::string text = std::to_string(value);
    if (text.size() < 2) text.insert(0, "0");
    return text;
}
}  // namespace

std::string Timer::ToTimerFormat(float t) {
    // In double, so that a large time still splits into exact whole minutes and seconds. A time
    // below 0 (or not a number) is no time left, not minus one minute and 57 seconds.
    const double time = t > 0 ? t : 0;
    const double minutes = std::floor(time / 60);
    const double seconds = std::floor(time - 60 * minutes);
    return TwoDigits(static_cast<long long>(minutes)) + ":" + TwoDigits(static_cast<long long>(seconds));
}

void Timer::Awake() {
    label = Object().GetBehaviour<UIText>();
    if (label) normalColor_ = label->color;
    normalScale_ = Object().GetLocalScale();
}

void Timer::OnEnable() {
    shownSeconds_ = -1;
    StartRoutine(WarningRoutine());
}

void Timer::OnDisable() {
    StopAllRoutines();
    ShowWarning(0);
}

void Timer::Update() {
    if (!label || !SessionAssistant::main) return;
    const float left = std::max(0.0f, SessionAssistant::main->timeLeft);
    ShowWarning(left);
    const auto seconds = static_cast<long long>(std::floor(left));
    if (seconds == shownSeconds_) return;
    shownSeconds_ = seconds;
    label->text = ToTimerFormat(left);
}

void Timer::ShowWarning(float left) {
    const bool warning = left > 0 && left <= warningTime;
    if (warning) {
        // Biggest as a second begins, when its number appears, then easing back: the time left
        // runs on game time, so a paused game holds the beat where it stands.
        const float intoSecond = left - std::floor(left);
        const float beat = intoSecond * intoSecond * intoSecond;
        Object().SetLocalScale(normalScale_ * (1 + warningBeat * beat));
    }
    if (warning == warning_) return;
    warning_ = warning;
    if (label) label->color = warning ? warningColor : normalColor_;
    if (!warning) Object().SetLocalScale(normalScale_);
}

Routine Timer::WarningRoutine() {
    // Read afresh at every test: the session may be gone while the routine waits.
    const auto left = [](auto test) {
        return SessionAssistant::main && test(SessionAssistant::main->timeLeft);
    };
    co_await NextFrame{};
    while (SessionAssistant::main) {
        while (left([](float t) { return t > warningTime; })) co_await WaitSeconds(0.1f);
        while (left([](float t) { return t > 0; })) {
            AudioAssistant::Shot("TimeWarrning");
            co_await WaitSeconds(1);
        }
        // Out of time, the clock stays on the screen behind the offer of extra time: time bought
        // there runs out again with its last seconds heard, as the red beat shows them.
        while (left([](float t) { return !(t > 0); })) co_await WaitSeconds(0.1f);
    }
}

}  // namespace chipfall
