// Mask: per-pixel coverage over a box of an image, for clips, soft (blurred) fills and shadows.
// The Canvas renders shapes into masks and composites paints through them.
#pragma once

#include <vector>

#include "content/art/Coverage.h"

namespace chipfall {

struct Mask {
    PixelBox box;
    std::vector<float> alpha;  // box.Width() * box.Height(), rows from the top

    void Reset(const PixelBox& newBox, float value);
    // Coverage at an image pixel; 0 outside the box.
    float At(int x, int y) const {
        if (x < box.x0 || y < box.y0 || x >= box.x1 || y >= box.y1) return 0;
        return alpha[static_cast<size_t>(y - box.y0) * static_cast<size_t>(box.Width()) +
                     static_cast<size_t>(x - box.x0)];
    }
    float* Row(int y) { return &alpha[static_cast<size_t>(y - box.y0) * static_cast<size_t>(box.Width())]; }
};

// Three box blurs in each direction, close to a Gaussian of standard deviation `radius` pixels.
// `scratch` is reused between calls so blurring allocates only when it meets a larger mask.
void BlurMask(Mask& mask, float radius, std::vector<float>& scratch);

}  // namespace chipfall
