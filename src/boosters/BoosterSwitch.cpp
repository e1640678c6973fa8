/*
 * Runs the booster as one coroutine, started on each enable: it waits for an idle board, raises
 * the animator's `forceSwap`, watches two session counters for the swap, then settles the move and
 * the item.
 */
#include "boosters/BoosterSwitch.h"

#include "boosters/BoosterSupport.h"
#include "session/AnimationAssistant.h"
#include "session/SessionAssistant.h"
#include "session/SessionScreens.h"

namespace chipfall {

namespace {
void SetForceSwap(bool force) {
    if (AnimationAssistant* animator = AnimationAssistant::main) animator->forceSwap = force;
}
}  // namespace

void BoosterSwitch::OnEnable() {
    StartRoutine(Switch());
}

void BoosterSwitch::OnDisable() {
    // The routine can end between raising and lowering the flag; without this, later swaps would
    // stay forced.
    SetForceSwap(false);
}

Routine BoosterSwitch::Switch() {
    co_await WaitForIdleBoard();
    SessionAssistant* session = SessionAssistant::main;
    if (!session) co_return;
    const int eventCount = session->eventCount;
    const int movesCount = session->movesCount;
    SetForceSwap(true);
    // A finished swap moves both: the event on, the moves down.
    co_await WaitUntil([session, eventCount, movesCount] {
        return session->eventCount != eventCount && session->movesCount != movesCount;
    });
    SetForceSwap(false);
    // Gives the spent move back: 12 moves drop to 11 with the swap and return to 12 here.
    ++session->movesCount;
    TakeBoosterItem(GetEngine(), booster_items::switchSwap);
    session_screens::RequestPage("Field");
}

}  // namespace chipfall
