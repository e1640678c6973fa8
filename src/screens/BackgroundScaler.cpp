/*
 * Sets a uniform scale of camera size times `multiplier`; at the defaults, size 8 gives 1.6.
 */
#include "screens/BackgroundScaler.h"

#include <algorithm>

#include "platform/Camera.h"
#include "platform/SceneObject.h"

namespace chipfall {

void BackgroundScaler::LateUpdate() {
    const Camera* camera = targetCamera.Get();
    if (!camera) return;
    // Camera size 2 is raised to 5, giving scale 1.
    Object().SetLocalScale(Vector3::One() * (std::max(minSize, camera->orthographicSize) * multiplier));
}

}  // namespace chipfall
