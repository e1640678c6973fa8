// Paint: what a canvas fills a shape with — a solid colour, or a linear or (elliptical) radial
// gradient through colour stops. Built by the sprite drawings; the canvas samples it per pixel.
#pragma once

#include <algorithm>
#include <array>
#include <vector>

#include "content/art/Geometry.h"
#include "platform/Color.h"

namespace chipfall {

struct GradientStop {
    float offset = 0;  // 0 to 1 along the gradient
    Color color;
};

// A colour multiplied by its alpha, the form compositing works in.
struct Premultiplied {
    float r = 0, g = 0, b = 0, a = 0;
};

class Paint {
public:
    enum class Kind { Solid, Linear, Radial };

    static Paint Solid(Color colour);
    // Stops run from `from` (offset 0) to `to` (offset 1); beyond them the end colours hold.
    static Paint Linear(Point from, Point to, const std::vector<GradientStop>& stops);
    // Offset 0 at the centre, 1 on the ellipse of the given radii.
    static Paint Radial(Point centre, float radius, const std::vector<GradientStop>& stops);
    static Paint Radial(Point centre, float radiusX, float radiusY, const std::vector<GradientStop>& stops);

    Kind GetKind() const { return kind_; }
    // The same paint after moving its points with `map` (radii follow its mean scale).
    Paint Mapped(const Affine& map) const;

    // The gradient parameter (not clamped) of a point, 0 for a solid paint.
    float ParameterAt(Point p) const;
    // Colour at gradient parameter t, premultiplied; t is clamped to [0, 1].
    const Premultiplied& At(float t) const {
        // min/max rather than clamp so that a NaN parameter lands on an end, not out of range.
        const float clamped = std::max(0.0f, std::min(t, 1.0f));
        return lut_[static_cast<unsigned>(static_cast<int>(clamped * float(lutSize - 1) + 0.5f))];
    }

    // Gradient geometry, for the canvas's row loops.
    Point from;
    Point to;
    Point centre;
    float radiusX = 1;
    float radiusY = 1;

private:
    static constexpr int lutSize = 256;
    void BuildTable(std::vector<GradientStop> stops);

    Kind kind_ = Kind::Solid;
    std::array<Premultiplied, lutSize> lut_{};
};

}  // namespace chipfall
