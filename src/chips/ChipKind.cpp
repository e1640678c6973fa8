/*
 * Ties a kind to the Chip on its own object and moves the session's count only when the crush flag
 * changes, so setting it twice counts once.
 */
#include "chips/ChipKind.h"

#include "chips/Chip.h"
#include "platform/SceneObject.h"
#include "session/SessionAssistant.h"

namespace chipfall {

void ChipKind::Awake() {
    chip = Object().GetBehaviour<Chip>();
    if (chip) chip->chipType = TypeName();
}

void ChipKind::matching(bool value) {
    if (mMatching == value) return;
    mMatching = value;
    if (SessionAssistant* session = SessionAssistant::main) session->matching += value ? 1 : -1;
}

void ChipKind::OnMessage(std::string_view message) {
    if (message == "DestroyChipFunction") StartRoutine(DestroyChipFunction());
}

}  // namespace chipfall
