/*
 * Converts between screen pixels and world points for an orthographic view centred on the camera's
 * object. Both directions share one scale, taken from the screen's height, so pixels are square in
 * the world. The forms without a screen size ask the engine's input for it and need an attached
 * camera.
 */
#include "platform/Camera.h"

#include <stdexcept>
#include <string>

#include "platform/Engine.h"
#include "platform/SceneObject.h"

namespace chipfall {

namespace {
// World units per pixel: the view is 2 × size high, whatever the screen's width.
float UnitsPerPixel(float orthographicSize, Vector2 screenSize) {
    // Written as a negated test so that a NaN height is refused along with zero and negative ones.
    if (!(screenSize.y > 0)) {
        throw std::invalid_argument("Camera: a screen of height " + std::to_string(screenSize.y) +
                                    " pixels shows nothing; pass the screen size in pixels");
    }
    // Size 5 on a screen 1000 pixels high gives 0.01 units per pixel.
    return 2 * orthographicSize / screenSize.y;
}
}  // namespace

Vector3 Camera::ScreenToWorldPoint(Vector3 screen, Vector2 screenSize) const {
    const float scale = UnitsPerPixel(orthographicSize, screenSize);
    const Vector3 eye = Object().GetPosition();
    // At that scale, with 2000 x 1000 pixels, x = 1500 lies (1500 - 1000) * 0.01 = 5 units right
    // of the eye.
    return {eye.x + (screen.x - screenSize.x / 2) * scale, eye.y + (screen.y - screenSize.y / 2) * scale,
            eye.z + screen.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector2 screen, Vector2 screenSize) const {
    return ScreenToWorldPoint(Vector3{screen.x, screen.y, 0}, screenSize);
}

Vector3 Camera::ScreenToWorldPoint(Vector2 screen) const {
    return ScreenToWorldPoint(screen, EngineScreenSize());
}

Ray Camera::ScreenPointToRay(Vector2 screen, Vector2 screenSize) const {
    return {ScreenToWorldPoint(screen, screenSize), Vector3{0, 0, 1}};
}

Ray Camera::ScreenPointToRay(Vector2 screen) const {
    return ScreenPointToRay(screen, EngineScreenSize());
}

Vector3 Camera::WorldToScreenPoint(Vector3 world, Vector2 screenSize) const {
    const float scale = UnitsPerPixel(orthographicSize, screenSize);
    // The scale is a divisor below, so a zero, negative or NaN orthographic size must stop here.
    if (!(scale > 0)) {
        throw std::invalid_argument("Camera::WorldToScreenPoint: an orthographic size of " +
                                    std::to_string(orthographicSize) + " maps the world onto no pixels");
    }
    const Vector3 eye = Object().GetPosition();
    return {(world.x - eye.x) / scale + screenSize.x / 2, (world.y - eye.y) / scale + screenSize.y / 2,
            world.z - eye.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    return WorldToScreenPoint(world, EngineScreenSize());
}

Vector2 Camera::EngineScreenSize() const {
    return GetEngine().GetInput().GetScreenSize();
}

}  // namespace chipfall
