// CoverageRasterizer: turns the straight edges of one shape into the exact share of each pixel
// that the shape covers, by accumulating signed areas along each row. The Canvas feeds it one
// shape at a time and composites the rows it resolves.
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/art/Geometry.h"

namespace chipfall {

enum class FillRule { NonZero, EvenOdd };

// A box of whole pixels, [x0, x1) × [y0, y1).
struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    bool Empty() const { return x1 <= x0 || y1 <= y0; }
    int Width() const { return x1 - x0; }
    int Height() const { return y1 - y0; }
    PixelBox Intersect(const PixelBox& o) const {
        return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    }
    PixelBox Grown(int by) const { return {x0 - by, y0 - by, x1 + by, y1 + by}; }
};

class CoverageRasterizer {
public:
    // Starts a shape whose coverage is wanted inside `box` (pixels); edges may reach outside it.
    void Begin(const PixelBox& box);
    void AddEdge(Point from, Point to);
    // Adds the edges of a closed polygon (the last point joins the first).
    void AddPolygon(const std::vector<Point>& points);

    // Calls row(y, x0, coverage, count) for each row of the box, coverage in [0, 1], and leaves
    // the accumulator clear for the next shape.
    template <class RowFn>
    void Resolve(FillRule rule, RowFn&& row);

private:
    void Accumulate(float* line, float xa, float xb, float d) const;

    PixelBox box_;
    int stride_ = 0;
    std::vector<float> accumulator_;
    std::vector<float> coverage_;
};

template <class RowFn>
void CoverageRasterizer::Resolve(FillRule rule, RowFn&& row) {
    const int width = box_.Width();
    for (int y = 0; y < box_.Height(); ++y) {
        float* line = &accumulator_[static_cast<size_t>(y) * static_cast<size_t>(stride_)];
        float sum = 0;
        bool any = false;
        for (int x = 0; x < width; ++x) {
            sum += line[x];
            line[x] = 0;
            float cover = std::fabs(sum);
            if (rule == FillRule::NonZero) {
                cover = std::min(cover, 1.0f);
            } else {
                // A triangle wave of the winding: 0 outside, 1 at odd windings, 0 at even ones.
                cover = std::fmod(cover, 2.0f);
                if (cover > 1) cover = 2 - cover;
            }
            // Float sums of whole areas leave crumbs of 1e-7; they must not tint a pixel.
            if (cover < 1e-4f) cover = 0;
            coverage_[static_cast<size_t>(x)] = cover;
            any = any || cover > 0;
        }
        line[width] = 0;
        line[width + 1] = 0;
        if (any) row(box_.y0 + y, box_.x0, coverage_.data(), width);
    }
}

}  // namespace chipfall
