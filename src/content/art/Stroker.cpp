#include "content/art/Stroker.h"

#include <algorithm>
#include <cmath>

namespace chipfall {

namespace {
Point Normal(Point direction) {
    return {-direction.y, direction.x};
}

Point Rotated(Point v, float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// Drops points that repeat their predecessor, which have no direction to offset along.
std::vector<Point> Cleaned(const Contour& contour, float epsilon) {
    std::vector<Point> out;
    for (const Point& p : contour.points) {
        if (out.empty() || Length(p - out.back()) > epsilon) out.push_back(p);
    }
    if (contour.closed && out.size() > 1 && Length(out.front() - out.back()) <= epsilon) out.pop_back();
    return out;
}

class Outline {
public:
    Outline(float halfWidth, float tolerance) : hw_(halfWidth) {
        // The angle one straight piece of a round join or cap may span within the tolerance.
        const float ratio = std::clamp(1 - tolerance / halfWidth, -1.0f, 1.0f);
        step_ = std::max(2 * std::acos(ratio), 0.05f);
    }

    // Around `centre` from offset `from` turning by `sweep` radians, without the first point.
    void ArcAround(std::vector<Point>& out, Point centre, Point from, float sweep) const {
        const int n = std::max(1, static_cast<int>(std::ceil(std::fabs(sweep) / step_)));
        for (int i = 1; i <= n; ++i) out.push_back(centre + Rotated(from, sweep * float(i) / float(n)) * hw_);
    }

    // The offset line on the normal side of pts[first..last], walking forward, with joins.
    void Side(std::vector<Point>& out, const std::vector<Point>& pts, bool closed) const {
        const size_t n = pts.size();
        auto dir = [&](size_t i) {
            const Point d = pts[(i + 1) % n] - pts[i];
            return d * (1 / Length(d));
        };
        const size_t segments = closed ? n : n - 1;
        for (size_t s = 0; s < segments; ++s) {
            const Point d = dir(s);
            const Point nrm = Normal(d);
            const Point a = pts[s], b = pts[(s + 1) % n];
            if (s == 0 && !closed) out.push_back(a + nrm * hw_);
            if (!closed && s + 1 == segments) {
                out.push_back(b + nrm * hw_);
                break;
            }
            const Point nextDir = dir((s + 1) % n);
            const Point nextNrm = Normal(nextDir);
            const float turn = Cross(d, nextDir);
            const float angle = std::atan2(turn, Dot(d, nextDir));
            out.push_back(b + nrm * hw_);
            if (turn > 0) {
                // The inside of the turn: going through the vertex keeps the overlap covered.
                out.push_back(b);
                out.push_back(b + nextNrm * hw_);
            } else {
                ArcAround(out, b, nrm, angle);
            }
        }
    }

    void Cap(std::vector<Point>& out, Point end, Point direction, LineCap cap) const {
        const Point nrm = Normal(direction);
        if (cap == LineCap::Butt) {
            out.push_back(end - nrm * hw_);
            return;
        }
        // From the normal side round the front of the end to the other side.
        ArcAround(out, end, nrm, -pi);
    }

private:
    float hw_;
    float step_;
};
}  // namespace

std::vector<std::vector<Point>> StrokeOutline(const std::vector<Contour>& contours, float halfWidth,
                                              LineCap cap, float tolerance) {
    std::vector<std::vector<Point>> polygons;
    if (halfWidth <= 0) return polygons;
    const Outline outline(halfWidth, tolerance);
    for (const Contour& contour : contours) {
        std::vector<Point> pts = Cleaned(contour, halfWidth * 1e-3f);
        if (pts.empty()) continue;
        if (pts.size() == 1) {
            if (cap == LineCap::Round) {
                std::vector<Point> dot;
                outline.ArcAround(dot, pts[0], {1, 0}, 2 * pi);
                polygons.push_back(std::move(dot));
            }
            continue;
        }
        const bool closed = contour.closed && pts.size() > 2;
        std::vector<Point> reversed(pts.rbegin(), pts.rend());
        if (closed) {
            // Two loops of opposite turning: the ring between them has winding one.
            std::vector<Point> outer, inner;
            outline.Side(outer, pts, true);
            outline.Side(inner, reversed, true);
            polygons.push_back(std::move(outer));
            polygons.push_back(std::move(inner));
            continue;
        }
        std::vector<Point> shape;
        const auto unit = [](Point v) { return v * (1 / Length(v)); };
        outline.Side(shape, pts, false);
        outline.Cap(shape, pts.back(), unit(pts.back() - pts[pts.size() - 2]), cap);
        outline.Side(shape, reversed, false);
        outline.Cap(shape, reversed.back(), unit(reversed.back() - reversed[reversed.size() - 2]), cap);
        polygons.push_back(std::move(shape));
    }
    return polygons;
}

}  // namespace chipfall
