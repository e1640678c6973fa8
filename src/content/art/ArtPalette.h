// The colours the sprite drawings share: the six chip colours and mixing helpers, so that every
// picture of one colour (chip, bombs, emblems) agrees and the palette is tuned in one place.
#pragma once

#include <optional>
#include <string_view>

#include "platform/Color.h"

namespace chipfall {

constexpr int chipColourCount = 6;

// Colour id 0-5 ("Red", "Green", "Blue", "Yellow", "Purple", "Orange") of a colour name.
std::optional<int> ChipColourId(std::string_view name);

// The shades one chip colour is drawn with.
struct ChipPalette {
    Color base;
    Color light;    // lit top-left of the body
    Color dark;     // shaded bottom-right
    Color outline;  // the rim
};
ChipPalette PaletteOf(int colourId);

// Straight mix of two colours, alpha included.
Color Mix(Color a, Color b, float t);
Color Lighter(Color c, float t);
Color Darker(Color c, float t);
Color WithAlpha(Color c, float alpha);

}  // namespace chipfall
