// Lightning: the flickering line from a bomb to its targets (and between teleport cells). Its ends
// follow two objects; a few times a second its bend points jump to new offsets. When an end is
// gone or inactive it fades out and removes itself. Created through CreateLightning.
#pragma once

#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Color.h"
#include "platform/Vector3.h"

namespace chipfall {

class LineRenderer;
class SceneObject;

class Lightning : public BehaviourOf<Lightning> {
public:
    Ref<SceneObject> start;
    Ref<SceneObject> end;
    int bend = 2;
    std::vector<Vector3> bendPoint;
    Color color;
    std::string sortingLayer = "Default";
    int sortingOrder = 0;
    Ref<LineRenderer> line;
    float distance = 0;
    float lastTime = -100;
    float frequency = 3;
    bool destroing = false;
    Vector3 a;
    Vector3 b;

    // A new copy of the registry item "Lightning" between `start` and `end`; it takes its shape
    // from its first frame on.
    static Lightning& CreateLightning(int bend, SceneObject& start, SceneObject& end, Color color);

    Routine FadeOut();

    // The same copy, keeping the room of the bend points when the source has none.
    void ResetFrom(const Behaviour& source) override;

protected:
    void Start() override;
    void Update() override;
};

}  // namespace chipfall
