/*
 * Paints the interface pictures from plain shapes laid out in a unit square, with y growing
 * downwards. Each picture is built from back to front, so the order of calls is the order of
 * layers: typically a soft shadow, the body, shading or gloss held inside a clip, and an outline
 * last. Where a clip is set it is reset before later strokes, which would otherwise lose their
 * outer part. The button table links sprite names, enum values and base colours, and shades are
 * derived from the base.
 */
#include "content/art/UIArt.h"

#include <array>
#include <cmath>

#include "content/art/ArtPalette.h"

namespace chipfall {

namespace {
// Shared by the card, button, level disc, lock and badge, so a change here alters all five.
constexpr Color shadowColour{0.03f, 0.01f, 0.10f, 0.45f};

struct Named {
    std::string_view name;
    ButtonColour colour;
    Color base;
};
// Read in both directions: by name in ButtonColourNamed and by enum value in BaseOf. The size must
// grow with a new row, since a seventh row does not compile at 6; a size too large would leave
// blank entries that match an empty name.
constexpr std::array<Named, 6> buttonColours = {{
    {"green", ButtonColour::Green, {0.32f, 0.80f, 0.22f, 1}},
    {"blue", ButtonColour::Blue, {0.20f, 0.56f, 0.98f, 1}},
    {"orange", ButtonColour::Orange, {1.00f, 0.60f, 0.12f, 1}},
    {"pink", ButtonColour::Pink, {0.96f, 0.33f, 0.62f, 1}},
    {"purple", ButtonColour::Purple, {0.58f, 0.36f, 0.92f, 1}},
    {"grey", ButtonColour::Grey, {0.56f, 0.58f, 0.68f, 1}},
}};

// A value without a row falls back to the first entry, green, so drawing never fails here.
Color BaseOf(ButtonColour colour) {
    for (const Named& entry : buttonColours) {
        if (entry.colour == colour) return entry.base;
    }
    return buttonColours.front().base;
}

// A shape's inner shadow along its top edge, so a face reads as slightly sunken.
void InnerShadow(Canvas& canvas, const Path& shape, float depth, Color colour) {
    canvas.IntersectClip(shape);
    // A large rectangle with the shape, moved down by depth, cut out of it by the even-odd rule.
    // Within the clip only a band along the top remains: for the card face, with its top at 0.075
    // and depth 0.02, the band ends near 0.095. The rectangle reaches far past the unit square so
    // that its own soft edges stay out of the picture.
    Path rim = Path::Rect({-1, -1}, {2, 2});
    rim.Append(shape.Transformed(Affine::Translate(0, depth)));
    canvas.FillSoft(rim, Paint::Solid(colour), depth * 0.8f, FillRule::EvenOdd);
    canvas.ResetClip();
}

// The centre sits below the middle because a five-pointed star reaches less far down than up.
// Before rounding, the tip is at 0.53 - 0.46 = 0.07 and the lower points are near 0.90.
Path StarPath(float rounding) {
    return Path::Star({0.5f, 0.53f}, 0.46f, 0.21f, 5, 0, rounding);
}
}  // namespace

// The match is exact and case-sensitive. An empty result makes the sprite lookup report that the
// button has no drawing.
std::optional<ButtonColour> ButtonColourNamed(std::string_view name) {
    for (const Named& entry : buttonColours) {
        if (entry.name == name) return entry.colour;
    }
    return std::nullopt;
}

void DrawCard(Canvas& canvas) {
    const Path outer = Path::RoundedRect({0.04f, 0.03f}, {0.96f, 0.95f}, 0.2f);
    canvas.DropShadow(outer, {0, 0.02f}, 0.025f, shadowColour);
    canvas.Fill(outer, Paint::Linear({0.5f, 0.03f}, {0.5f, 0.95f},
                                     {{0.0f, {0.55f, 0.36f, 0.86f, 1}}, {1.0f, {0.33f, 0.18f, 0.58f, 1}}}));
    // Inset 0.045 from the outer shape on all four sides, with a corner radius smaller by 0.04, so
    // the purple rim keeps a nearly even width round the corners.
    const Path face = Path::RoundedRect({0.085f, 0.075f}, {0.915f, 0.905f}, 0.16f);
    canvas.Fill(face, Paint::Linear({0.5f, 0.075f}, {0.5f, 0.905f},
                                    {{0.0f, {1.0f, 0.98f, 1.0f, 1}}, {1.0f, {0.90f, 0.87f, 0.98f, 1}}}));
    InnerShadow(canvas, face, 0.02f, {0.25f, 0.12f, 0.45f, 0.35f});
    canvas.Stroke(outer, 0.012f, {0.18f, 0.08f, 0.34f, 1});
}

// Fill and rim are both partly transparent, so whatever lies behind the plate shows through a
// little.
void DrawPlate(Canvas& canvas) {
    const Path plate = Path::RoundedRect({0.04f, 0.04f}, {0.96f, 0.96f}, 0.2f);
    canvas.Fill(plate, Paint::Linear({0.5f, 0.04f}, {0.5f, 0.96f},
                                     {{0.0f, {0.16f, 0.12f, 0.34f, 0.92f}}, {1.0f, {0.07f, 0.05f, 0.18f, 0.92f}}}));
    InnerShadow(canvas, plate, 0.03f, {0, 0, 0.05f, 0.4f});
    canvas.Stroke(plate, 0.02f, {0.75f, 0.70f, 1.0f, 0.35f});
}

void DrawButton(Canvas& canvas, ButtonColour colour) {
    const Color base = BaseOf(colour);
    // The same circle as the face, 0.06 lower. Only a crescent at the bottom stays visible, from
    // the face's edge at 0.90 to the lip's at 0.96, which gives the button its thickness.
    const Path lip = Path::Circle({0.5f, 0.54f}, 0.42f);
    const Path face = Path::Circle({0.5f, 0.48f}, 0.42f);
    canvas.DropShadow(lip, {0, 0.02f}, 0.03f, shadowColour);
    // The lip first, outline and all, so the face covers the lip's upper rim.
    canvas.Fill(lip, Darker(base, 0.42f));
    canvas.Stroke(lip, 0.016f, Darker(base, 0.6f));
    canvas.Fill(face, Paint::Linear({0.5f, 0.06f}, {0.5f, 0.9f},
                                    {{0.0f, Lighter(base, 0.38f)}, {0.55f, base}, {1.0f, Darker(base, 0.12f)}}));
    // Light from above: a sheen on the top half.
    canvas.IntersectClip(face);
    canvas.Gloss({0.5f, 0.24f}, 0.34f, 0.14f, 0.0f, 0.4f);
    canvas.ResetClip();
    canvas.Stroke(face, 0.016f, Darker(base, 0.5f));
}

// The gradient runs from dark at the top to lighter below, the reverse of the card, and with the
// inner shadow it makes the star look hollow.
void DrawEmptyStar(Canvas& canvas) {
    const Path star = StarPath(0.03f);
    canvas.Fill(star, Paint::Linear({0.5f, 0.07f}, {0.5f, 0.99f},
                                    {{0.0f, {0.30f, 0.24f, 0.46f, 1}}, {1.0f, {0.42f, 0.36f, 0.58f, 1}}}));
    InnerShadow(canvas, star, 0.05f, {0.05f, 0.02f, 0.15f, 0.6f});
    canvas.Stroke(star, 0.025f, {0.20f, 0.14f, 0.34f, 1});
}

void DrawLevelDisc(Canvas& canvas, bool locked) {
    const Color base = locked ? Color{0.45f, 0.46f, 0.56f, 1} : Color{0.16f, 0.70f, 0.92f, 1};
    const Path lip = Path::Circle({0.5f, 0.53f}, 0.43f);
    const Path face = Path::Circle({0.5f, 0.48f}, 0.43f);
    canvas.DropShadow(lip, {0, 0.025f}, 0.03f, shadowColour);
    canvas.Fill(lip, Darker(base, 0.5f));
    // The light spot sits up and to the left of the centre. The farthest rim point, at the lower
    // right, is about 0.64 away, just past the radius of 0.62, so the darkest shade is reached
    // there.
    canvas.Fill(face, Paint::Radial({0.4f, 0.3f}, 0.62f,
                                    {{0.0f, Lighter(base, 0.5f)}, {0.6f, base}, {1.0f, Darker(base, 0.25f)}}));
    // A ring inset from the rim, as on a coin.
    canvas.Stroke(Path::Circle({0.5f, 0.48f}, 0.34f), 0.02f, WithAlpha(Darker(base, 0.35f), 0.6f));
    // A lighter, thinner ring 0.01 below the dark one makes the pair look like a cut groove. A
    // locked disc skips the gloss that follows and so looks dull.
    canvas.Stroke(Path::Circle({0.5f, 0.49f}, 0.34f), 0.012f, WithAlpha(Lighter(base, 0.6f), 0.5f));
    if (!locked) {
        canvas.IntersectClip(face);
        canvas.Gloss({0.46f, 0.22f}, 0.3f, 0.13f, -0.2f, 0.5f);
        canvas.ResetClip();
    }
    canvas.Stroke(face, 0.02f, Darker(base, 0.6f));
}

void DrawLock(Canvas& canvas) {
    // Clockwise from pi to 2 * pi goes over the top, from (0.33, 0.40) to (0.67, 0.40). The legs
    // start at exactly those points; move one and the other must follow.
    const Path shackle = Path::Arc({0.5f, 0.40f}, 0.17f, pi, 2 * pi);
    const Point legs[] = {{0.33f, 0.40f}, {0.33f, 0.50f}};
    const Point legs2[] = {{0.67f, 0.40f}, {0.67f, 0.50f}};
    Path bar = shackle;
    bar.Append(Path::Polyline(legs)).Append(Path::Polyline(legs2));
    // Arc and legs are stroked as one path, so this translucent shadow does not darken twice where
    // they meet.
    canvas.Stroke(bar.Transformed(Affine::Translate(0, 0.02f)), 0.1f, {0.05f, 0.03f, 0.12f, 0.4f});
    canvas.Stroke(bar, 0.085f, {0.33f, 0.34f, 0.42f, 1});
    // The same path again, narrower and lighter, leaves a dark border on both sides.
    canvas.Stroke(bar, 0.04f, {0.80f, 0.82f, 0.90f, 1});
    // The body starts at 0.46 and the legs end at 0.50, so it must be painted after them to hide
    // their ends.
    const Path body = Path::RoundedRect({0.2f, 0.46f}, {0.8f, 0.9f}, 0.09f);
    canvas.DropShadow(body, {0, 0.025f}, 0.03f, shadowColour);
    canvas.Fill(body, Paint::Linear({0.5f, 0.46f}, {0.5f, 0.9f},
                                    {{0.0f, {1.0f, 0.88f, 0.38f, 1}}, {1.0f, {0.86f, 0.55f, 0.06f, 1}}}));
    canvas.Stroke(body, 0.03f, {0.55f, 0.32f, 0.02f, 1});
    // The slot starts at 0.66, inside the circle that ends at 0.69, so the two merge into one
    // keyhole of a single colour.
    const Point slot[] = {{0.5f, 0.66f}, {0.5f, 0.77f}};
    canvas.Fill(Path::Circle({0.5f, 0.63f}, 0.06f), {0.40f, 0.22f, 0.02f, 1});
    canvas.Stroke(Path::Polyline(slot), 0.05f, {0.40f, 0.22f, 0.02f, 1});
}

void DrawBadge(Canvas& canvas) {
    const Path disc = Path::Circle({0.5f, 0.5f}, 0.42f);
    canvas.DropShadow(disc, {0, 0.03f}, 0.03f, shadowColour);
    canvas.Fill(disc, {1, 1, 1, 1});
    // The smaller radius leaves a white ring 0.08 wide around the red.
    const Path inner = Path::Circle({0.5f, 0.5f}, 0.34f);
    canvas.Fill(inner, Paint::Linear({0.5f, 0.16f}, {0.5f, 0.84f},
                                     {{0.0f, {1.0f, 0.42f, 0.42f, 1}}, {1.0f, {0.82f, 0.08f, 0.16f, 1}}}));
    canvas.IntersectClip(inner);
    canvas.Gloss({0.5f, 0.3f}, 0.26f, 0.1f, 0.0f, 0.4f);
    canvas.ResetClip();
}

void DrawGlow(Canvas& canvas) {
    const Point c{0.5f, 0.5f};
    // Alpha falls to 0 exactly at the circle's radius, so the glow has no visible edge.
    canvas.Fill(Path::Circle(c, 0.5f), Paint::Radial(c, 0.5f,
                                                     {{0.0f, {1.0f, 0.95f, 0.70f, 0.85f}},
                                                      {0.35f, {1.0f, 0.80f, 0.35f, 0.35f}},
                                                      {1.0f, {1.0f, 0.70f, 0.30f, 0}}}));
    // Faint rays, so the light reads as a burst rather than a blob.
    for (int i = 0; i < 12; ++i) {
        const float angle = 2 * pi * float(i) / 12.0f;
        // In radians, to each side: a ray is about 10 degrees wide and the rays are 30 degrees
        // apart, which leaves gaps of about 20. All twelve meet at the centre, where their faint
        // alpha adds up.
        const float spread = 0.09f;
        const Point ray[] = {c,
                             {c.x + 0.5f * std::cos(angle - spread), c.y + 0.5f * std::sin(angle - spread)},
                             {c.x + 0.5f * std::cos(angle + spread), c.y + 0.5f * std::sin(angle + spread)}};
        canvas.Fill(Path::Polygon(ray), Paint::Radial(c, 0.5f,
                                                      {{0.0f, {1.0f, 0.95f, 0.75f, 0.3f}},
                                                       {1.0f, {1.0f, 0.9f, 0.6f, 0}}}));
    }
}

}  // namespace chipfall
