// StarThresholdCounter: the score one star of the current level asks for, written each time it
// is shown, under the stars of the level popup.
#pragma once

#include "platform/Behaviour.h"
#include "platform/Ref.h"
#include "screens/StarType.h"

namespace chipfall {

class UIText;

class StarThresholdCounter : public BehaviourOf<StarThresholdCounter> {
public:
    // The text on this object, found when it is created.
    Ref<UIText> label;
    StarType star = StarType::First;

protected:
    void Awake() override;
    void OnEnable() override;
};

}  // namespace chipfall
