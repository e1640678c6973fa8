/*
 * An activation message passes the busy and plain-chip checks, then starts a routine on the
 * session that pays, waits for an idle board and places the bombs one by one.
 */
#include "boosters/BoosterFreeBombs.h"

#include "board/FieldAssistant.h"
#include "board/LevelProfile.h"
#include "boosters/BoosterSupport.h"
#include "chips/SimpleChip.h"
#include "platform/Scene.h"
#include "session/SessionAssistant.h"

namespace chipfall {

namespace {
constexpr Powerup bombs[] = {Powerup::SimpleBomb, Powerup::SimpleBomb, Powerup::SimpleBomb,
                             Powerup::CrossBomb,  Powerup::CrossBomb,  Powerup::ColorBomb};
constexpr float secondsBetweenBombs = 0.1f;
}  // namespace

void BoosterFreeBombs::OnMessage(std::string_view message) {
    if (message == activateMessage) BoosterActivate();
}

void BoosterFreeBombs::BoosterActivate() {
    if (busy) return;
    SessionAssistant* session = SessionAssistant::main;
    // Checked before the routine starts, so a refused press costs no item.
    if (!session || GetScene().FindBehaviours<SimpleChip>().empty()) return;
    session->StartRoutine(CreatingBombs());
}

Routine BoosterFreeBombs::CreatingBombs() {
    BusyFlag running(busy);
    SessionAssistant* session = SessionAssistant::main;
    if (!TakeBoosterItem(session->GetEngine(), booster_items::freeBombs)) co_return;
    co_await WaitForIdleBoard();
    session->EventCounter();
    for (size_t i = 0; i < std::size(bombs); ++i) {
        // Looked up again for each bomb, since the routine is suspended between them. If no bomb
        // could be placed, that turn is skipped.
        FieldAssistant* field = FieldAssistant::main;
        if (Chip* bomb = field ? field->AddPowerup(bombs[i]) : nullptr) ShowBombBirth(*bomb);
        // No pause follows the last bomb: six bombs take five pauses, about half a second.
        if (i + 1 < std::size(bombs)) co_await WaitSeconds(secondsBetweenBombs);
    }
}

}  // namespace chipfall
