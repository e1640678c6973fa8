#include "chips/StoneChip.h"

#include "audio/AudioAssistant.h"
#include "board/ContentAssistant.h"
#include "chips/Chip.h"
#include "chips/CrushPhase.h"
#include "platform/Animation.h"
#include "platform/SceneObject.h"

namespace chipfall {

void StoneChip::Awake() {
    chip = Object().GetBehaviour<Chip>();
    if (chip) chip->chipType = "SimpleChip";
}

void StoneChip::OnDestroy() { matching(false); }

void StoneChip::matching(bool value) { SetCrushPhase(mMatching, value); }

void StoneChip::OnMessage(std::string_view message) {
    if (message == "DestroyChipFunction") StartRoutine(DestroyChipFunction());
}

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
