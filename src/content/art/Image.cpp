/*
 * Keeps pixels in one flat byte array, where pixel (x, y) starts at (y * width + x) * 4. Pixel and
 * SetPixel check their coordinates first, while the edge bleeding clamps its own ranges and goes
 * straight to the bytes. The checks trust width, height and rgba to agree; these are public, so
 * code that changes one must change the others.
 */
#include "content/art/Image.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace chipfall {

namespace {
void CheckInside(const Image& image, int x, int y) {
    if (!image.Contains(x, y)) {
        throw std::out_of_range("pixel (" + std::to_string(x) + ", " + std::to_string(y) +
                                ") lies outside an image of " + std::to_string(image.width) + " x " +
                                std::to_string(image.height));
    }
}
}  // namespace

Image::Image(int w, int h) : width(w), height(h) {
    // Must come before the casts below, which would turn a negative size into a huge one.
    if (w < 0 || h < 0) throw std::invalid_argument("an image cannot have a negative size");
    rgba.assign(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0);
}

Rgba8 Image::Pixel(int x, int y) const {
    CheckInside(*this, x, y);
    const uint8_t* p =
        &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Image::SetPixel(int x, int y, Rgba8 colour) {
    CheckInside(*this, x, y);
    uint8_t* p = &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
    p[0] = colour.r;
    p[1] = colour.g;
    p[2] = colour.b;
    p[3] = colour.a;
}

void BleedEdgeColours(Image& image) {
    const int w = image.width, h = image.height;
    uint8_t* data = image.rgba.data();
    const auto at = [&](int x, int y) {
        return data + (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
    };
    // Only clear pixels change and only visible ones are read, so one pass needs no copy.
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            uint8_t* p = at(x, y);
            if (p[3] != 0) continue;
            // Neighbours count by their alpha: red 200 at alpha 255 beside red 100 at alpha 51
            // gives 56100 / 306, rounded to 183.
            int sum[3] = {0, 0, 0};
            int weight = 0;
            for (int ny = std::max(0, y - 1); ny <= std::min(h - 1, y + 1); ++ny) {
                for (int nx = std::max(0, x - 1); nx <= std::min(w - 1, x + 1); ++nx) {
                    const uint8_t* q = at(nx, ny);
                    if (q[3] == 0) continue;
                    for (int k = 0; k < 3; ++k) sum[k] += q[k] * q[3];
                    weight += q[3];
                }
            }
            // With no visible neighbour there is no colour to take, and the division below would
            // be by zero.
            if (weight == 0) continue;
            for (int k = 0; k < 3; ++k) p[k] = static_cast<uint8_t>((sum[k] + weight / 2) / weight);
        }
    }
}

}  // namespace chipfall
