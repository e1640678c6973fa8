// ScoreBar: the level screen's bar that fills as the score climbs towards the third star. It
// closes a third of the gap to the score per second of game time, rounding up so that it lands on
// the score, and starts from the score as it stands when shown.
#pragma once

#include <cstdint>

#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace chipfall {

class UISlider;

class ScoreBar : public BehaviourOf<ScoreBar> {
public:
    // The slider on this object, found when it is created; its range is 0 to 1.
    Ref<UISlider> slider;
    float target = 0;
    float current = 0;
    // The score of a full bar: the current level's third star.
    int32_t max = 0;

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
};

}  // namespace chipfall
