/*
 * Holds the matching count for 0.1 seconds and releases it before the chip leaves its cell, so the
 * flight is not counted.
 */
#include "chips/SimpleChip.h"

#include "audio/AudioAssistant.h"
#include "chips/Chip.h"
#include "chips/ChipFlight.h"
#include "platform/SceneObject.h"

namespace chipfall {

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
