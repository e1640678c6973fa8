// Points and affine maps for the art canvas. Sprite drawings build shapes in canvas units and
// move them with Affine; the canvas maps units to pixels with one more Affine.
#pragma once

#include <cmath>

namespace chipfall {

struct Point {
    float x = 0;
    float y = 0;

    constexpr Point operator+(Point o) const { return {x + o.x, y + o.y}; }
    constexpr Point operator-(Point o) const { return {x - o.x, y - o.y}; }
    constexpr Point operator*(float k) const { return {x * k, y * k}; }
    constexpr bool operator==(const Point&) const = default;
};

constexpr float Dot(Point a, Point b) {
    return a.x * b.x + a.y * b.y;
}
// The z of the 3D cross product: positive when b turns clockwise from a on a y-down screen.
constexpr float Cross(Point a, Point b) {
    return a.x * b.y - a.y * b.x;
}
inline float Length(Point p) {
    return std::sqrt(p.x * p.x + p.y * p.y);
}
constexpr Point Lerp(Point a, Point b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

// x' = a x + c y + e, y' = b x + d y + f.
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;

    constexpr Point Apply(Point p) const { return {a * p.x + c * p.y + e, b * p.x + d * p.y + f}; }
    // This map first, then `next`.
    constexpr Affine Then(const Affine& n) const {
        return {n.a * a + n.c * b, n.b * a + n.d * b,       n.a * c + n.c * d,
                n.b * c + n.d * d, n.a * e + n.c * f + n.e, n.b * e + n.d * f + n.f};
    }
    // How much the map stretches lengths, on average over directions (for stroke widths).
    float MeanScale() const { return std::sqrt(std::fabs(a * d - b * c)); }

    static constexpr Affine Translate(float x, float y) { return {1, 0, 0, 1, x, y}; }
    static constexpr Affine Scale(float s) { return {s, 0, 0, s, 0, 0}; }
    static constexpr Affine Scale(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    // Clockwise on a y-down screen for positive angles.
    static Affine Rotate(float radians) {
        const float cs = std::cos(radians), sn = std::sin(radians);
        return {cs, sn, -sn, cs, 0, 0};
    }
    static Affine RotateAbout(Point centre, float radians) {
        return Translate(-centre.x, -centre.y).Then(Rotate(radians)).Then(Translate(centre.x, centre.y));
    }
    // Maps the unit box [0, 1]² onto the square of side `size` centred at `centre`, so a drawing
    // made for a whole sprite can be reused as an emblem inside another one.
    static constexpr Affine UnitBoxTo(Point centre, float size) {
        return {size, 0, 0, size, centre.x - size * 0.5f, centre.y - size * 0.5f};
    }
};

constexpr float pi = 3.14159265358979f;

}  // namespace chipfall
