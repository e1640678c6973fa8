// BackgroundScaler: keeps the picture behind the board filling the view as the field camera zooms:
// after every other per-frame step it scales its object with the camera's size.
#pragma once

#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace chipfall {

class Camera;

class BackgroundScaler : public BehaviourOf<BackgroundScaler> {
public:
    Ref<Camera> targetCamera;
    // Below this camera size the background keeps its scale.
    float minSize = 5.0f;
    float multiplier = 0.2f;

protected:
    void LateUpdate() override;
};

}  // namespace chipfall
