// Timer: the level screen's clock. Each frame its label shows the session's time left as
// minutes and seconds; from ten seconds left it ticks the "TimeWarrning" sound once a second, on
// game time, so a paused game falls silent. ToTimerFormat also writes the goal sentence's time.
#pragma once

#include <string>

#include "platform/Behaviour.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

namespace chipfall {

class UIText;

class Timer : public BehaviourOf<Timer> {
public:
    // The text on this object, found when it is created.
    Ref<UIText> label;

    // Whole minutes, at least two digits, ":" and whole seconds in two digits: 75.9 is "01:15",
    // 6000 is "100:00".
    static std::string ToTimerFormat(float t);

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    Routine WarningRoutine();

    // The whole seconds last written, so the label is rewritten only when it changes.
    long long shownSeconds_ = -1;
};

}  // namespace chipfall
