// Rect: an axis-aligned rectangle on the screen, in pixels from the bottom-left corner with y up
// (the convention of Input and Camera). UI layout produces them, hit tests and clipping use them.
#pragma once

#include <algorithm>

#include "platform/Vector2.h"

namespace chipfall {

struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    constexpr bool operator==(const Rect&) const = default;

    constexpr Vector2 Min() const { return {x, y}; }
    constexpr Vector2 Max() const { return {x + width, y + height}; }
    constexpr Vector2 Size() const { return {width, height}; }
    constexpr Vector2 Center() const { return {x + width / 2, y + height / 2}; }
    constexpr bool IsEmpty() const { return !(width > 0 && height > 0); }

    // Edges included on the low side only, so two rects that share an edge never both claim a point.
    constexpr bool Contains(Vector2 p) const {
        return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
    }

    static constexpr Rect FromMinMax(Vector2 min, Vector2 max) {
        return {min.x, min.y, std::max(0.0f, max.x - min.x), std::max(0.0f, max.y - min.y)};
    }
    // Empty (zero size, at the overlap's corner) when they do not overlap.
    static constexpr Rect Intersect(const Rect& a, const Rect& b) {
        return FromMinMax({std::max(a.x, b.x), std::max(a.y, b.y)},
                          {std::min(a.x + a.width, b.x + b.width), std::min(a.y + a.height, b.y + b.height)});
    }
};

}  // namespace chipfall
