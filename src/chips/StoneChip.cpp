/*
 * The stone gives up its cell and leaves its crush effect after 0.1 seconds, while its own object
 * stays until the animation stops. The animation is tested again each frame, so a stone without
 * one is removed without further waiting.
 */
#include "chips/StoneChip.h"

#include "audio/AudioAssistant.h"
#include "board/ContentAssistant.h"
#include "chips/Chip.h"
#include "platform/Animation.h"
#include "platform/SceneObject.h"

namespace chipfall {

Routine StoneChip::DestroyChipFunction() {
    if (!chip) co_return;
    Ref<Animation> animation = Object().GetBehaviour<Animation>();
    matching(true);
    AudioAssistant::Shot("ChipCrush");
    if (animation) animation->Play("Minimizing");
    co_await WaitSeconds(0.1f);

    matching(false);
    chip->ParentRemove();
    if (ContentAssistant::main) ContentAssistant::main->GetItem("StoneCrush", Object().GetPosition());
    // A stone whose animation has already ended goes in this same frame.
    while (animation && animation->IsPlaying()) co_await NextFrame();
    Object().Destroy();
}

}  // namespace chipfall
