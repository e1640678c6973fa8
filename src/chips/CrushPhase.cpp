/*
 * Changes the flag and the session's count together; without a session only the flag changes.
 */
#include "chips/CrushPhase.h"

#include "session/SessionAssistant.h"

namespace chipfall {

void SetCrushPhase(bool& flag, bool value) {
    if (flag == value) return;
    flag = value;
    if (SessionAssistant* session = SessionAssistant::main) session->matching += value ? 1 : -1;
}

}  // namespace chipfall
