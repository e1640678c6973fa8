#include "obstacles/Branch.h"

#include "board/ContentAssistant.h"
#include "board/Slot.h"
#include "board/SlotGravity.h"
#include "platform/Random.h"
#include "platform/SceneObject.h"

namespace chipfall {

void Branch::Start() {
    Object().SetLocalEulerAngles({0, 0, GetRandom().Range(0.0f, 360.0f)});
}

void Branch::Initialize() {
    gravity = slot->Object().GetBehaviour<SlotGravity>();
    slot->gravity = false;
    if (gravity) gravity->SetEnabled(false);
    eventCountBorn = CurrentEvent();
}

void Branch::BlockCrush() {
    // `destroying` keeps a crushed branch, still in its cell until the end of the frame, from
    // reacting to a later event of that frame.
    if (eventCountBorn == CurrentEvent() || destroying) return;
    eventCountBorn = CurrentEvent();
    destroying = true;
    if (ContentAssistant::main) ContentAssistant::main->GetItem("BranchCrush", Object().GetPosition());
    slot->gravity = true;
    SlotGravity::Reshading();
    // The chip of the cell stays where it is.
    Object().Destroy();
}

void Branch::OnDestroy() {
    // The whole board may be going; a cell on its way out is left switched off.
    SlotGravity* cellGravity = gravity.Get();
    if (cellGravity && !cellGravity->Object().IsDestroying()) cellGravity->SetEnabled(true);
}

}  // namespace chipfall
