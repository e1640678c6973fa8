// Image: a picture baked by the sprite art, in straight (not premultiplied) RGBA8, rows from the
// top. The window and headless backends upload it as a texture; tests read its pixels.
#pragma once

#include <cstdint>
#include <vector>

namespace chipfall {

struct Rgba8 {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;

    constexpr bool operator==(const Rgba8&) const = default;
};

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // straight RGBA8, width * height * 4 bytes

    Image() = default;
    // Transparent black. Sizes must be 0 or more (std::invalid_argument).
    Image(int width, int height);

    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    // The pixel must lie inside the image (std::out_of_range otherwise).
    Rgba8 Pixel(int x, int y) const;
    void SetPixel(int x, int y, Rgba8 colour);
};

// Gives fully transparent pixels next to visible ones the colour of their neighbours, so a
// renderer that filters a straight-alpha texture blends towards the edge colour, not black.
void BleedEdgeColours(Image& image);

}  // namespace chipfall
