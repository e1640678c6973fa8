// ItemCountDisplay: an offer button that spends an item ("move", "time"). It shows how many of the
// item the player owns and lets the button be pressed only while there is one, following every
// change of the count while it is shown.
#pragma once

#include <string>

#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace chipfall {

class UIButton;
class UIText;

class ItemCountDisplay : public BehaviourOf<ItemCountDisplay> {
public:
    std::string itemId;
    // Set by the page's builder: the count's text and the button it guards (either may be none).
    Ref<UIText> label;
    Ref<UIButton> button;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Show(int balance);

    int listener_ = 0;
};

}  // namespace chipfall
