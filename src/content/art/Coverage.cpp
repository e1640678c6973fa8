#include "content/art/Coverage.h"

namespace chipfall {

void CoverageRasterizer::Begin(const PixelBox& box) {
    box_ = box;
    stride_ = box.Width() + 2;
    const size_t size = static_cast<size_t>(stride_) * static_cast<size_t>(std::max(0, box.Height()));
    // Resolve leaves the buffer zeroed, so only new room needs clearing.
    if (accumulator_.size() < size) accumulator_.resize(size, 0.0f);
    if (coverage_.size() < static_cast<size_t>(stride_)) coverage_.resize(static_cast<size_t>(stride_));
}

void CoverageRasterizer::AddPolygon(const std::vector<Point>& points) {
    const size_t n = points.size();
    if (n < 2) return;
    for (size_t i = 0; i < n; ++i) AddEdge(points[i], points[(i + 1) % n]);
}

void CoverageRasterizer::AddEdge(Point from, Point to) {
    const float width = float(box_.Width()), height = float(box_.Height());
    float x0 = from.x - float(box_.x0), y0 = from.y - float(box_.y0);
    float x1 = to.x - float(box_.x0), y1 = to.y - float(box_.y0);
    if (y0 == y1 || !std::isfinite(x0 + y0 + x1 + y1)) return;
    float direction = 1;
    if (y0 > y1) {
        std::swap(x0, x1);
        std::swap(y0, y1);
        direction = -1;
    }
    if (y1 <= 0 || y0 >= height) return;
    const float dxdy = (x1 - x0) / (y1 - y0);
    const float top = std::max(y0, 0.0f), bottom = std::min(y1, height);
    float x = x0 + (top - y0) * dxdy;
    const int firstRow = static_cast<int>(std::floor(top));
    const int endRow = std::min(static_cast<int>(std::ceil(bottom)), box_.Height());
    for (int rowIndex = firstRow; rowIndex < endRow; ++rowIndex) {
        const float dy = std::min(float(rowIndex + 1), bottom) - std::max(float(rowIndex), top);
        const float next = x + dxdy * dy;
        // Edges left of the box still cover everything to their right, so they are pinned to its
        // left side; edges right of it cover nothing the box shows.
        Accumulate(&accumulator_[static_cast<size_t>(rowIndex) * static_cast<size_t>(stride_)],
                   std::clamp(x, 0.0f, width), std::clamp(next, 0.0f, width), dy * direction);
        x = next;
    }
}

// Adds to `line` the signed area that the piece of edge from xa to xb (within one row, height
// |d|) leaves to its right, spread so that a running sum gives each pixel's coverage.
void CoverageRasterizer::Accumulate(float* line, float xa, float xb, float d) const {
    const float left = std::min(xa, xb), right = std::max(xa, xb);
    const float leftFloor = std::floor(left);
    const int li = static_cast<int>(leftFloor);
    const float rightCeil = std::ceil(right);
    const int ri = static_cast<int>(rightCeil);
    if (ri <= li + 1) {
        const float mid = 0.5f * (xa + xb) - leftFloor;
        line[li] += d - d * mid;
        line[li + 1] += d * mid;
        return;
    }
    const float s = 1 / (right - left);
    const float leftFrac = left - leftFloor;
    const float a0 = 0.5f * s * (1 - leftFrac) * (1 - leftFrac);
    const float rightFrac = right - rightCeil + 1;
    const float am = 0.5f * s * rightFrac * rightFrac;
    line[li] += d * a0;
    if (ri == li + 2) {
        line[li + 1] += d * (1 - a0 - am);
    } else {
        const float a1 = s * (1.5f - leftFrac);
        line[li + 1] += d * (a1 - a0);
        for (int xi = li + 2; xi < ri - 1; ++xi) line[xi] += d * s;
        const float a2 = a1 + float(ri - li - 3) * s;
        line[ri - 1] += d * (1 - a2 - am);
    }
    line[ri] += d * am;
}

}  // namespace chipfall
