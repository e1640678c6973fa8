#include "board/SlotTeleport.h"

#include <algorithm>

#include "board/FieldAssistant.h"
#include "board/LevelProfile.h"
#include "board/Slot.h"
#include "board/SlotForChip.h"
#include "board/SlotGravity.h"
#include "chips/Chip.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "session/AnimationAssistant.h"
#include "session/SessionAssistant.h"

namespace chipfall {

int2 SlotTeleport::ConvertIDtoPosition(int teleportID) {
    // Teleport codes number the cells of a twelve-wide grid whatever the level's width.
    const int row = (teleportID - 1) / 12;
    const int height = LevelProfile::main ? LevelProfile::main->height : 0;
    return {teleportID - 1 - 12 * row, height - 1 - row};
}

void SlotTeleport::Start() {
    slot = Object().GetBehaviour<Slot>();
    Initialize();
}

void SlotTeleport::Initialize() {
    const FieldAssistant* board = FieldAssistant::main;
    if (!board) return;
    const int2 position = ConvertIDtoPosition(targetID);
    Slot* to = board->GetSlot(position.x, position.y);
    target = to;
    if (!to) return;
    to->teleportTarget = true;
    // The cells below the target may have taken their shadow before it was marked; they are
    // filled from it now, so none of them may wait for a diagonal slide.
    for (int y = 0; y <= position.y; ++y) {
        if (Slot* below = board->GetSlot(position.x, y); below && below->slotGravity)
            below->slotGravity->Shading();
    }
}

void SlotTeleport::Update() {
    SessionAssistant* session = SessionAssistant::main;
    if (!session || !slot) return;
    NotePassage(session->eventCount);
    Slot* to = target.Get();
    if (!to || !session->CanIGravity()) return;
    Chip* chip = slot->GetChip();
    // A target that holds a blocker takes no chip (it would end up inside a crate): such a
    // teleport waits, like one whose target is full, and its chip stays or falls on as in any cell.
    if (!chip || to->GetChip() || to->GetBlock() || slot->GetBlock()) return;
    // A chip still falling into this cell goes on only once it has arrived.
    if (!Chip::SamePosition(chip->Object().GetPosition(), Object().GetPosition())) return;
    const auto now = static_cast<float>(GetTime().GetTime());
    if (now < lastTime + delay) return;
    if (PassedThisEvent(*chip, session->eventCount) || !AnimationAssistant::main) return;
    lastTime = now;
    asked = chip;
    askedEvent = session->eventCount;
    AnimationAssistant::main->TeleportChip(*chip, *to);
}

void SlotTeleport::LateUpdate() {
    if (SessionAssistant::main && slot) NotePassage(SessionAssistant::main->eventCount);
}

bool SlotTeleport::PassedThisEvent(const Chip& chip, int eventCount) const {
    return std::any_of(passed.begin(), passed.end(),
                       [&](const Passage& p) { return p.chip.Get() == &chip && p.eventCount == eventCount; });
}

void SlotTeleport::NotePassage(int eventCount) {
    Chip* chip = asked.Get();
    // Still here: vanishing into the teleport, or put back because the target was filled meanwhile.
    if (chip && chip->parentSlot.Get() == slot->slotForChip) return;
    asked = nullptr;
    if (!chip || askedEvent != eventCount) return;
    std::erase_if(passed, [&](const Passage& p) { return !p.chip || p.eventCount != eventCount; });
    passed.push_back({chip, eventCount});
}

}  // namespace chipfall
