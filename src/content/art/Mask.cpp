#include "content/art/Mask.h"

#include <algorithm>
#include <cmath>

namespace chipfall {

namespace {
// One running-sum box blur of half-width r along a row of n values, `in` to `out`.
void BoxRow(const float* in, float* out, int n, int r) {
    const float scale = 1.0f / float(2 * r + 1);
    float sum = 0;
    for (int i = 0; i < std::min(r, n); ++i) sum += in[i];
    for (int i = 0; i < n; ++i) {
        if (i + r < n) sum += in[i + r];
        out[i] = sum * scale;
        if (i - r >= 0) sum -= in[i - r];
    }
}

// The same down the columns, a whole row at a time so memory is read in order.
void BoxColumns(const float* in, float* out, int w, int h, int r, float* sums) {
    const float scale = 1.0f / float(2 * r + 1);
    std::fill(sums, sums + w, 0.0f);
    const auto row = [&](const float* base, int y) {
        return base + static_cast<size_t>(y) * static_cast<size_t>(w);
    };
    for (int y = 0; y < std::min(r, h); ++y) {
        const float* line = row(in, y);
        for (int x = 0; x < w; ++x) sums[x] += line[x];
    }
    for (int y = 0; y < h; ++y) {
        if (y + r < h) {
            const float* add = row(in, y + r);
            for (int x = 0; x < w; ++x) sums[x] += add[x];
        }
        float* target = out + static_cast<size_t>(y) * static_cast<size_t>(w);
        for (int x = 0; x < w; ++x) target[x] = sums[x] * scale;
        if (y - r >= 0) {
            const float* remove = row(in, y - r);
            for (int x = 0; x < w; ++x) sums[x] -= remove[x];
        }
    }
}
}  // namespace

void Mask::Reset(const PixelBox& newBox, float value) {
    box = newBox.Empty() ? PixelBox{} : newBox;
    alpha.assign(
        static_cast<size_t>(std::max(0, box.Width())) * static_cast<size_t>(std::max(0, box.Height())),
        value);
}

void BlurMask(Mask& mask, float radius, std::vector<float>& scratch) {
    const int r = static_cast<int>(std::lround(radius));
    const int w = mask.box.Width(), h = mask.box.Height();
    if (r <= 0 || w <= 0 || h <= 0) return;
    const size_t size = static_cast<size_t>(w) * static_cast<size_t>(h);
    // scratch holds a copy of the mask and then the column sums.
    scratch.resize(size + static_cast<size_t>(w));
    float* data = mask.alpha.data();
    float* other = scratch.data();
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < h; ++y) {
            const size_t at = static_cast<size_t>(y) * static_cast<size_t>(w);
            BoxRow(data + at, other + at, w, r);
        }
        BoxColumns(other, data, w, h, r, other + size);
    }
}

}  // namespace chipfall
