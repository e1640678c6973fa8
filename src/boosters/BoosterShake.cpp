#include "boosters/BoosterShake.h"

#include "boosters/BoosterSupport.h"
#include "session/SessionAssistant.h"

namespace chipfall {

void BoosterShake::OnMessage(std::string_view message) {
    if (message == activateMessage) BoosterActivate();
}

void BoosterShake::BoosterActivate() {
    if (busy) return;
    if (SessionAssistant* session = SessionAssistant::main) session->StartRoutine(CreatingBombs());
}

Routine BoosterShake::CreatingBombs() {
    BusyFlag running(busy);
    SessionAssistant* session = SessionAssistant::main;
    co_await WaitForIdleBoard();
    // The item goes even when the shuffle is refused because the level is not being played: the
    // booster bar is not pressable then, so only a caller outside the level screen meets this.
    co_await session->Shuffle(true);
    TakeBoosterItem(session->GetEngine(), booster_items::shake);
}

}  // namespace chipfall
