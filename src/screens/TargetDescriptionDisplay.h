// TargetDescriptionDisplay: the sentence of the level popup that tells the player what to do,
// the goal's sentence and the limit's, written each time it is shown. Empty with no level.
#pragma once

#include <string>

#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace chipfall {

class LevelProfile;
class UIText;

class TargetDescriptionDisplay : public BehaviourOf<TargetDescriptionDisplay> {
public:
    // The text on this object, found when it is created.
    Ref<UIText> text;

    // The goal sentence, a space and the limit sentence; empty for no level.
    static std::string Describe(const LevelProfile* level);

protected:
    void Awake() override;
    void OnEnable() override;
};

}  // namespace chipfall
