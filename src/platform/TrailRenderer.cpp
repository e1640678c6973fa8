#include "platform/TrailRenderer.h"

#include "platform/SceneObject.h"
#include "platform/Time.h"

namespace chipfall {

void TrailRenderer::LateUpdate() {
    // LateUpdate, so the point is where the object ended up after everything moved it this frame.
    const double now = GetTime().GetTime();
    const Vector3 head = Object().GetPosition();
    if (points_.empty() || Vector3::Distance(points_.back().position, head) >= minVertexDistance) {
        points_.push_back({head, now});
    }
    while (!points_.empty() && now - points_.front().time > time) points_.pop_front();
}

}  // namespace chipfall
