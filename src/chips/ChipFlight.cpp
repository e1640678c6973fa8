#include "chips/ChipFlight.h"

#include <algorithm>
#include <cmath>

#include "chips/Chip.h"
#include "chips/SetSortingLayer.h"
#include "platform/Random.h"
#include "platform/SceneObject.h"
#include "platform/SpriteRenderer.h"
#include "platform/Time.h"

namespace chipfall {

namespace {
constexpr float bottomOfFlight = -10;
// Far beyond any view of the board, above or to either side.
constexpr float edgeOfSight = 20;
constexpr float fallAcceleration = 20;
constexpr float fallSpeedLimit = 40;
constexpr const char* frontLayer = "Foreground";
}  // namespace

void RaiseToFrontLayer(SceneObject& chip, bool children) {
    if (auto* sprite = chip.GetBehaviour<SpriteRenderer>()) sprite->sortingLayerName = frontLayer;
    if (!children) return;
    if (auto* layer = chip.GetBehaviourInChildren<SetSortingLayer>()) {
        layer->sortingLayerName = frontLayer;
        layer->Refresh();
    }
}

Routine ChipFlight(Chip* chip, FlightStyle style) {
    SceneObject& object = chip->Object();
    Random& random = chip->GetRandom();
    float fall = 0;
    const float throwX = random.Range(-3.0f, 3.0f);
    const float throwY = random.Range(1.0f, 5.0f);
    const Vector3 launch = Vector3{throwX, throwY, 0} + chip->impulse;
    chip->impulse = Vector3{};
    RaiseToFrontLayer(object, style.raiseChildLayers);
    const float spin = random.Range(-style.spinRange, style.spinRange);
    const float growth = random.Range(0.2f, 0.8f);
    const Time& time = chip->GetTime();
    while (true) {
        // Most chips fall off below the board. One thrown harder than its fall can ever pull (the
        // pushes of many blasts add up on a chip being crushed) would fly on for ever, holding the
        // board's count of moving chips if it was moving when crushed; it ends once out of sight.
        const Vector3 at = object.GetPosition();
        if (at.y <= bottomOfFlight || at.y >= edgeOfSight || std::fabs(at.x) >= edgeOfSight) {
            if (style.destroyBelowBoard) object.Destroy();
            co_return;
        }
        const float dt = time.GetDeltaTime();
        fall = std::min(fall + fallAcceleration * dt, fallSpeedLimit);
        const float s = object.GetLocalScale().x;
        Vector3 position = object.GetPosition();
        position += launch * dt * s;
        position -= Vector3{0, 1, 0} * dt * fall * s;
        object.SetPosition(position);
        Vector3 angles = object.GetLocalEulerAngles();
        angles.z += spin * dt;
        object.SetLocalEulerAngles(angles);
        object.SetLocalScale(object.GetLocalScale() + Vector3::One() * growth * dt);
        co_await NextFrame();
    }
}

}  // namespace chipfall
