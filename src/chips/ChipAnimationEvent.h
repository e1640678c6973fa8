// ChipAnimationEvent: lets a chip's animation switch to another named animation. The chip
// templates' clips carry events "PlayAnimation" with the name of the clip to go on with.
#pragma once

#include <string_view>

#include "platform/Behaviour.h"

namespace chipfall {

class ChipAnimationEvent : public BehaviourOf<ChipAnimationEvent> {
public:
    // Cross-fades the object's animation to `name` over 0.2 s.
    void PlayAnimation(std::string_view name);

protected:
    void OnAnimationEvent(std::string_view function, std::string_view parameter) override;
};

}  // namespace chipfall
