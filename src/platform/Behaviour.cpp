/*
 * Links a behaviour to its surroundings: every service is reached from the owning object through
 * its scene to the engine. The getters therefore need an attached behaviour.
 */
#include "platform/Behaviour.h"

#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"

namespace chipfall {

Scene& Behaviour::GetScene() const {
    return object_->GetScene();
}
Engine& Behaviour::GetEngine() const {
    return GetScene().GetEngine();
}
const Time& Behaviour::GetTime() const {
    return GetEngine().GetTime();
}
Random& Behaviour::GetRandom() const {
    return GetEngine().GetRandom();
}

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Without an object there is no scene to tell, so only the flag changes.
    if (!object_) return;
    if (enabled) {
        GetScene().GoLive(*this);
    } else {
        GetScene().GoDormant(*this, false);
    }
}

RoutineId Behaviour::StartRoutine(Routine routine) {
    if (!live_) return 0;
    // The behaviour itself is the owner key that StopAllRoutines later passes.
    return GetEngine().GetRoutines().Start(this, std::move(routine));
}

void Behaviour::StopRoutine(RoutineId id) {
    GetEngine().GetRoutines().Stop(id);
}

void Behaviour::StopAllRoutines() {
    GetEngine().GetRoutines().StopAll(this);
}

}  // namespace chipfall
