#include "board/SlotGenerator.h"

#include "board/FieldAssistant.h"
#include "board/LevelProfile.h"
#include "board/Slot.h"
#include "board/SlotForChip.h"
#include "platform/Random.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "session/SessionAssistant.h"

namespace chipfall {

void SlotGenerator::Awake() {
    slot = Object().GetBehaviour<Slot>();
    if (!slot) return;
    slot->generator = true;
    slotForChip = slot->slotForChip;
}

void SlotGenerator::Update() {
    const SessionAssistant* session = SessionAssistant::main;
    if (!session || !FieldAssistant::main || !session->CanIGravity() || !slot || !slotForChip) return;
    // A blocker in the cell stops the supply; so does a chip not yet handed on.
    if (slotForChip->GetChip() || slot->GetBlock()) return;
    // Game time, so that nothing is created while the game is paused.
    const auto now = static_cast<float>(GetTime().GetTime());
    if (now < lastTime + delay) return;
    lastTime = now;
    CreateChip();
}

void SlotGenerator::CreateChip() {
    SessionAssistant& session = *SessionAssistant::main;
    FieldAssistant& board = *FieldAssistant::main;
    // Just above the cell, so the new chip drops into it.
    const Vector3 position = Object().GetPosition() + Vector3{0, 0.2f, 0};
    // Sugar drops wait for the player's first swap.
    if (session.creatingSugarTask <= 0 || session.firstChipGeneration) {
        const float stonePortion = LevelProfile::main ? LevelProfile::main->stonePortion : 0;
        if (GetRandom().Range(0.0f, 1.0f) > stonePortion) {
            board.GetNewSimpleChip(slot->x, slot->y, position);
        } else {
            board.GetNewStone(slot->x, slot->y, position);
        }
    } else {
        board.GetSugarChip(slot->x, slot->y, position);
        --session.creatingSugarTask;
    }
}

}  // namespace chipfall
