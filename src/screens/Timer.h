// Timer: the level screen's clock. Each frame its label shows the session's time left as
// minutes and seconds; from ten seconds left it ticks the "TimeWarrning" sound once a second, on
// game time, so a paused game falls silent, and the time turns `warningColor` and beats once a
// second, still while paused. Time added after it ran out gets its own last seconds ticked.
// ToTimerFormat also writes the goal sentence's time.
#pragma once

#include <string>

#include "platform/Behaviour.h"
#include "platform/Color.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/Vector3.h"

namespace chipfall {

class UIText;

class Timer : public BehaviourOf<Timer> {
public:
    // The text on this object, found when it is created.
    Ref<UIText> label;
    // The last seconds' look: the label's colour and how much it grows at each second's beat.
    Color warningColor{1.0f, 0.33f, 0.38f, 1};
    float warningBeat = 0.12f;

    // At most this many seconds left, and some, the warning sounds and shows.
    static constexpr float warningTime = 10;

    // Whole minutes, at least two digits, ":" and whole seconds in two digits: 75.9 is "01:15",
    // 6000 is "100:00", and anything below 0 is "00:00".
    static std::string ToTimerFormat(float t);

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    Routine WarningRoutine();
    // Colours and beats the label in the last seconds, and gives it back its look after them.
    void ShowWarning(float left);

    // The whole seconds last written, so the label is rewritten only when it changes.
    long long shownSeconds_ = -1;
    bool warning_ = false;
    Color normalColor_;
    Vector3 normalScale_ = Vector3::One();
};

}  // namespace chipfall
