// ScoreCounter: the level screen's score, counting up towards the session's score so that a
// big match rolls the number rather than jumping it. It closes `updateSpeed` of the gap per
// second of game time and rounds up, so it lands on the score exactly.
#pragma once

#include <cstdint>

#include "platform/Behaviour.h"
#include "platform/Ref.h"
#include "screens/NumberText.h"

namespace chipfall {

class UIText;

class ScoreCounter : public BehaviourOf<ScoreCounter> {
public:
    // The text on this object, found when it is created.
    Ref<UIText> label;
    float updateSpeed = 1.0f;
    int32_t target = 0;
    int32_t current = 0;

    // b when |b − a| ≤ d, else a step of d from a towards b.
    static double MoveTowards(double a, double b, double d);

protected:
    void Awake() override;
    // Starts from the score as it stands: a counter shown mid-level does not count up from 0.
    void OnEnable() override;
    void Update() override;

private:
    void Show();

    NumberText shown_;
};

}  // namespace chipfall
