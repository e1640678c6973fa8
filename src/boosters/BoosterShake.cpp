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
    // A shuffle that did anything began at least one event. One refused because the level is not
    // being played (already decided, or in the middle of its own shuffle) leaves the board as it
    // was, and then the player keeps the item.
    const int eventCount = session->eventCount;
    co_await session->Shuffle(true);
    if (session->eventCount != eventCount) TakeBoosterItem(session->GetEngine(), booster_items::shake);
}

}  // namespace chipfall
