/*
 * Reads the session's event number for blockers, or 0 without a session.
 */
#include "obstacles/BlockInterface.h"

#include "session/SessionAssistant.h"

namespace chipfall {

int BlockInterface::CurrentEvent() {
    return SessionAssistant::main ? SessionAssistant::main->eventCount : 0;
}

}  // namespace chipfall
