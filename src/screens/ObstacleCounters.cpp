// The counts of JellyCounter and BlockCounter: every live object of the kind in the scene, those
// already destroyed this frame left out.
#include "obstacles/Block.h"
#include "obstacles/Jelly.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "screens/BlockCounter.h"
#include "screens/JellyCounter.h"

namespace chipfall {

namespace {
template <class Kind>
int32_t CountLive(const Scene& scene) {
    int32_t count = 0;
    scene.ForEachBehaviour<Kind>([&](const Kind& found) { count += !found.Object().IsDestroying(); });
    return count;
}
}  // namespace

int32_t JellyCounter::CountNow() const {
    return CountLive<Jelly>(GetScene());
}

int32_t BlockCounter::CountNow() const {
    return CountLive<Block>(GetScene());
}

}  // namespace chipfall
