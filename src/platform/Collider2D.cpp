/*
 * Places an object's touch circle in the world and tests points against it, computing centre and
 * radius afresh on each call so that they follow the transform.
 */
#include "platform/Collider2D.h"

#include <cmath>

#include "platform/SceneObject.h"

namespace chipfall {

Vector3 CircleCollider2D::GetWorldCenter() const {
    return Object().LocalToWorld().TransformPoint(offset);
}

float CircleCollider2D::GetWorldRadius() const {
    return radius * std::abs(Object().GetLossyScale().x);
}

bool CircleCollider2D::OverlapPoint(Vector3 world) const {
    const Vector3 center = GetWorldCenter();
    const float r = GetWorldRadius();
    const float dx = world.x - center.x;
    const float dy = world.y - center.y;
    // Compares squares, which spares a square root.
    return dx * dx + dy * dy <= r * r;
}

}  // namespace chipfall
