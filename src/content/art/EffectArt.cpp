/*
 * Paints effects and screen pictures from back to front, so the order of calls is the layering.
 * Shapes are in canvas units, and the drawings that cover a whole canvas read its size from
 * Extent, as it need not be square. Paint that must stay inside a shape is drawn under a clip,
 * which is lifted again before later strokes. The background takes its scattered lights from a
 * generator started with a constant, so the sequence of draws is part of the picture.
 */
#include "content/art/EffectArt.h"

#include <array>
#include <cmath>

#include "content/art/ArtPalette.h"
#include "content/art/ArtRandom.h"

namespace chipfall {

namespace {
// Points from the shape towards the light, up and to the left. It has unit length (0.36 + 0.64 =
// 1), so its dot product with another unit vector is a plain cosine.
constexpr Point lightDirection{-0.6f, -0.8f};
}  // namespace

void DrawStar(Canvas& canvas) {
    const Point c{0.5f, 0.53f};
    const float outer = 0.46f, inner = 0.21f;
    const Path star = Path::Star(c, outer, inner, 5, 0, 0.03f);
    canvas.DropShadow(star, {0.015f, 0.03f}, 0.025f, {0.15f, 0.08f, 0.0f, 0.5f});
    canvas.Fill(star, Paint::Radial({0.40f, 0.34f}, 0.7f,
                                    {{0.0f, {1.0f, 0.97f, 0.70f, 1}},
                                     {0.4f, {1.0f, 0.80f, 0.15f, 1}},
                                     {1.0f, {0.86f, 0.48f, 0.02f, 1}}}));
    // Bevelled facets: each half of each point is lit or shaded by how it faces the light.
    canvas.IntersectClip(star);
    // The star's sharp corners, outer at even indices and inner at odd ones, 36 degrees apart.
    // Index 0 points straight up, at (0.5, 0.07). They share c, outer and inner with the path
    // above, so facets and outline stay in step.
    std::array<Point, 10> corners;
    for (size_t i = 0; i < corners.size(); ++i) {
        const float angle = pi * float(i) / 5.0f - pi * 0.5f;
        const float r = i % 2 == 0 ? outer : inner;
        corners[i] = {c.x + r * std::cos(angle), c.y + r * std::sin(angle)};
    }
    for (size_t i = 0; i < corners.size(); ++i) {
        const Point a = corners[i], b = corners[(i + 1) % corners.size()];
        // The direction from the centre to the middle of the outer edge stands in for the facet's
        // tilt. For the two halves of the top point it gives a facing of about 0.90 on the left
        // and 0.67 on the right, so the left one is brighter.
        const Point mid = Lerp(a, b, 0.5f) - c;
        const float facing = Dot(mid * (1 / Length(mid)), lightDirection);
        const Point facet[] = {c, a, b};
        // The minus sign keeps the alpha positive on facets turned away: a facing of -0.67 gives
        // 0.20. Both tones fade to nothing at 0, so light and shade meet without a jump.
        const Color tone =
            facing > 0 ? Color{1, 1, 0.9f, 0.32f * facing} : Color{0.5f, 0.2f, 0, -0.3f * facing};
        canvas.Fill(Path::Polygon(facet), tone);
    }
    // The clip has to go before the rim is stroked, or the part of the line outside the star would
    // be cut away.
    canvas.ResetClip();
    canvas.Stroke(star, 0.03f, {0.62f, 0.33f, 0.02f, 1});
}

void DrawLightning(Canvas& canvas) {
    const Point extent = canvas.Extent();
    canvas.Fill(Path::Rect({0, 0}, extent), Paint::Linear({0, 0}, {0, extent.y},
                                                          {{0.0f, {0.55f, 0.75f, 1.0f, 0}},
                                                           {0.22f, {0.55f, 0.75f, 1.0f, 0.25f}},
                                                           {0.40f, {0.80f, 0.90f, 1.0f, 0.8f}},
                                                           {0.5f, {1, 1, 1, 1}},
                                                           {0.60f, {0.80f, 0.90f, 1.0f, 0.8f}},
                                                           {0.78f, {0.55f, 0.75f, 1.0f, 0.25f}},
                                                           {1.0f, {0.55f, 0.75f, 1.0f, 0}}}));
}

// The gradient reaches alpha 0 exactly at the disc's radius, so no edge shows. Change both radii
// together.
void DrawParticle(Canvas& canvas) {
    canvas.Fill(Path::Circle({0.5f, 0.5f}, 0.5f),
                Paint::Radial({0.5f, 0.5f}, 0.5f,
                              {{0.0f, {1, 1, 1, 1}}, {0.35f, {1, 1, 1, 0.8f}}, {1.0f, {1, 1, 1, 0}}}));
}

void DrawBackground(Canvas& canvas) {
    const Point extent = canvas.Extent();
    canvas.Fill(Path::Rect({0, 0}, extent), Paint::Linear({0, 0}, {0, extent.y},
                                                          {{0.0f, {0.09f, 0.15f, 0.35f, 1}},
                                                           {0.55f, {0.19f, 0.16f, 0.41f, 1}},
                                                           {1.0f, {0.31f, 0.15f, 0.39f, 1}}}));
    // A wash of light from above.
    // The paint fades out before the ellipse ends, so its edge needs no blur.
    canvas.Fill(Path::Ellipse({extent.x * 0.5f, 0.0f}, extent.x * 0.8f, extent.y * 0.3f),
                Paint::Radial({extent.x * 0.5f, 0.0f}, extent.x * 0.8f, extent.y * 0.3f,
                              {{0.0f, {0.5f, 0.7f, 1.0f, 0.22f}}, {1.0f, {0.5f, 0.7f, 1.0f, 0}}}));
    // Out-of-focus lights, each a disc with a slightly brighter rim.
    ArtRandom random(3);
    const std::array<Color, 4> tints = {Color{0.70f, 0.82f, 1.0f, 1}, Color{1.0f, 0.72f, 0.90f, 1},
                                        Color{0.80f, 0.70f, 1.0f, 1}, Color{1.0f, 0.95f, 0.85f, 1}};
    for (int i = 0; i < 26; ++i) {
        // Braces evaluate left to right, so x takes the first draw and y the second. An added,
        // removed or reordered draw shifts the lights that follow. The 0.05 margin lets discs hang
        // over the canvas edge.
        const Point at{random.Range(-0.05f, extent.x + 0.05f), random.Range(-0.05f, extent.y + 0.05f)};
        const float radius = random.Range(0.025f, 0.11f);
        const float alpha = random.Range(0.05f, 0.13f);
        // Tints go round by index and use up no random draw, so changing their number leaves
        // positions and sizes alone.
        const Color tint = tints[static_cast<size_t>(i) % tints.size()];
        // The brightest rim is 0.13 × 1.3, about 0.17, so overlapping lights stay faint. Blur
        // grows with the radius, which keeps small and large discs equally out of focus.
        canvas.FillSoft(Path::Circle(at, radius),
                        Paint::Radial(at, radius,
                                      {{0.0f, WithAlpha(tint, alpha * 0.6f)},
                                       {0.85f, WithAlpha(tint, alpha)},
                                       {1.0f, WithAlpha(tint, alpha * 1.3f)}}),
                        radius * 0.12f);
    }
    // A gentle vignette keeps the eye on the middle.
    canvas.Fill(Path::Rect({0, 0}, extent),
                Paint::Radial({extent.x * 0.5f, extent.y * 0.5f}, extent.x * 0.85f, extent.y * 0.7f,
                              {{0.6f, {0.02f, 0.0f, 0.08f, 0}}, {1.0f, {0.02f, 0.0f, 0.08f, 0.35f}}}));
}

void DrawMuteIcon(Canvas& canvas, bool soundOn) {
    const Point c{0.5f, 0.5f};
    const Path button = Path::Circle(c, 0.43f);
    canvas.DropShadow(button, {0.015f, 0.03f}, 0.025f, {0.02f, 0.02f, 0.1f, 0.5f});
    const Color top = soundOn ? Color{0.45f, 0.78f, 1.0f, 1} : Color{0.62f, 0.64f, 0.72f, 1};
    const Color bottom = soundOn ? Color{0.10f, 0.32f, 0.72f, 1} : Color{0.28f, 0.29f, 0.38f, 1};
    canvas.Fill(button, Paint::Radial({0.40f, 0.30f}, 0.65f, {{0.0f, top}, {1.0f, bottom}}));
    canvas.Stroke(button, 0.035f, Darker(bottom, 0.5f));
    canvas.IntersectClip(button);
    canvas.Gloss({0.45f, 0.22f}, 0.26f, 0.12f, 0.0f, 0.55f);
    canvas.ResetClip();

    const Point speaker[] = {{0.20f, 0.41f}, {0.31f, 0.41f}, {0.47f, 0.27f},
                             {0.47f, 0.73f}, {0.31f, 0.59f}, {0.20f, 0.59f}};
    const Path glyph = Path::Polygon(speaker, 0.025f);
    const Color ink{1, 1, 1, 1};
    const Color shade{0.02f, 0.05f, 0.2f, 0.35f};
    const Affine drop = Affine::Translate(0.01f, 0.02f);
    canvas.Fill(glyph.Transformed(drop), shade);
    canvas.Fill(glyph, ink);
    if (soundOn) {
        // The arcs open to the right, about 46 degrees either side of level. At a width of 0.055
        // the inner one ends 0.1375 from their centre and the outer one starts at 0.1825, leaving
        // a gap of 0.045.
        for (float radius : {0.11f, 0.21f}) {
            const Path wave = Path::Arc({0.46f, 0.5f}, radius, -0.8f, 0.8f);
            canvas.Stroke(wave.Transformed(drop), 0.055f, shade);
            canvas.Stroke(wave, 0.055f, ink);
        }
    } else {
        const Point one[] = {{0.57f, 0.40f}, {0.77f, 0.60f}};
        const Point two[] = {{0.57f, 0.60f}, {0.77f, 0.40f}};
        // Shade and colour alternate bar by bar, so the second bar's shade falls on the first near
        // the crossing and makes it look laid on top.
        for (const Path& stroke : {Path::Polyline(one), Path::Polyline(two)}) {
            canvas.Stroke(stroke.Transformed(drop), 0.065f, shade);
            canvas.Stroke(stroke, 0.065f, Color{1.0f, 0.55f, 0.55f, 1});
        }
    }
}

}  // namespace chipfall
