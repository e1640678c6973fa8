#include "chips/SimpleChip.h"

#include "audio/AudioAssistant.h"
#include "chips/Chip.h"
#include "chips/ChipFlight.h"
#include "chips/CrushPhase.h"
#include "platform/SceneObject.h"

namespace chipfall {

void SimpleChip::Awake() {
    chip = Object().GetBehaviour<Chip>();
    if (chip) chip->chipType = "SimpleChip";
}

// A chip removed in its crush phase gives its count back.
void SimpleChip::OnDestroy() { matching(false); }

void SimpleChip::matching(bool value) { SetCrushPhase(mMatching, value); }

void SimpleChip::OnMessage(std::string_view message) {
    if (message == "DestroyChipFunction") StartRoutine(DestroyChipFunction());
}

Routine SimpleChip::DestroyChipFunction() {
    if (!chip) co_return;
    matching(true);
    AudioAssistant::Shot("ChipCrush");
    co_await WaitSeconds(0.1f);

    matching(false);
    chip->ParentRemove();
    co_await ChipFlight(chip.Get(), FlightStyle{720, true, true});
}

}  // namespace chipfall
