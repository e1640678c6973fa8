// Camera: the orthographic view through which the board is seen and touched. Its object's
// position is the centre of the view (it looks along +z, unturned) and `orthographicSize` is half
// the view's height in world units; the width follows the screen's aspect. The input path turns
// screen pixels into world points with it; the field camera moves and zooms it.
//
// Screen points are pixels with the origin at the bottom-left corner and y growing upwards, as
// Input reports them: (0, 0) is the view's bottom-left corner, the screen size its top-right one.
#pragma once

#include "platform/Behaviour.h"
#include "platform/Vector2.h"
#include "platform/Vector3.h"

namespace chipfall {

struct Ray {
    Vector3 origin;
    Vector3 direction;
};

class Camera : public BehaviourOf<Camera> {
public:
    float orthographicSize = 5;

    // The world point under a screen point, on the camera's own depth. A screen size without
    // height throws std::invalid_argument. The forms without a size use the engine's Input.
    Vector3 ScreenToWorldPoint(Vector2 screen, Vector2 screenSize) const;
    Vector3 ScreenToWorldPoint(Vector2 screen) const;
    // As above; the screen point's z is the distance in front of the camera.
    Vector3 ScreenToWorldPoint(Vector3 screen, Vector2 screenSize) const;
    // From the world point under the screen point on the camera's depth, straight ahead (0, 0, 1).
    Ray ScreenPointToRay(Vector2 screen, Vector2 screenSize) const;
    Ray ScreenPointToRay(Vector2 screen) const;
    // The inverse: pixels, with z the distance in front of the camera.
    Vector3 WorldToScreenPoint(Vector3 world, Vector2 screenSize) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;

private:
    Vector2 EngineScreenSize() const;
};

}  // namespace chipfall
