/*
 * Turns an animation event that names a clip into a 0.2 s cross-fade; other event names, and
 * objects with no Animation, are ignored.
 */
#include "chips/ChipAnimationEvent.h"

#include "platform/Animation.h"
#include "platform/SceneObject.h"

namespace chipfall {

void ChipAnimationEvent::PlayAnimation(std::string_view name) {
    if (auto* animation = Object().GetBehaviour<Animation>()) animation->CrossFade(name, 0.2f);
}

void ChipAnimationEvent::OnAnimationEvent(std::string_view function, std::string_view parameter) {
    if (function == "PlayAnimation") PlayAnimation(parameter);
}

}  // namespace chipfall
