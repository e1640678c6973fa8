// MoveCounter: the level screen's moves left. Each frame its label shows the session's moves
// count, rewritten only when it changes.
#pragma once

#include "platform/Behaviour.h"
#include "platform/Ref.h"
#include "screens/NumberText.h"

namespace chipfall {

class UIText;

class MoveCounter : public BehaviourOf<MoveCounter> {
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
