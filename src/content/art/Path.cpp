/*
 * Builds shapes as a list of verbs beside a flat list of points, and cuts them into straight
 * chords for drawing. Move and Line own one point, Quad two, Cubic three and Close none; Flatten
 * walks both lists in step, so a builder must add exactly that many. The ready-made shapes are put
 * together from the same few builders.
 */
#include "content/art/Path.h"

#include <algorithm>
#include <stdexcept>

namespace chipfall {

namespace {
// Control distance that makes a cubic follow a quarter circle to within 0.03 %.
constexpr float kappa = 0.5522847f;

int Pieces(float deviation, float tolerance) {
    // The error of a chord falls with the square of the number of pieces, hence the root: a
    // deviation of 1 at tolerance 0.25 needs 2 pieces. The tolerance must be above 0. A straight
    // curve still gets one piece, and beyond 256 the tolerance no longer holds.
    const float n = std::ceil(std::sqrt(deviation / tolerance));
    return std::clamp(static_cast<int>(n), 1, 256);
}
}  // namespace

Path& Path::MoveTo(Point p) {
    verbs_.push_back(Verb::Move);
    points_.push_back(p);
    return *this;
}

Path& Path::LineTo(Point p) {
    // A path that isn't empty must start with a Move, because Flatten adds points to the last
    // contour without checking that there is one.
    if (verbs_.empty()) return MoveTo(p);
    verbs_.push_back(Verb::Line);
    points_.push_back(p);
    return *this;
}

Path& Path::QuadTo(Point control, Point p) {
    if (verbs_.empty()) MoveTo(control);
    verbs_.push_back(Verb::Quad);
    points_.push_back(control);
    points_.push_back(p);
    return *this;
}

Path& Path::CubicTo(Point control1, Point control2, Point p) {
    if (verbs_.empty()) MoveTo(control1);
    verbs_.push_back(Verb::Cubic);
    points_.push_back(control1);
    points_.push_back(control2);
    points_.push_back(p);
    return *this;
}

Path& Path::Close() {
    // Closing an empty or just closed path does nothing. Close neither starts a contour nor
    // returns to the first point, so begin the next outline with MoveTo.
    if (!verbs_.empty() && verbs_.back() != Verb::Close) verbs_.push_back(Verb::Close);
    return *this;
}

Path& Path::Append(const Path& other) {
    verbs_.insert(verbs_.end(), other.verbs_.begin(), other.verbs_.end());
    points_.insert(points_.end(), other.points_.begin(), other.points_.end());
    return *this;
}

Path Path::Transformed(const Affine& map) const {
    Path out = *this;
    // Moving the control points is enough, since an affine map of a Bézier curve is the curve of
    // the mapped points.
    for (Point& p : out.points_) p = map.Apply(p);
    return out;
}

void Path::Bounds(Point& low, Point& high) const {
    low = {0, 0};
    high = {0, 0};
    if (points_.empty()) return;
    low = high = points_.front();
    // Control points count too. The curve stays within them, so the box encloses the path but can
    // be too large: for (0, 0), (1, 2), (2, 0) it reaches y = 2 while the curve peaks at 1. An
    // empty path gives a zero box at the origin.
    for (const Point& p : points_) {
        low = {std::min(low.x, p.x), std::min(low.y, p.y)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y)};
    }
}

std::vector<Contour> Path::Flatten(const Affine& map, float tolerance) const {
    std::vector<Contour> out;
    size_t at = 0;
    Point current;
    for (Verb verb : verbs_) {
        switch (verb) {
            case Verb::Move:
                // Points are mapped before the curves are cut, so the tolerance is measured in the
                // target space and a larger scale yields more pieces.
                current = map.Apply(points_[at++]);
                out.push_back({{current}, false});
                break;
            case Verb::Line:
                current = map.Apply(points_[at++]);
                out.back().points.push_back(current);
                break;
            case Verb::Quad: {
                const Point p0 = current, p1 = map.Apply(points_[at]), p2 = map.Apply(points_[at + 1]);
                at += 2;
                // A chord of 1/n of a quadratic strays at most |p0 - 2 p1 + p2| / (4 n²).
                const int n = Pieces(Length(p0 - p1 * 2 + p2) / 4, tolerance);
                // Starts at 1 because p0 is already the contour's last point.
                for (int i = 1; i <= n; ++i) {
                    const float t = float(i) / float(n), u = 1 - t;
                    out.back().points.push_back(p0 * (u * u) + p1 * (2 * u * t) + p2 * (t * t));
                }
                current = p2;
                break;
            }
            case Verb::Cubic: {
                const Point p0 = current, p1 = map.Apply(points_[at]), p2 = map.Apply(points_[at + 1]),
                            p3 = map.Apply(points_[at + 2]);
                at += 3;
                // A chord strays at most an eighth of the largest second derivative, which for a
                // cubic is 6 times the larger of these two differences; 6 / 8 gives the 0.75
                // below.
                const float bend = std::max(Length(p0 - p1 * 2 + p2), Length(p1 - p2 * 2 + p3));
                const int n = Pieces(bend * 0.75f, tolerance);
                for (int i = 1; i <= n; ++i) {
                    const float t = float(i) / float(n), u = 1 - t;
                    out.back().points.push_back(p0 * (u * u * u) + p1 * (3 * u * u * t) +
                                                p2 * (3 * u * t * t) + p3 * (t * t * t));
                }
                current = p3;
                break;
            }
            case Verb::Close:
                // Only the flag marks the closing edge; the first point isn't added again.
                out.back().closed = true;
                break;
        }
    }
    return out;
}

Path Path::Circle(Point centre, float radius) {
    return Ellipse(centre, radius, radius);
}

Path Path::Ellipse(Point c, float rx, float ry) {
    const float kx = rx * kappa, ky = ry * kappa;
    Path path;
    // Starts at the right and turns towards +y, the same sense as Rect and RoundedRect.
    path.MoveTo({c.x + rx, c.y});
    path.CubicTo({c.x + rx, c.y + ky}, {c.x + kx, c.y + ry}, {c.x, c.y + ry});
    path.CubicTo({c.x - kx, c.y + ry}, {c.x - rx, c.y + ky}, {c.x - rx, c.y});
    path.CubicTo({c.x - rx, c.y - ky}, {c.x - kx, c.y - ry}, {c.x, c.y - ry});
    path.CubicTo({c.x + kx, c.y - ry}, {c.x + rx, c.y - ky}, {c.x + rx, c.y});
    return path.Close();
}

Path Path::Rect(Point low, Point high) {
    const Point corners[] = {low, {high.x, low.y}, high, {low.x, high.y}};
    return Polygon(corners);
}

Path Path::RoundedRect(Point low, Point high, float r) {
    // Limits the radius to half the shorter side, where two arcs meet. `low` must not exceed
    // `high` on either axis, as std::clamp needs ordered bounds.
    r = std::clamp(r, 0.0f, std::min(high.x - low.x, high.y - low.y) * 0.5f);
    if (r <= 0) return Rect(low, high);
    // Measured from the corner, not from the arc's start: with r = 0.28 the control points lie
    // 0.125 from the corner.
    const float k = r * (1 - kappa);
    Path path;
    path.MoveTo({low.x + r, low.y});
    path.LineTo({high.x - r, low.y});
    path.CubicTo({high.x - k, low.y}, {high.x, low.y + k}, {high.x, low.y + r});
    path.LineTo({high.x, high.y - r});
    path.CubicTo({high.x, high.y - k}, {high.x - k, high.y}, {high.x - r, high.y});
    path.LineTo({low.x + r, high.y});
    path.CubicTo({low.x + k, high.y}, {low.x, high.y - k}, {low.x, high.y - r});
    path.LineTo({low.x, low.y + r});
    path.CubicTo({low.x, low.y + k}, {low.x + k, low.y}, {low.x + r, low.y});
    return path.Close();
}

Path Path::Arc(Point c, float radius, float from, float to) {
    Path path;
    const float sweep = to - from;
    // The small subtraction stops rounding error from adding a piece, so a full turn stays at 4. A
    // zero sweep still gets one.
    const int quarters = std::max(1, static_cast<int>(std::ceil(std::fabs(sweep) / (pi * 0.5f) - 1e-4f)));
    const float step = sweep / float(quarters);
    // Control length of a cubic that follows a circular arc of angle `step`.
    const float k = 4.0f / 3.0f * std::tan(step / 4) * radius;
    auto on = [&](float angle) {
        return Point{c.x + radius * std::cos(angle), c.y + radius * std::sin(angle)};
    };
    auto tangent = [&](float angle) { return Point{-std::sin(angle), std::cos(angle)}; };
    path.MoveTo(on(from));
    for (int i = 0; i < quarters; ++i) {
        const float a0 = from + step * float(i), a1 = a0 + step;
        path.CubicTo(on(a0) + tangent(a0) * k, on(a1) - tangent(a1) * k, on(a1));
    }
    return path;
}

Path Path::RegularPolygon(Point c, float radius, int sides, float rotation, float rounding) {
    if (sides < 3) throw std::invalid_argument("a regular polygon needs at least 3 sides");
    std::vector<Point> corners;
    for (int i = 0; i < sides; ++i) {
        // Subtracting a quarter turn puts the first corner at the top when the rotation is 0.
        const float angle = rotation + 2 * pi * float(i) / float(sides) - pi * 0.5f;
        corners.push_back({c.x + radius * std::cos(angle), c.y + radius * std::sin(angle)});
    }
    return Polygon(corners, rounding);
}

Path Path::Star(Point c, float outer, float inner, int points, float rotation, float rounding) {
    if (points < 2) throw std::invalid_argument("a star needs at least 2 points");
    std::vector<Point> corners;
    for (int i = 0; i < points * 2; ++i) {
        // Corners alternate between the two radii at half the spacing of the tips: 5 points give
        // 10 corners, 36 degrees apart.
        const float angle = rotation + pi * float(i) / float(points) - pi * 0.5f;
        const float r = i % 2 == 0 ? outer : inner;
        corners.push_back({c.x + r * std::cos(angle), c.y + r * std::sin(angle)});
    }
    return Polygon(corners, rounding);
}

Path Path::Polygon(std::span<const Point> points, float rounding) {
    Path path;
    const size_t n = points.size();
    if (n == 0) return path;
    if (rounding <= 0 || n < 3) {
        path.MoveTo(points[0]);
        for (size_t i = 1; i < n; ++i) path.LineTo(points[i]);
        return path.Close();
    }
    for (size_t i = 0; i < n; ++i) {
        const Point prev = points[(i + n - 1) % n], corner = points[i], next = points[(i + 1) % n];
        const float toPrev = Length(prev - corner), toNext = Length(next - corner);
        // A cut takes at most half a side, so the cuts of two neighbouring corners can meet but
        // not overlap: on a side of 0.1, rounding 0.06 becomes 0.05. A side of zero length gets no
        // cut, avoiding a division by zero.
        const float cutPrev = toPrev > 0 ? std::min(rounding, toPrev * 0.5f) / toPrev : 0;
        const float cutNext = toNext > 0 ? std::min(rounding, toNext * 0.5f) / toNext : 0;
        const Point entry = Lerp(corner, prev, cutPrev), exit = Lerp(corner, next, cutNext);
        if (i == 0) {
            path.MoveTo(entry);
        } else {
            path.LineTo(entry);
        }
        // The corner is only the control point, so the outline bends towards it without touching
        // it. Close supplies the last straight side, back to the first entry.
        path.QuadTo(corner, exit);
    }
    return path.Close();
}

Path Path::Polyline(std::span<const Point> points) {
    Path path;
    for (size_t i = 0; i < points.size(); ++i) {
        if (i == 0) {
            path.MoveTo(points[i]);
        } else {
            path.LineTo(points[i]);
        }
    }
    return path;
}

Path Path::Smooth(std::span<const Point> points) {
    Path path;
    const size_t n = points.size();
    if (n == 0) return path;
    path.MoveTo(points[0]);
    for (size_t i = 0; i + 1 < n; ++i) {
        // A Catmull-Rom spline: it passes through the given points, and the direction at each
        // comes from its two neighbours. The ends have one neighbour, so the end point stands in
        // for the other. For (0, 0), (1, 1), (2, 0) the first piece has controls (0.17, 0.17) and
        // (0.67, 1).
        const Point p0 = points[i == 0 ? 0 : i - 1], p1 = points[i], p2 = points[i + 1],
                    p3 = points[std::min(i + 2, n - 1)];
        path.CubicTo(p1 + (p2 - p0) * (1.0f / 6), p2 - (p3 - p1) * (1.0f / 6), p2);
    }
    return path;
}

}  // namespace chipfall
