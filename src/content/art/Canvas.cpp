/*
 * Turns paths into blended pixels. A path is flattened to contours in pixels, its box is cut to
 * what can be seen, the rasterizer yields rows of coverage, and CompositeRow blends the paint into
 * the premultiplied float buffer. Soft fills take a detour through a mask that is blurred first,
 * then join the same row code; shadows and gloss are soft fills. The clip is itself a coverage
 * mask that multiplies later drawing. The rasterizer and soft mask are members reused from call to
 * call, so one canvas must not be drawn on from two threads at once.
 */
#include "content/art/Canvas.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace chipfall {

namespace {
// Curves are split until they stray less than this from the true shape, in pixels.
constexpr float tolerance = 0.05f;

// Keeps only the points, which is what the rasterizer takes. Stroke passes its contours on whole
// instead.
std::vector<std::vector<Point>> PolygonsOf(const std::vector<Contour>& contours) {
    std::vector<std::vector<Point>> polygons;
    polygons.reserve(contours.size());
    for (const Contour& contour : contours) polygons.push_back(contour.points);
    return polygons;
}

uint8_t ToByte(float v) {
    return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}
}  // namespace

Canvas::Canvas(int width, int height) : width_(width), height_(height) {
    if (width < 0 || height < 0) throw std::invalid_argument("a canvas cannot have a negative size");
    // At least 1, so an empty canvas still has a scale that Extent can divide by. A 200 by 100
    // canvas gets 100, and an extent of (2, 1).
    scale_ = float(std::max(1, std::min(width, height)));
    toPixels_ = Affine::Scale(scale_);
    pixels_.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0.0f);
}

Canvas::Canvas(const Image& image) : Canvas(image.width, image.height) {
    // Images hold straight colour and the buffer premultiplied colour, so each channel is
    // multiplied by alpha here; ToImage divides it out again.
    for (size_t i = 0; i < pixels_.size(); i += 4) {
        const float a = float(image.rgba[i + 3]) / 255.0f;
        for (size_t k = 0; k < 3; ++k) pixels_[i + k] = float(image.rgba[i + k]) / 255.0f * a;
        pixels_[i + 3] = a;
    }
}

PixelBox Canvas::BoundsOf(const std::vector<Contour>& contours, int margin) {
    // The limits start inside out, so contours without points leave lowX above highX and give the
    // empty box below.
    float lowX = 1e30f, lowY = 1e30f, highX = -1e30f, highY = -1e30f;
    for (const Contour& contour : contours) {
        for (const Point& p : contour.points) {
            lowX = std::min(lowX, p.x);
            lowY = std::min(lowY, p.y);
            highX = std::max(highX, p.x);
            highY = std::max(highY, p.y);
        }
    }
    if (lowX > highX) return {};
    // Clamped before the cast, so that a shape far off the canvas cannot overflow an int.
    const auto clampToInt = [](float v) { return static_cast<int>(std::clamp(v, -1e7f, 1e7f)); };
    // The right and bottom edges are exclusive. An x range of 2.3 to 5.6 with margin 1 gives 2 - 1
    // = 1 up to 6 + 1 + 1 = 8.
    return {clampToInt(std::floor(lowX)) - margin, clampToInt(std::floor(lowY)) - margin,
            clampToInt(std::ceil(highX)) + 1 + margin, clampToInt(std::ceil(highY)) + 1 + margin};
}

PixelBox Canvas::BoxOf(const std::vector<Contour>& contours, int margin) const {
    PixelBox visible = BoundsOf(contours, margin).Intersect({0, 0, width_, height_});
    if (clipped_) visible = visible.Intersect(clip_.box);
    // One empty box for every way of being empty, so loops over its rows run zero times.
    return visible.Empty() ? PixelBox{} : visible;
}

void Canvas::Rasterise(const std::vector<std::vector<Point>>& polygons, const PixelBox& box, FillRule rule,
                       Mask& mask) {
    // Reset comes before the empty test, so an empty shape leaves an empty mask and not the
    // contents of the last one.
    mask.Reset(box, 0.0f);
    if (box.Empty()) return;
    rasterizer_.Begin(box);
    for (const auto& polygon : polygons) rasterizer_.AddPolygon(polygon);
    rasterizer_.Resolve(rule, [&](int y, int x0, const float* coverage, int count) {
        std::copy(coverage, coverage + count, mask.Row(y) + (x0 - box.x0));
    });
}

void Canvas::Composite(const std::vector<std::vector<Point>>& polygons, const PixelBox& box,
                       const Paint& paint, FillRule rule) {
    if (box.Empty()) return;
    // Rows are painted at pixel positions, so the gradient's geometry must be moved from canvas
    // units to pixels as the path was.
    const Paint mapped = paint.Mapped(toPixels_);
    rasterizer_.Begin(box);
    for (const auto& polygon : polygons) rasterizer_.AddPolygon(polygon);
    rasterizer_.Resolve(rule, [&](int y, int x0, const float* coverage, int count) {
        CompositeRow(y, x0, coverage, count, mapped);
    });
}

namespace {
// Source-over of one premultiplied colour at coverage c.
inline void Blend(float* out, const Premultiplied& s, float c) {
    // Coverage scales the source's alpha as well as its colour. Opaque white at coverage 0.5 over
    // opaque black keeps half of the black: grey 0.5, alpha still 1.
    const float keep = 1 - s.a * c;
    out[0] = s.r * c + out[0] * keep;
    out[1] = s.g * c + out[1] * keep;
    out[2] = s.b * c + out[2] * keep;
    out[3] = s.a * c + out[3] * keep;
}

// The row loop for each kind of paint, so the innermost loop carries no paint switch.
template <Paint::Kind kind, bool clipped>
void BlendRow(float* out, const float* coverage, const float* clip, int count, const Paint& paint,
              Point first) {
    [[maybe_unused]] float t = paint.ParameterAt(first);
    // The change in the parameter over one pixel to the right; the Linear branch multiplies it by
    // the index, so rounding does not pile up along the row.
    [[maybe_unused]] float dt =
        kind == Paint::Kind::Linear ? paint.ParameterAt({first.x + 1, first.y}) - t : 0;
    [[maybe_unused]] const float dy = (first.y - paint.centre.y) / paint.radiusY;
    [[maybe_unused]] const float inverseRx = 1 / paint.radiusX;
    const Premultiplied& solid = paint.At(0);
    for (int i = 0; i < count; ++i, out += 4) {
        float c = coverage[i];
        if constexpr (clipped) c *= clip[i];
        if constexpr (kind == Paint::Kind::Solid) {
            if (c > 0) Blend(out, solid, c);
        } else if constexpr (kind == Paint::Kind::Linear) {
            // A linear gradient's parameter grows by the same step from pixel to pixel.
            if (c > 0) Blend(out, paint.At(t + dt * float(i)), c);
        } else {
            if (c > 0) {
                // Distance from the centre measured in radii, so the parameter is 1 on the rim,
                // even where the two radii differ. dy is fixed for the row and worked out once.
                const float dx = (first.x + float(i) - paint.centre.x) * inverseRx;
                Blend(out, paint.At(std::sqrt(dx * dx + dy * dy)), c);
            }
        }
    }
}

template <bool clipped>
void BlendRowOf(float* out, const float* coverage, const float* clip, int count, const Paint& paint,
                Point first) {
    switch (paint.GetKind()) {
        case Paint::Kind::Solid:
            BlendRow<Paint::Kind::Solid, clipped>(out, coverage, clip, count, paint, first);
            break;
        case Paint::Kind::Linear:
            BlendRow<Paint::Kind::Linear, clipped>(out, coverage, clip, count, paint, first);
            break;
        case Paint::Kind::Radial:
            BlendRow<Paint::Kind::Radial, clipped>(out, coverage, clip, count, paint, first);
            break;
    }
}
}  // namespace

void Canvas::CompositeRow(int y, int x0, const float* coverage, int count, const Paint& paint) {
    // Blank ends of a row cost nothing more.
    while (count > 0 && coverage[count - 1] <= 0) --count;
    // x0 must move along with the coverage pointer here and in the clip cut below, or the paint
    // would land in the wrong columns.
    int skip = 0;
    while (skip < count && coverage[skip] <= 0) ++skip;
    coverage += skip;
    count -= skip;
    x0 += skip;
    const float* clip = nullptr;
    if (clipped_) {
        if (y < clip_.box.y0 || y >= clip_.box.y1) return;
        // Keeps the overlap with the clip. A run of 20 pixels from x = 10 against a clip from 15
        // to 25 leaves low 15 and high 25: coverage advances by 5 and count becomes 10.
        const int low = std::max(x0, clip_.box.x0), high = std::min(x0 + count, clip_.box.x1);
        if (low >= high) return;
        coverage += low - x0;
        count = high - low;
        x0 = low;
        clip = clip_.Row(y) + (x0 - clip_.box.x0);
    }
    if (count <= 0) return;
    // Nothing here checks the row against the picture; the callers only pass rows from boxes
    // already cut to it.
    float* out =
        &pixels_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x0)) * 4];
    // Paint is sampled at pixel centres, hence the half.
    const Point first{float(x0) + 0.5f, float(y) + 0.5f};
    if (clip != nullptr) {
        BlendRowOf<true>(out, coverage, clip, count, paint, first);
    } else {
        BlendRowOf<false>(out, coverage, nullptr, count, paint, first);
    }
}

void Canvas::Fill(const Path& path, const Paint& paint, FillRule rule) {
    const std::vector<Contour> contours = path.Flatten(toPixels_, tolerance);
    Composite(PolygonsOf(contours), BoxOf(contours, 1), paint, rule);
}

void Canvas::Stroke(const Path& path, float width, const Paint& paint, LineCap cap) {
    const std::vector<Contour> contours = path.Flatten(toPixels_, tolerance);
    const float halfWidth = width * scale_ * 0.5f;
    // The path's own box is too small for its stroke, so it grows by the half width rounded up,
    // plus a pixel for the soft edge: 2.5 pixels give a margin of 4.
    const int margin = static_cast<int>(std::ceil(halfWidth)) + 1;
    Composite(StrokeOutline(contours, halfWidth, cap, tolerance), BoxOf(contours, margin), paint,
              FillRule::NonZero);
}

void Canvas::FillSoft(const Path& path, const Paint& paint, float blur, FillRule rule) {
    const float radius = blur * scale_;
    // A blur under half a pixel falls back to the sharp fill, skipping the mask.
    if (radius < 0.5f) {
        Fill(path, paint, rule);
        return;
    }
    const std::vector<Contour> contours = path.Flatten(toPixels_, tolerance);
    // The blur must see the whole shape near the picture, not only the part on it or inside
    // the clip, or edges that run off the picture would fade.
    const int margin = static_cast<int>(std::ceil(radius * 3)) + 1;
    const PixelBox picture{0, 0, width_, height_};
    // Two boxes: `box` is what gets rasterised and blurred, reaching past the picture by the
    // margin, and `visible` is the part that is painted. A radius of 4 pixels gives a margin of
    // 13.
    const PixelBox box = BoundsOf(contours, margin).Intersect(picture.Grown(margin));
    const PixelBox visible = box.Intersect(picture);
    if (box.Empty() || visible.Empty()) return;
    Rasterise(PolygonsOf(contours), box, rule, soft_);
    BlurMask(soft_, radius, scratch_);
    const Paint mapped = paint.Mapped(toPixels_);
    for (int y = visible.y0; y < visible.y1; ++y) {
        // The mask row starts at box.x0, so the pointer skips the columns left of the picture. The
        // clip is applied here, after the blur, and so stays sharp.
        CompositeRow(y, visible.x0, soft_.Row(y) + (visible.x0 - box.x0), visible.Width(), mapped);
    }
}

void Canvas::DropShadow(const Path& path, Point offset, float blur, Color colour) {
    FillSoft(path.Transformed(Affine::Translate(offset.x, offset.y)), Paint::Solid(colour), blur);
}

void Canvas::Gloss(Point centre, float radiusX, float radiusY, float angle, float opacity) {
    const Path sheen =
        Path::Ellipse(centre, radiusX, radiusY).Transformed(Affine::RotateAbout(centre, angle));
    // The vector from the centre to the ellipse's top after the turn. The gradient runs along it
    // from top to bottom, so it tilts with the shape.
    const Point up = Affine::Rotate(angle).Apply({0, -radiusY});
    const Paint paint = Paint::Linear(
        centre + up, centre - up,
        {{0.0f, {1, 1, 1, opacity}}, {0.45f, {1, 1, 1, opacity * 0.55f}}, {1.0f, {1, 1, 1, 0}}});
    FillSoft(sheen, paint, std::min(radiusX, radiusY) * 0.25f);
}

void Canvas::IntersectClip(const Path& path) {
    const std::vector<Contour> contours = path.Flatten(toPixels_, tolerance);
    // Built apart from clip_, which is still needed for BoxOf and for the multiplication below.
    Mask shape;
    Rasterise(PolygonsOf(contours), BoxOf(contours, 1), FillRule::NonZero, shape);
    if (clipped_) {
        for (int y = shape.box.y0; y < shape.box.y1; ++y) {
            float* row = shape.Row(y);
            // BoxOf has already cut the new box to the old clip's, so only coverage is left to
            // combine. Where two edges each cover half a pixel, a quarter remains.
            for (int x = shape.box.x0; x < shape.box.x1; ++x) row[x - shape.box.x0] *= clip_.At(x, y);
        }
    }
    clip_ = std::move(shape);
    // The flag is separate from the mask because an empty clip is meaningful: it hides later
    // drawing until ResetClip.
    clipped_ = true;
}

void Canvas::ResetClip() {
    // Drops the clips together, however many were intersected; there is no stack to return to the
    // previous one.
    clipped_ = false;
    clip_ = Mask{};
}

Image Canvas::ToImage() const {
    Image image(width_, height_);
    for (size_t i = 0; i < pixels_.size(); i += 4) {
        const float a = std::min(pixels_[i + 3], 1.0f);
        const uint8_t alpha = ToByte(a);
        // Pixels whose alpha rounds to 0 are skipped, which also keeps the division below away
        // from zero.
        if (alpha == 0) continue;
        const float unpremultiply = 1 / a;
        for (size_t k = 0; k < 3; ++k) image.rgba[i + k] = ToByte(pixels_[i + k] * unpremultiply);
        image.rgba[i + 3] = alpha;
    }
    // Runs after the loop because it needs the finished colours of the neighbouring pixels.
    BleedEdgeColours(image);
    return image;
}

}  // namespace chipfall
