#include "content/art/ArtPalette.h"

#include <array>
#include <stdexcept>
#include <string>

namespace chipfall {

namespace {
// Brighter, more saturated cousins of the chips' gameplay colours, which stay the tints of
// their lightnings; the hue of each is kept.
constexpr std::array<Color, chipColourCount> baseColours = {
    Color{0.93f, 0.20f, 0.26f, 1},  // Red
    Color{0.28f, 0.78f, 0.24f, 1},  // Green
    Color{0.18f, 0.50f, 0.96f, 1},  // Blue
    Color{1.00f, 0.80f, 0.10f, 1},  // Yellow
    Color{0.66f, 0.30f, 0.90f, 1},  // Purple
    Color{1.00f, 0.52f, 0.10f, 1},  // Orange
};
constexpr std::array<std::string_view, chipColourCount> names = {"Red",    "Green",  "Blue",
                                                                 "Yellow", "Purple", "Orange"};
}  // namespace

std::optional<int> ChipColourId(std::string_view name) {
    for (size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name) return static_cast<int>(i);
    }
    return std::nullopt;
}

ChipPalette PaletteOf(int colourId) {
    if (colourId < 0 || colourId >= chipColourCount) {
        throw std::out_of_range("chip colour ids run from 0 to 5, not " + std::to_string(colourId));
    }
    const Color base = baseColours[static_cast<size_t>(colourId)];
    // Yellow reads dull when darkened towards black, so its shade leans to orange.
    const Color shade = colourId == 3 ? Color{0.85f, 0.45f, 0.0f, 1} : Darker(base, 0.35f);
    return {base, Lighter(base, 0.45f), shade, Darker(Mix(base, shade, 0.5f), 0.45f)};
}

Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Color Lighter(Color c, float t) {
    return Mix(c, {1, 1, 1, c.a}, t);
}

Color Darker(Color c, float t) {
    return Mix(c, {0, 0, 0, c.a}, t);
}

Color WithAlpha(Color c, float alpha) {
    return {c.r, c.g, c.b, alpha};
}

}  // namespace chipfall
