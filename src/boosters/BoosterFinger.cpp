/*
 * Waits for a suitable chip to be picked, pays for the booster, then has the board put a bomb in
 * that chip's cell and counts a board event.
 */
#include "boosters/BoosterFinger.h"

#include "board/FieldAssistant.h"
#include "board/LevelProfile.h"
#include "board/Slot.h"
#include "board/SlotForChip.h"
#include "boosters/BoosterSupport.h"
#include "chips/Chip.h"
#include "chips/SimpleChip.h"
#include "platform/SceneObject.h"
#include "session/SessionAssistant.h"
#include "session/SessionScreens.h"

namespace chipfall {

bool BoosterFinger::CanTurn(const Chip& chip) {
    const SlotForChip* holder = chip.parentSlot.Get();
    return holder && holder->slot && !chip.destroing && !chip.Object().IsDestroying() &&
           chip.Object().GetBehaviour<SimpleChip>();
}

Routine BoosterFinger::Finger() {
    Ref<Chip> chosen;
    co_await PickChip(chosen, CanTurn);
    const Slot& cell = *chosen->parentSlot->slot;
    SessionAssistant* session = SessionAssistant::main;
    FieldAssistant* field = FieldAssistant::main;
    // The item is taken last in this test, so nothing is spent when the session or board is
    // absent. The page request below runs in either case.
    if (session && field && TakeBoosterItem(GetEngine(), booster_items::finger)) {
        if (Chip* bomb = field->AddPowerup(cell.x, cell.y, Powerup::SimpleBomb)) ShowBombBirth(*bomb);
        session->EventCounter();
    }
    session_screens::RequestPage("Field");
}

}  // namespace chipfall
