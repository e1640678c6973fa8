#include "boosters/BoosterSupport.h"

#include <exception>
#include <ostream>

#include "board/Utils.h"
#include "platform/Engine.h"
#include "platform/ItemInventory.h"
#include "platform/PreferenceStore.h"
#include "session/SessionAssistant.h"

namespace chipfall {

namespace {
constexpr float idleSeconds = 0.1f;
}  // namespace

bool TakeBoosterItem(Engine& engine, std::string_view itemId) {
    if (!engine.GetInventory().Take(itemId, 1)) return false;
    try {
        engine.GetPreferences().Save();
    } catch (const std::exception& error) {
        // The count stays lowered in memory and goes to disk with the next save.
        engine.GetLog() << "the item count could not be saved: " << error.what() << '\n';
    }
    return true;
}

Routine WaitForIdleBoard() {
    return Utils::WaitFor(
        [] {
            const SessionAssistant* session = SessionAssistant::main;
            return session && session->CanIWait();
        },
        idleSeconds);
}

}  // namespace chipfall
