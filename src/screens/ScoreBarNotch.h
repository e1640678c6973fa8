// ScoreBarNotch: the mark on the score bar where a star is earned. Each time it is shown it moves
// along its parent (the bar, as long as the third star's score) to its star's threshold, keeping
// its height; anchored and pivoted at its left edge, its middle then stands on the threshold.
#pragma once

#include "platform/Behaviour.h"
#include "platform/Ref.h"
#include "screens/StarType.h"

namespace chipfall {

class RectTransform;

class ScoreBarNotch : public BehaviourOf<ScoreBarNotch> {
public:
    // Its own rect, found when it is created.
    Ref<RectTransform> rect;
    StarType star = StarType::First;

protected:
    void Awake() override;
    void OnEnable() override;
};

}  // namespace chipfall
