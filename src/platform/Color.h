// Color: an RGBA colour with components in [0, 1], as renderers, particles, text and animation
// curves carry it. Plain value type; white and opaque unless told.
#pragma once

#include <algorithm>

namespace chipfall {

struct Color {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    constexpr bool operator==(const Color&) const = default;

    // The way from `from` to `to`; t is clamped to [0, 1] so a fade never overshoots.
    static constexpr Color Lerp(Color from, Color to, float t) {
        t = std::clamp(t, 0.0f, 1.0f);
        return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
                from.a + (to.a - from.a) * t};
    }
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

}  // namespace chipfall
