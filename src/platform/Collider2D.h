// CircleCollider2D: the touch area of an object (a chip) as a circle in the xy plane. The input
// path asks it whether a world point is inside; the circle follows the object's position and
// scale, with an offset given in the object's own space.
#pragma once

#include "platform/Behaviour.h"
#include "platform/Vector3.h"

namespace chipfall {

class CircleCollider2D : public BehaviourOf<CircleCollider2D> {
public:
    float radius = 0.3f;
    Vector3 offset;

    // The centre is the offset carried through the object's transform; the radius scales with
    // the absolute x of the lossy scale. z is ignored; a point on the rim is inside.
    bool OverlapPoint(Vector3 world) const;
    Vector3 GetWorldCenter() const;
    float GetWorldRadius() const;
};

}  // namespace chipfall
