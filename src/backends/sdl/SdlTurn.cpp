#include "backends/sdl/SdlTurn.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <numbers>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace chipfall {

namespace {
// Texel coordinates in 16.16 fixed point.
constexpr int fractionBits = 16;
constexpr double one = 1 << fractionBits;

#if defined(__SSE2__)
// The blend of the four texels at p, p + 1 and the row below, four channels at a time: each
// channel of a texel beside its neighbour's, multiplied by their weights and summed in one step.
uint32_t Bilinear(const uint32_t* p, int stride, uint32_t across, uint32_t down) {
    // Seven bits a side, so that a product of two weights fits a signed 16-bit lane.
    const int right = static_cast<int>(across >> 1);
    const int low = static_cast<int>(down >> 1);
    const int left = 128 - right;
    const int high = 128 - low;
    const __m128i zero = _mm_setzero_si128();
    const auto pairs = [zero](const uint32_t* texels) {
        const __m128i both = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(texels));
        return _mm_unpacklo_epi8(_mm_unpacklo_epi8(both, _mm_srli_si128(both, 4)), zero);
    };
    const __m128i topWeights = _mm_set1_epi32(left * high | (right * high) << 16);
    const __m128i bottomWeights = _mm_set1_epi32(left * low | (right * low) << 16);
    __m128i sum = _mm_add_epi32(_mm_madd_epi16(pairs(p), topWeights), _mm_madd_epi16(pairs(p + stride), bottomWeights));
    // The weights add up to 2^14; rounded to the nearest level.
    sum = _mm_srli_epi32(_mm_add_epi32(sum, _mm_set1_epi32(1 << 13)), 14);
    sum = _mm_packs_epi32(sum, sum);
    return static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(sum, sum)));
}
#else
constexpr uint32_t lanes = 0x00FF00FF;

// Blends two pixels two channels at a time: `weight` of 256 is all `b`.
uint32_t Mix(uint32_t a, uint32_t b, uint32_t weight) {
    const uint32_t rest = 256 - weight;
    const uint32_t rb = (((a & lanes) * rest + (b & lanes) * weight) >> 8) & lanes;
    const uint32_t ag = ((((a >> 8) & lanes) * rest + ((b >> 8) & lanes) * weight) >> 8) & lanes;
    return rb | (ag << 8);
}

uint32_t Bilinear(const uint32_t* p, int stride, uint32_t across, uint32_t down) {
    return Mix(Mix(p[0], p[1], across), Mix(p[stride], p[stride + 1], across), down);
}
#endif

// 255 × 65536 / alpha, to take premultiplied channels back to straight ones without a division.
const std::array<uint32_t, 256>& Reciprocals() {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> values{};
        for (uint32_t a = 1; a < 256; ++a) values[a] = (255u * 65536u + a / 2) / a;
        return values;
    }();
    return table;
}

uint32_t Scale256(float value) {
    return static_cast<uint32_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 256));
}

// Narrows [first, last] to the x (counted from 0) where start + x · step lies inside (low, high)
// by more than `margin`.
void Inside(double start, double step, double low, double high, double margin, int& first, int& last) {
    if (std::fabs(step) < 1e-9) {
        if (!(start > low + margin && start < high - margin)) last = -1;
        return;
    }
    double a = (low + margin - start) / step;
    double b = (high - margin - start) / step;
    if (a > b) std::swap(a, b);
    first = std::max(first, static_cast<int>(std::ceil(a)));
    last = std::min(last, static_cast<int>(std::floor(b)));
}
}  // namespace

std::vector<uint32_t> TurnSourcePixels(std::span<const uint8_t> rgba, int width, int height) {
    const int stride = width + 2;
    std::vector<uint32_t> pixels(static_cast<size_t>(stride) * static_cast<size_t>(height + 2), 0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
            const uint32_t a = p[3];
            const auto times = [a](uint32_t c) { return (c * a + 127) / 255; };
            pixels[static_cast<size_t>(y + 1) * stride + x + 1] =
                a << 24 | times(p[0]) << 16 | times(p[1]) << 8 | times(p[2]);
        }
    }
    return pixels;
}

TurnArea AreaOf(const TurnSource& source, const TurnPlacement& placement) {
    const float w = placement.width;
    const float h = placement.height;
    if (!(w > 0) || !(h > 0) || source.width < 1 || source.height < 1) return {};
    const double radians = placement.clockwiseDegrees * std::numbers::pi / 180;
    const double cosine = std::cos(radians);
    const double sine = std::sin(radians);
    const Vector2 centre = placement.centre;
    // The turned rectangle's bounds, with a pixel to spare for the half texel that fades out.
    const double reachX = (std::fabs(cosine) * w + std::fabs(sine) * h) / 2 + 1;
    const double reachY = (std::fabs(sine) * w + std::fabs(cosine) * h) / 2 + 1;
    const double left = std::max(std::floor(centre.x - reachX), 0.0);
    const double top = std::max(std::floor(centre.y - reachY), 0.0);
    const double right = std::min(std::ceil(centre.x + reachX), static_cast<double>(placement.screenWidth));
    const double bottom = std::min(std::ceil(centre.y + reachY), static_cast<double>(placement.screenHeight));
    if (!(right > left) || !(bottom > top)) return {};
    return {static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
            static_cast<int>(bottom - top)};
}

void TurnInto(const TurnSource& source, const TurnPlacement& placement, Color tint, const TurnArea& out,
              uint32_t* pixels, int pitch) {
    if (out.width < 1 || out.height < 1) return;
    const float w = placement.width;
    const float h = placement.height;
    const double radians = placement.clockwiseDegrees * std::numbers::pi / 180;
    const double cosine = std::cos(radians);
    const double sine = std::sin(radians);
    const Vector2 centre = placement.centre;

    // Screen pixel centres map back to texels through the turn undone, the mirror and the scale:
    // texel = origin + x · stepX + y · stepY for the screen offset (x, y) from the centre.
    const double texelsX = source.width / static_cast<double>(w) * (placement.flipX ? -1 : 1);
    const double texelsY = source.height / static_cast<double>(h) * (placement.flipY ? -1 : 1);
    const double stepXu = cosine * texelsX;
    const double stepXv = -sine * texelsY;
    const double stepYu = sine * texelsX;
    const double stepYv = cosine * texelsY;
    const double originU = source.width / 2.0 - 0.5;
    const double originV = source.height / 2.0 - 0.5;
    const auto stepU = static_cast<int32_t>(std::lround(stepXu * one));
    const auto stepV = static_cast<int32_t>(std::lround(stepXv * one));

    const int stride = source.width + 2;
    // The texel at (0, 0) of the picture; the frame lies at -1 and at width, height.
    const uint32_t* texels = source.pixels.data() + stride + 1;
    const bool tinted = tint.r < 1 || tint.g < 1 || tint.b < 1 || tint.a < 1;
    const uint32_t alphaTimes = Scale256(tint.a);
    const uint32_t redTimes = Scale256(tint.r * tint.a);
    const uint32_t greenTimes = Scale256(tint.g * tint.a);
    const uint32_t blueTimes = Scale256(tint.b * tint.a);
    const std::array<uint32_t, 256>& reciprocal = Reciprocals();

    uint32_t* row = pixels;
    for (int y = 0; y < out.height; ++y, row += pitch) {
        const double dx = out.left + 0.5 - centre.x;
        const double dy = out.top + y + 0.5 - centre.y;
        const double u = originU + dx * stepXu + dy * stepYu;
        const double v = originV + dx * stepXv + dy * stepYv;
        // Only where a sample touches the picture; elsewhere it is transparent.
        int first = 0;
        int last = out.width - 1;
        // Further inside than the fixed-point steps can drift along the row, so that no sample
        // reaches past the frame of transparent texels; what is left out there is all but clear.
        const double margin = out.width / one + 1e-3;
        Inside(u, stepXu, -1, source.width, margin, first, last);
        Inside(v, stepXv, -1, source.height, margin, first, last);
        if (first > last) {
            std::memset(row, 0, static_cast<size_t>(out.width) * 4);
            continue;
        }
        std::memset(row, 0, static_cast<size_t>(first) * 4);
        std::memset(row + last + 1, 0, static_cast<size_t>(out.width - 1 - last) * 4);
        auto fixedU = static_cast<int32_t>(std::lround((u + first * stepXu) * one));
        auto fixedV = static_cast<int32_t>(std::lround((v + first * stepXv) * one));
        for (int x = first; x <= last; ++x, fixedU += stepU, fixedV += stepV) {
            // The shifts floor, negatives included.
            const int u0 = fixedU >> fractionBits;
            const int v0 = fixedV >> fractionBits;
            const auto across = static_cast<uint32_t>((fixedU >> 8) & 0xFF);
            const auto down = static_cast<uint32_t>((fixedV >> 8) & 0xFF);
            const uint32_t* p = texels + static_cast<ptrdiff_t>(v0) * stride + u0;
            const uint32_t pixel = Bilinear(p, stride, across, down);
            uint32_t a = pixel >> 24;
            // Most of a picture is either solid or clear: nothing to tint or take back to straight.
            if (!tinted && (a == 255 || a == 0)) {
                row[x] = a == 0 ? 0 : pixel;
                continue;
            }
            uint32_t r = (pixel >> 16) & 0xFF;
            uint32_t g = (pixel >> 8) & 0xFF;
            uint32_t b = pixel & 0xFF;
            if (tinted) {
                a = (a * alphaTimes) >> 8;
                r = (r * redTimes) >> 8;
                g = (g * greenTimes) >> 8;
                b = (b * blueTimes) >> 8;
            }
            if (a == 0) {
                row[x] = 0;
                continue;
            }
            if (a < 255) {
                const uint32_t times = reciprocal[a];
                r = std::min(255u, (r * times + 32768) >> 16);
                g = std::min(255u, (g * times + 32768) >> 16);
                b = std::min(255u, (b * times + 32768) >> 16);
            }
            row[x] = a << 24 | r << 16 | g << 8 | b;
        }
    }
}

void TurnPicture(const TurnSource& source, const TurnPlacement& placement, Color tint, TurnedPicture& out) {
    const TurnArea area = AreaOf(source, placement);
    out.left = area.left;
    out.top = area.top;
    out.width = area.width;
    out.height = area.height;
    out.pixels.resize(static_cast<size_t>(area.width) * static_cast<size_t>(area.height));
    TurnInto(source, placement, tint, area, out.pixels.data(), area.width);
}

}  // namespace chipfall
