// Canvas: draws anti-aliased shapes with solid or gradient paints into a picture, composited
// source-over, with a clip, soft fills, drop shadows and a glossy highlight. The sprite
// drawings use it at start-up; ToImage hands the result to the backends.
//
// Canvas units: the origin is the top-left corner, y grows down, and one unit is the image's
// shorter side, so a square sprite spans 0..1 both ways and round shapes stay round on any
// sprite. Positions, radii, widths and blurs are all in these units.
#pragma once

#include <vector>

#include "content/art/Coverage.h"
#include "content/art/Image.h"
#include "content/art/Mask.h"
#include "content/art/Paint.h"
#include "content/art/Path.h"
#include "content/art/Stroker.h"

namespace chipfall {

class Canvas {
public:
    // A transparent canvas. Sizes must be 0 or more (std::invalid_argument).
    Canvas(int width, int height);
    // Starts from a picture, to draw over it.
    explicit Canvas(const Image& image);

    int Width() const { return width_; }
    int Height() const { return height_; }
    // Pixels per canvas unit.
    float Scale() const { return scale_; }
    // The bottom-right corner in canvas units: (1, 1) for a square image.
    Point Extent() const { return {float(width_) / scale_, float(height_) / scale_}; }

    void Fill(const Path& path, const Paint& paint, FillRule rule = FillRule::NonZero);
    void Fill(const Path& path, Color colour) { Fill(path, Paint::Solid(colour)); }
    // Strokes every contour (closed ones all round) with round joins.
    void Stroke(const Path& path, float width, const Paint& paint, LineCap cap = LineCap::Round);
    void Stroke(const Path& path, float width, Color colour, LineCap cap = LineCap::Round) {
        Stroke(path, width, Paint::Solid(colour), cap);
    }
    // A fill whose edge is blurred by about `blur` units.
    void FillSoft(const Path& path, const Paint& paint, float blur, FillRule rule = FillRule::NonZero);
    // The shape's soft shadow, moved by `offset`, in `colour`; drawn under what comes next.
    void DropShadow(const Path& path, Point offset, float blur, Color colour);
    // A soft white sheen on an ellipse, brightest at its top and fading down, as light from
    // above leaves on a glossy surface; `angle` tilts it (radians, clockwise).
    void Gloss(Point centre, float radiusX, float radiusY, float angle, float opacity);

    // Later drawing only shows inside the path (and inside any clip already set).
    void IntersectClip(const Path& path);
    void ResetClip();

    // Straight RGBA8, with the colours of visible edges bled into the transparent pixels
    // around them.
    Image ToImage() const;

private:
    // The pixels around the contours, grown by `margin`; BoxOf keeps only the visible part.
    static PixelBox BoundsOf(const std::vector<Contour>& contours, int margin);
    PixelBox BoxOf(const std::vector<Contour>& contours, int margin) const;
    // Renders the coverage of a shape's polygons into `mask` over `box`.
    void Rasterise(const std::vector<std::vector<Point>>& polygons, const PixelBox& box, FillRule rule,
                   Mask& mask);
    void Composite(const std::vector<std::vector<Point>>& polygons, const PixelBox& box, const Paint& paint,
                   FillRule rule);
    void CompositeRow(int y, int x0, const float* coverage, int count, const Paint& paint);

    int width_;
    int height_;
    float scale_;
    Affine toPixels_;
    std::vector<float> pixels_;  // premultiplied RGBA floats
    bool clipped_ = false;
    Mask clip_;
    CoverageRasterizer rasterizer_;
    Mask soft_;
    std::vector<float> scratch_;
};

}  // namespace chipfall
