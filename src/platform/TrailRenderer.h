// TrailRenderer: a fading streak behind a moving object, such as a chip flying off the board. Each
// LateUpdate it records its object's world position stamped with the game time and forgets points
// older than `time`; the draw list shows the points from the newest (start) to the oldest (end).
#pragma once

#include <deque>

#include "platform/Color.h"
#include "platform/Renderer.h"
#include "platform/Vector3.h"

namespace chipfall {

struct TrailPoint {
    Vector3 position;
    double time = 0;  // game time when recorded
};

class TrailRenderer : public BehaviourOf<TrailRenderer, Renderer> {
public:
    float time = 0.5f;  // seconds of game time a point stays
    float startWidth = 0.1f;
    float endWidth = 0;
    Color startColor;
    Color endColor;
    // A new position closer than this to the newest point is not recorded (0: one every frame).
    float minVertexDistance = 0;

    // Oldest first.
    const std::deque<TrailPoint>& GetPoints() const { return points_; }
    void Clear() { points_.clear(); }

protected:
    DrawableKind DrawsAs() const override { return DrawableKind::Trail; }
    void LateUpdate() override;

private:
    std::deque<TrailPoint> points_;
};

}  // namespace chipfall
