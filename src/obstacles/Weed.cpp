/*
 * Enters an initialized weed in the shared list `all`, destroys it on a hit from a later event
 * than its creation, and drops it from the list when it is disabled.
 */
#include "obstacles/Weed.h"

#include <algorithm>

#include "board/ContentAssistant.h"
#include "board/Slot.h"
#include "board/SlotGravity.h"
#include "platform/Random.h"
#include "platform/SceneObject.h"
#include "session/SessionAssistant.h"

namespace chipfall {

void Weed::Start() {
    Object().SetLocalEulerAngles({0, 0, GetRandom().Range(0.0f, 360.0f)});
}

void Weed::Initialize() {
    slot->gravity = false;
    eventCountBorn = CurrentEvent();
    all.push_back(this);
}

void Weed::BlockCrush() {
    if (eventCountBorn == CurrentEvent() || destroying) return;
    // IllnessRoutine waits for a swapEvent above this value, so a swap that crushed a weed brings
    // no growth.
    if (SessionAssistant::main) lastSwapWithCrush = SessionAssistant::main->swapEvent;
    destroying = true;
    eventCountBorn = CurrentEvent();
    if (ContentAssistant::main) ContentAssistant::main->GetItem("WeedCrush", Object().GetPosition());
    slot->gravity = true;
    SlotGravity::Reshading();
    Object().Destroy();
}

void Weed::OnDisable() {
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

}  // namespace chipfall
