// BoosterButton: a booster's button on the level screen. A click starts the booster when the player
// owns at least one of its item: a page booster (cut, finger, switch) by showing its booster page,
// a message booster (free bombs, shake) by sending its message to the behaviours on the button's
// own object. It takes nothing itself; the booster takes its item when it acts.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace chipfall {

enum class Limitation : int32_t;
class UIButton;

enum class BoosterButtonType : int32_t { Page = 0, Message = 1 };

class BoosterButton : public BehaviourOf<BoosterButton> {
public:
    std::string boosterItemId;
    BoosterButtonType type = BoosterButtonType::Page;
    // The page's name (Page) or the message's (Message).
    std::string value;
    // The level limits the button is shown for (BoosterList).
    std::vector<Limitation> limitationMask;
    // The clickable control on the same object, found when the object is created.
    Ref<UIButton> button;

    void OnClick();

protected:
    void Awake() override;
};

}  // namespace chipfall
