#include "chips/SugarChip.h"

#include "audio/AudioAssistant.h"
#include "board/Slot.h"
#include "board/SlotForChip.h"
#include "chips/Chip.h"
#include "chips/ChipFlight.h"
#include "platform/SceneObject.h"
#include "session/SessionAssistant.h"

namespace chipfall {

void SugarChip::Update() {
    Chip* drop = chip.Get();
    if (!drop || drop->destroing || drop->move) return;
    SlotForChip* holder = drop->parentSlot.Get();
    if (!holder || !holder->slot || !holder->slot->sugarDropSlot) return;
    // Until it rests on its exit the drop is not destroyable: matches and blasts leave it alone.
    drop->destroyable = true;
    if (SessionAssistant* session = SessionAssistant::main) --session->targetSugarDropsCount;
    drop->DestroyChip();
}

Routine SugarChip::DestroyChipFunction() {
    if (!chip) co_return;
    matching(true);
    AudioAssistant::Shot("ChipCrush");
    co_await WaitSeconds(0.2f);

    matching(false);
    chip->ParentRemove();
    // Only the drop's own sprite comes to the front, it barely spins, and it stays where it fell.
    co_await ChipFlight(chip.Get(), FlightStyle{30, false, false});
}

}  // namespace chipfall
