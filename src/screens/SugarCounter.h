// SugarCounter: the level screen's count of sugar drops still to bring down, the goal of a sugar
// level; each frame, rewritten only when it changes.
#pragma once

#include "platform/Behaviour.h"
#include "platform/Ref.h"
#include "screens/NumberText.h"

namespace chipfall {

class UIText;

class SugarCounter : public BehaviourOf<SugarCounter> {
public:
    // The text on this object, found when it is created.
    Ref<UIText> label;

protected:
    void Awake() override;
    void OnEnable() override { shown_.Forget(); }
    void Update() override;

private:
    NumberText shown_;
};

}  // namespace chipfall
