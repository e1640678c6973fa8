/*
 * Carries a bomb from creation to removal. Awake stamps it with the current event, ArmedCell
 * compares that stamp to decide whether a blast may start, BeginBlast opens the blast, and
 * LeaveAfter holds the object until its clip ends.
 */
#include "chips/BombKind.h"

#include "audio/AudioAssistant.h"
#include "board/SlotForChip.h"
#include "chips/Chip.h"
#include "platform/Animation.h"
#include "platform/SceneObject.h"
#include "session/SessionAssistant.h"

namespace chipfall {

void BombKind::Awake() {
    ChipKind::Awake();
    if (SessionAssistant* session = SessionAssistant::main) birth = session->eventCount;
    AudioAssistant::Shot(CreationSound());
}

Slot* BombKind::ArmedCell() {
    if (!chip) return nullptr;
    // A bomb born in event 7 ignores a hit while the counter still reads 7 and can go off from 8
    // on.
    if (SessionAssistant* session = SessionAssistant::main; session && birth == session->eventCount) {
        // Chip::DestroyChip set this flag and returns early while it is set, so a later hit would
        // otherwise be ignored.
        chip->destroing = false;
        return nullptr;
    }
    SlotForChip* holder = chip->parentSlot.Get();
    if (!holder || !holder->slot) {
        Object().Destroy();
        return nullptr;
    }
    return holder->slot;
}

void BombKind::BeginBlast(const char* bumpClip, const char* sound) {
    matching(true);
    if (Animation* animation = Object().GetBehaviour<Animation>()) animation->Play(bumpClip);
    AudioAssistant::Shot(sound);
}

Routine BombKind::LeaveAfter(const char* bumpClip) {
    // The reference is tested again after each frame, as the animation may go meanwhile; without
    // one the bomb is removed at once.
    Ref<Animation> animation = Object().GetBehaviour<Animation>();
    while (animation && animation->IsPlaying(bumpClip)) co_await NextFrame();
    Object().Destroy();
}

}  // namespace chipfall
