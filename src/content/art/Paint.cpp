/*
 * Turns a colour or a list of gradient stops into a table of premultiplied colours, and a point
 * into a position along the gradient. The factories build the table once; after that a lookup
 * needs only ParameterAt followed by At. Geometry and table are independent, so a paint can be
 * moved without rebuilding its colours.
 */
#include "content/art/Paint.h"

#include <algorithm>
#include <stdexcept>

namespace chipfall {

namespace {
Premultiplied Premultiply(Color c) {
    // Clamping before multiplying keeps each channel no larger than alpha: red 1.2 at alpha 0.5
    // gives 0.5, not 0.6.
    const float a = std::clamp(c.a, 0.0f, 1.0f);
    return {std::clamp(c.r, 0.0f, 1.0f) * a, std::clamp(c.g, 0.0f, 1.0f) * a, std::clamp(c.b, 0.0f, 1.0f) * a,
            a};
}
}  // namespace

Paint Paint::Solid(Color colour) {
    Paint paint;
    paint.kind_ = Kind::Solid;
    paint.lut_.fill(Premultiply(colour));
    return paint;
}

Paint Paint::Linear(Point from, Point to, const std::vector<GradientStop>& stops) {
    Paint paint;
    paint.kind_ = Kind::Linear;
    paint.from = from;
    paint.to = to;
    paint.BuildTable(stops);
    return paint;
}

Paint Paint::Radial(Point centre, float radius, const std::vector<GradientStop>& stops) {
    return Radial(centre, radius, radius, stops);
}

Paint Paint::Radial(Point centre, float radiusX, float radiusY, const std::vector<GradientStop>& stops) {
    // ParameterAt divides by both radii, so zero must be refused here.
    if (radiusX <= 0 || radiusY <= 0) throw std::invalid_argument("a radial gradient needs positive radii");
    Paint paint;
    paint.kind_ = Kind::Radial;
    paint.centre = centre;
    paint.radiusX = radiusX;
    paint.radiusY = radiusY;
    paint.BuildTable(stops);
    return paint;
}

Paint Paint::Mapped(const Affine& map) const {
    Paint paint = *this;
    paint.from = map.Apply(from);
    paint.to = map.Apply(to);
    paint.centre = map.Apply(centre);
    // Both radii get one scale and the axes stay level, so a rotation moves an ellipse's centre
    // but doesn't turn the ellipse.
    const float scale = map.MeanScale();
    paint.radiusX = radiusX * scale;
    paint.radiusY = radiusY * scale;
    return paint;
}

float Paint::ParameterAt(Point p) const {
    switch (kind_) {
        case Kind::Solid:
            return 0;
        case Kind::Linear: {
            const Point axis = to - from;
            const float lengthSquared = Dot(axis, axis);
            // Projects the point on the axis: from (0, 0) to (2, 0), the point (1, 5) gives 2 / 4
            // = 0.5. Coinciding ends give 0 instead of a division by zero.
            return lengthSquared > 0 ? Dot(p - from, axis) / lengthSquared : 0;
        }
        case Kind::Radial: {
            const float dx = (p.x - centre.x) / radiusX, dy = (p.y - centre.y) / radiusY;
            return std::sqrt(dx * dx + dy * dy);
        }
    }
    return 0;
}

void Paint::BuildTable(std::vector<GradientStop> stops) {
    if (stops.empty()) throw std::invalid_argument("a gradient needs at least one colour stop");
    // Being stable, the sort keeps the given order of stops with equal offsets, so two at 0.5 make
    // a sharp change from the first colour to the second.
    std::stable_sort(stops.begin(), stops.end(),
                     [](const GradientStop& l, const GradientStop& r) { return l.offset < r.offset; });
    // Interpolating premultiplied colours keeps a fade to transparent from darkening on the way.
    size_t next = 0;
    for (int i = 0; i < lutSize; ++i) {
        const float t = float(i) / float(lutSize - 1);
        while (next < stops.size() && stops[next].offset < t) ++next;
        Premultiplied value;
        if (next == 0) {
            value = Premultiply(stops.front().color);
        } else if (next == stops.size()) {
            value = Premultiply(stops.back().color);
        } else {
            const GradientStop& l = stops[next - 1];
            const GradientStop& r = stops[next];
            const float span = r.offset - l.offset;
            // With stops at 0 and 0.45, entry 51 has t = 0.2 and k = 0.44.
            const float k = span > 0 ? (t - l.offset) / span : 1.0f;
            const Premultiplied a = Premultiply(l.color), b = Premultiply(r.color);
            value = {a.r + (b.r - a.r) * k, a.g + (b.g - a.g) * k, a.b + (b.b - a.b) * k,
                     a.a + (b.a - a.a) * k};
        }
        lut_[static_cast<size_t>(i)] = value;
    }
}

}  // namespace chipfall
