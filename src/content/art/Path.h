// Path: a shape outline of straight and curved pieces, in canvas units, that a Canvas fills or
// strokes. Sprite drawings build paths with the factories below and move them with Transformed.
#pragma once

#include <span>
#include <vector>

#include "content/art/Geometry.h"

namespace chipfall {

// A contour turned into straight pieces, in the space the path was flattened to.
struct Contour {
    std::vector<Point> points;
    bool closed = false;
};

class Path {
public:
    // Starts a new contour; a contour left open is closed when filled, and stroked as it is.
    Path& MoveTo(Point p);
    Path& LineTo(Point p);
    Path& QuadTo(Point control, Point p);
    Path& CubicTo(Point control1, Point control2, Point p);
    Path& Close();
    // Adds every contour of `other`.
    Path& Append(const Path& other);

    Path Transformed(const Affine& map) const;
    bool Empty() const { return verbs_.empty(); }
    // Corners of the box around every point, control points included.
    void Bounds(Point& low, Point& high) const;

    // Straight pieces of every contour after `map`; curves are split until no piece strays
    // more than `tolerance` (in the mapped space) from the curve.
    std::vector<Contour> Flatten(const Affine& map, float tolerance) const;

    static Path Circle(Point centre, float radius);
    static Path Ellipse(Point centre, float radiusX, float radiusY);
    static Path Rect(Point low, Point high);
    static Path RoundedRect(Point low, Point high, float cornerRadius);
    // An open arc from angle `from` to `to` (radians, clockwise on screen from +x).
    static Path Arc(Point centre, float radius, float from, float to);
    // `rotation` turns the first vertex from straight up, clockwise.
    static Path RegularPolygon(Point centre, float radius, int sides, float rotation = 0, float rounding = 0);
    static Path Star(Point centre, float outerRadius, float innerRadius, int points, float rotation = 0,
                     float rounding = 0);
    // A closed polygon; with `rounding` > 0 each corner is cut that far along its edges (at most
    // half of each edge) and bridged by a curve.
    static Path Polygon(std::span<const Point> points, float rounding = 0);
    // An open chain of straight pieces, for strokes.
    static Path Polyline(std::span<const Point> points);
    // An open curve through the points (Catmull-Rom), for vines, fuses and cracks.
    static Path Smooth(std::span<const Point> points);

private:
    enum class Verb { Move, Line, Quad, Cubic, Close };
    std::vector<Verb> verbs_;
    std::vector<Point> points_;
};

}  // namespace chipfall
