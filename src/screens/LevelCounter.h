// LevelCounter: "Level " and the current level's number, written each time it is shown (empty
// with no current level). The level popup's and the result pages' titles use it.
#pragma once

#include <string>

#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace chipfall {

class UIText;

class LevelCounter : public BehaviourOf<LevelCounter> {
public:
    // The text on this object, found when it is created.
    Ref<UIText> label;
    // Written before the number; the game's pages keep the default.
    std::string prefix = "Level ";

protected:
    void Awake() override;
    void OnEnable() override;
};

}  // namespace chipfall
