// LineRenderer: a polyline through a list of positions, its colour and width running from the
// start values at the first point to the end values at the last. The bomb lightnings set its
// points every frame; the draw list turns them into world-space points.
#pragma once

#include <string>
#include <vector>

#include "platform/Color.h"
#include "platform/Renderer.h"
#include "platform/Vector3.h"

namespace chipfall {

class LineRenderer : public BehaviourOf<LineRenderer, Renderer> {
public:
    Color startColor;
    Color endColor;
    float startWidth = 0.05f;
    float endWidth = 0.05f;
    // Positions are world positions; when false, they are local to the object and move with it.
    bool useWorldSpace = true;
    std::string texture;

    // New positions start at the origin; shrinking keeps the first `count`. A negative count
    // is std::invalid_argument.
    void SetPositionCount(int count);
    int GetPositionCount() const { return static_cast<int>(positions_.size()); }
    // An index outside [0, count) is std::out_of_range.
    void SetPosition(int index, Vector3 position);
    Vector3 GetPosition(int index) const;
    const std::vector<Vector3>& GetPositions() const { return positions_; }

    // The same copy, keeping the room of the positions when the source has none.
    void ResetFrom(const Behaviour& source) override;

private:
    void CheckIndex(int index) const;

    std::vector<Vector3> positions_;

protected:
    DrawableKind DrawsAs() const override { return DrawableKind::Line; }
};

}  // namespace chipfall
