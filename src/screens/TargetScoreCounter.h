// TargetScoreCounter: the score a score level asks for (its first star's), written each time it
// is shown; left as it was with no current level.
#pragma once

#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace chipfall {

class UIText;

class TargetScoreCounter : public BehaviourOf<TargetScoreCounter> {
public:
    // The text on this object, found when it is created.
    Ref<UIText> label;

protected:
    void Awake() override;
    void OnEnable() override;
};

}  // namespace chipfall
