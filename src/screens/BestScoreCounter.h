// BestScoreCounter: the stored best score of the current level, written each time it is shown
// (0 when none is stored, empty with no current level). The level popup shows it.
#pragma once

#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace chipfall {

class UIText;

class BestScoreCounter : public BehaviourOf<BestScoreCounter> {
public:
    // The text on this object, found when it is created.
    Ref<UIText> text;

protected:
    void Awake() override;
    void OnEnable() override;
};

}  // namespace chipfall
