#include "obstacles/Block.h"

#include "board/ContentAssistant.h"
#include "board/FieldAssistant.h"
#include "board/Slot.h"
#include "board/SlotGravity.h"
#include "obstacles/LevelPicture.h"
#include "platform/Animation.h"
#include "platform/SceneObject.h"
#include "platform/SpriteRenderer.h"

namespace chipfall {

void Block::Initialize() {
    slot->gravity = false;
    sr = Object().GetBehaviour<SpriteRenderer>();
    eventCountBorn = CurrentEvent();
    ShowLevelPicture(sr.Get(), sprites, level);
}

void Block::BlockCrush() {
    // Already hit in this event, or created in it.
    if (eventCountBorn == CurrentEvent()) return;
    eventCountBorn = CurrentEvent();
    if (ContentAssistant::main) ContentAssistant::main->GetItem("BlockCrush", Object().GetPosition());
    --level;
    // A block of a board that is being replaced leaves the new board's description alone.
    if (FieldAssistant* board = FieldAssistant::main; board && board->GetSlot(slot->x, slot->y) == slot)
        board->field->blocks(slot->x, slot->y) = level;
    if (level == 0) {
        slot->gravity = true;
        SlotGravity::Reshading();
        Object().Destroy();
    } else if (level > 0) {
        if (Animation* animation = Object().GetBehaviour<Animation>()) animation->Play("BlockCrush");
        ShowLevelPicture(sr.Get(), sprites, level);
    }
    // Below 0: a block already on its way out, hit again in a later event of the same frame. Only
    // the effect and the count remain of that hit.
}

}  // namespace chipfall
