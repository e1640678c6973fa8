/*
 * Draws chips, bombs and their highlights by stacking translucent layers on a canvas. DrawChipBody
 * does the main work: it takes a silhouette and palette by colour id, maps them into place, and
 * paints shadow, body, markings, rim light, gloss and outline in that order. The plain chip and
 * the cross bomb start from it, while the round bombs build their own bodies and carry the
 * silhouette as a small emblem. Several drawings set a clip for their inner details and then clear
 * it entirely, so a caller's own clip does not survive them.
 */
#include "content/art/ChipArt.h"

#include <cmath>

#include "content/art/ArtPalette.h"
#include "content/art/ChipShapes.h"

namespace chipfall {

namespace {
constexpr Color shadowColour{0.04f, 0.02f, 0.12f, 0.45f};

// The leaf's veins.
void DrawVeins(Canvas& canvas, const ChipPalette& p, const Affine& map) {
    // Path coordinates go through the map but stroke widths do not, so widths are multiplied by
    // its mean scale. The same holds wherever `s` appears in this file.
    const float s = map.MeanScale();
    const Color vein = WithAlpha(Lighter(p.base, 0.45f), 0.8f);
    const Point midrib[] = {{0.16f, 0.84f}, {0.45f, 0.52f}, {0.84f, 0.16f}};
    canvas.Stroke(Path::Smooth(midrib).Transformed(map), 0.028f * s, vein);
    for (float t : {0.3f, 0.5f, 0.7f}) {
        // A point on the straight line between the midrib's ends: t = 0.5 gives (0.50, 0.50),
        // where reach is 0.2 * 0.95 = 0.19.
        const Point on{0.16f + 0.68f * t, 0.84f - 0.68f * t};
        const float reach = 0.2f * (1 - std::fabs(t - 0.45f));
        // One vein goes left and one down, and the added (0.06, -0.06) bends both towards the
        // leaf's upper-right tip. At t = 0.5 the left one ends near (0.37, 0.39).
        for (const Point side : {Point{-1, -0.25f}, Point{0.25f, 1}}) {
            const Point vein2[] = {on, on + Point{side.x * reach, side.y * reach} + Point{0.06f, -0.06f}};
            canvas.Stroke(Path::Polyline(vein2).Transformed(map), 0.016f * s, WithAlpha(vein, 0.55f));
        }
    }
}

// The diamond's cut: a flat table in the middle and four facets that catch the light unevenly.
void DrawFacets(Canvas& canvas, const Affine& map) {
    const float s = map.MeanScale();
    const Point outer[] = {{0.5f, 0.05f}, {0.90f, 0.5f}, {0.5f, 0.95f}, {0.10f, 0.5f}};
    const Point table[] = {{0.5f, 0.30f}, {0.68f, 0.5f}, {0.5f, 0.70f}, {0.32f, 0.5f}};
    const Color tones[] = {{1, 1, 1, 0.10f}, {0, 0, 0.1f, 0.22f}, {0, 0, 0.1f, 0.10f}, {1, 1, 1, 0.28f}};
    // Facet i spans outer corners i and i + 1, wrapping from the last to the first. Corners run
    // clockwise from the top, so tone 3, the brightest, falls on the upper left facing the light,
    // and tone 1, the darkest, on the lower right.
    for (size_t i = 0; i < 4; ++i) {
        const size_t j = (i + 1) % 4;
        const Point facet[] = {outer[i], outer[j], table[j], table[i]};
        canvas.Fill(Path::Polygon(facet).Transformed(map), tones[i]);
        const Point edge[] = {outer[i], table[i]};
        canvas.Stroke(Path::Polyline(edge).Transformed(map), 0.012f * s, Color{1, 1, 1, 0.3f});
    }
    // The table goes on after the facets, so its outline covers the inner ends of their edges.
    const Path top = Path::Polygon(table).Transformed(map);
    canvas.Fill(top, Color{1, 1, 1, 0.08f});
    canvas.Stroke(top, 0.012f * s, Color{1, 1, 1, 0.35f});
}

// Details inside the silhouette that make each shape read as a thing, not only an outline.
void DrawMarkings(Canvas& canvas, int colourId, const Affine& map) {
    // Colour ids other than 1 and 4 get no markings. The caller has already clipped to the
    // silhouette, so lines may run past it.
    if (colourId == 1) DrawVeins(canvas, PaletteOf(colourId), map);
    if (colourId == 4) DrawFacets(canvas, map);
}
}  // namespace

// `map` carries the unit box to the chip's place on the canvas. It should scale both axes alike,
// since widths and radii follow one mean scale.
void DrawChipBody(Canvas& canvas, int colourId, const Affine& map) {
    const Path shape = ChipShape(colourId).Transformed(map);
    const ChipPalette p = PaletteOf(colourId);
    const float s = map.MeanScale();
    // Light comes from the top-left, so shadows fall to the bottom-right.
    canvas.DropShadow(shape, {0.015f * s, 0.03f * s}, 0.025f * s, shadowColour);
    // The stalk comes before the body so that the fill hides where they join. The outline is 0.07
    // wide under a 0.035 core, which leaves a border of 0.0175 on each side.
    if (colourId == 1) {
        const Point stem[] = {{0.2f, 0.8f}, {0.09f, 0.9f}, {0.05f, 0.96f}};
        const Path stalk = Path::Smooth(stem).Transformed(map);
        canvas.Stroke(stalk, 0.07f * s, p.outline);
        canvas.Stroke(stalk, 0.035f * s, p.dark);
    }
    // The gradient's centre lies up and to the left of the middle, matching the direction of the
    // shadow.
    canvas.Fill(
        shape,
        Paint::Radial(map.Apply({0.36f, 0.28f}), 0.8f * s,
                      {{0.0f, p.light}, {0.38f, p.base}, {0.82f, p.dark}, {1.0f, Darker(p.dark, 0.2f)}}));
    // From here until ResetClip, drawing stays inside the silhouette. Strokes are centred on the
    // edge, so only their inner half shows: the 0.09 bevel appears 0.045 wide.
    canvas.IntersectClip(shape);
    DrawMarkings(canvas, colourId, map);
    // A bevel: the rim catches the light at the top-left and falls into shade at the bottom-right.
    canvas.Stroke(shape, 0.09f * s,
                  Paint::Linear(map.Apply({0.15f, 0.1f}), map.Apply({0.5f, 0.5f}),
                                {{0.0f, {1, 1, 1, 0.55f}}, {1.0f, {1, 1, 1, 0}}}));
    // Each rim gradient starts at its own corner and reaches zero alpha at the middle, so the
    // light rim and the dark one do not meet in a hard seam.
    canvas.Stroke(
        shape, 0.07f * s,
        Paint::Linear(map.Apply({0.85f, 0.9f}), map.Apply({0.5f, 0.5f}),
                      {{0.0f, WithAlpha(Darker(p.dark, 0.3f), 0.5f)}, {1.0f, WithAlpha(p.dark, 0)}}));
    // Light bounced back from the board warms the lower edge a little.
    canvas.FillSoft(Path::Ellipse(map.Apply({0.62f, 0.97f}), 0.42f * s, 0.16f * s),
                    Paint::Solid(WithAlpha(Lighter(p.base, 0.35f), 0.45f)), 0.07f * s);
    const GlossSpot spot = GlossSpotOf(colourId);
    canvas.Gloss(map.Apply(spot.centre), spot.radiusX * s, spot.radiusY * s, spot.angle, 0.9f);
    canvas.ResetClip();
    // Stroked after the clip is cleared, so its full width shows and it covers the jagged ends of
    // the inner layers at the edge.
    canvas.Stroke(shape, 0.035f * s, p.outline);
}

void DrawEmblem(Canvas& canvas, int colourId, Point centre, float size, Color fill, Color outline) {
    const Path shape = ChipShape(colourId).Transformed(Affine::UnitBoxTo(centre, size));
    // The fill then hides the stroke's inner half, so the visible border is 0.06 of the size:
    // about 0.02 for an emblem of 0.34.
    canvas.Stroke(shape, size * 0.12f, outline);
    canvas.Fill(shape, fill);
}

void DrawChip(Canvas& canvas, int colourId) {
    // The default map leaves the chip in the unit box, filling a square sprite.
    DrawChipBody(canvas, colourId, {});
    // A pin-point glint where the light source reflects.
    const GlossSpot spot = GlossSpotOf(colourId);
    // Shifted from the gloss centre by fractions of its radii, so the glint stays within the gloss
    // whatever the colour's spot is.
    const Point glint = spot.centre + Point{-spot.radiusX * 0.35f, -spot.radiusY * 0.2f};
    canvas.FillSoft(Path::Circle(glint, 0.035f), Paint::Solid({1, 1, 1, 0.9f}), 0.012f);
}

void DrawChipShine(Canvas& canvas) {
    // Measured from the extent, not the unit box, so the sheen also stretches over sprites that
    // are not square: an extent of (2, 1) gives the centre (1, 0.5) and radii 0.72 and 0.34.
    const Point extent = canvas.Extent();
    const Point centre{extent.x * 0.5f, extent.y * 0.5f};
    const Path sheen = Path::Ellipse(centre, extent.x * 0.36f, extent.y * 0.34f);
    canvas.FillSoft(sheen,
                    Paint::Linear({centre.x, extent.y * 0.12f}, {centre.x, extent.y * 0.85f},
                                  {{0.0f, {1, 1, 1, 0.85f}}, {0.5f, {1, 1, 1, 0.4f}}, {1.0f, {1, 1, 1, 0}}}),
                    extent.y * 0.1f);
}

// The same build for each colour id; only the palette and the emblem differ. The neck is painted
// first and the fuse last, so the body covers the neck's lower end and the cord lies over both.
void DrawSimpleBomb(Canvas& canvas, int colourId) {
    const ChipPalette p = PaletteOf(colourId);
    const Point centre{0.47f, 0.57f};
    const float radius = 0.36f;
    const Path body = Path::Circle(centre, radius);
    canvas.DropShadow(body, {0.015f, 0.03f}, 0.025f, shadowColour);

    // The neck the fuse comes out of, tilted towards the top-right.
    const Point neck{0.71f, 0.33f};
    const Path cap =
        Path::RoundedRect({neck.x - 0.09f, neck.y - 0.065f}, {neck.x + 0.09f, neck.y + 0.065f}, 0.03f)
            .Transformed(Affine::RotateAbout(neck, -0.785f));
    canvas.Fill(cap, Paint::Linear({0.62f, 0.25f}, {0.80f, 0.42f},
                                   {{0.0f, {0.85f, 0.86f, 0.90f, 1}}, {1.0f, {0.35f, 0.36f, 0.42f, 1}}}));
    canvas.Stroke(cap, 0.025f, {0.15f, 0.14f, 0.2f, 1});

    canvas.Fill(
        body, Paint::Radial({0.36f, 0.42f}, 0.5f,
                            {{0.0f, Lighter(p.base, 0.35f)}, {0.4f, p.base}, {1.0f, Darker(p.dark, 0.45f)}}));
    canvas.Stroke(body, 0.035f, Darker(p.outline, 0.2f));
    DrawEmblem(canvas, colourId, {centre.x + 0.02f, centre.y + 0.03f}, 0.34f, Lighter(p.base, 0.8f),
               Darker(p.outline, 0.1f));
    // Keeps the blurred edge of the gloss from spilling over the rim.
    canvas.IntersectClip(body);
    canvas.Gloss({0.36f, 0.38f}, 0.17f, 0.09f, -0.6f, 0.85f);
    canvas.ResetClip();

    // The fuse, a braided cord curling up to its spark.
    const Point fuse[] = {{0.74f, 0.30f}, {0.80f, 0.22f}, {0.79f, 0.15f}, {0.85f, 0.09f}};
    const Path cord = Path::Smooth(fuse);
    // A dark, wider stroke under a light, narrower one gives the cord its outline.
    canvas.Stroke(cord, 0.055f, {0.30f, 0.20f, 0.12f, 1});
    canvas.Stroke(cord, 0.03f, {0.86f, 0.70f, 0.45f, 1});
    const Point spark{0.86f, 0.09f};
    canvas.FillSoft(Path::Circle(spark, 0.07f), Paint::Solid({1.0f, 0.75f, 0.2f, 0.8f}), 0.03f);
    canvas.Fill(Path::Star(spark, 0.075f, 0.025f, 8, 0.2f),
                Paint::Radial(spark, 0.075f, {{0.0f, {1, 1, 1, 1}}, {1.0f, {1.0f, 0.85f, 0.3f, 1}}}));
}

void DrawCrossBomb(Canvas& canvas, int colourId) {
    const ChipPalette p = PaletteOf(colourId);
    DrawChipBody(canvas, colourId, {});

    // Four arrows out of the centre: the blast runs along the row and the column. One arrow is
    // drawn pointing right and turned; all keep the same turning, so their union fills solid.
    Path mark;
    const Point c{0.5f, 0.5f};
    for (int k = 0; k < 4; ++k) {
        // The shaft reaches 0.70 and the head begins at 0.67, so they overlap and no gap opens
        // between them.
        Path arrow = Path::Rect({0.5f, 0.458f}, {0.70f, 0.542f});
        const Point head[] = {{0.67f, 0.385f}, {0.83f, 0.5f}, {0.67f, 0.615f}};
        arrow.Append(Path::Polygon(head, 0.02f));
        // Quarter turns about the centre: k = 0 points right, 1 down, 2 left and 3 up.
        mark.Append(arrow.Transformed(Affine::RotateAbout(c, float(k) * pi * 0.5f)));
    }
    // A hub over the spot where the shafts meet. It goes into the same path, so the shadow,
    // outline and fill treat the mark as one shape.
    mark.Append(Path::Circle(c, 0.085f));
    canvas.DropShadow(mark, {0.01f, 0.02f}, 0.02f, {0, 0, 0, 0.5f});
    // The outline first: the fill then covers the parts of it inside the union.
    canvas.Stroke(mark, 0.05f, Darker(p.outline, 0.3f));
    canvas.Fill(mark, Paint::Linear({0.5f, 0.15f}, {0.5f, 0.85f},
                                    {{0.0f, {1, 1, 1, 1}}, {1.0f, Lighter(p.base, 0.7f)}}));
}

void DrawColorBomb(Canvas& canvas, int colourId) {
    const ChipPalette p = PaletteOf(colourId);
    const Point c{0.5f, 0.5f};
    // The shadow's radius fits the ring drawn at the end, whose outer edge is near 0.46, not the
    // smaller orb.
    canvas.DropShadow(Path::Circle(c, 0.45f), {0.015f, 0.03f}, 0.025f, shadowColour);

    const Path orb = Path::Circle(c, 0.36f);
    canvas.Fill(orb, Paint::Radial({0.42f, 0.38f}, 0.48f,
                                   {{0.0f, {0.52f, 0.42f, 0.85f, 1}},
                                    {0.45f, {0.20f, 0.12f, 0.42f, 1}},
                                    {1.0f, {0.05f, 0.03f, 0.14f, 1}}}));
    // A sparkle of every chip colour circles the core: it clears a whole colour.
    for (int i = 0; i < chipColourCount; ++i) {
        // Starts at the top and goes clockwise in equal steps, so colour 0 sits at (0.5, 0.29).
        // The spacing follows chipColourCount.
        const float angle = -pi * 0.5f + 2 * pi * float(i) / float(chipColourCount);
        const Point at{c.x + 0.21f * std::cos(angle), c.y + 0.21f * std::sin(angle)};
        const Color glow = Lighter(PaletteOf(i).base, 0.2f);
        canvas.FillSoft(Path::Circle(at, 0.06f), Paint::Solid(WithAlpha(glow, 0.9f)), 0.025f);
        canvas.Fill(Path::Star(at, 0.05f, 0.016f, 4, 0), Paint::Solid({1, 1, 1, 0.95f}));
    }
    DrawEmblem(canvas, colourId, c, 0.24f, Lighter(p.base, 0.25f), {1, 1, 1, 1});
    canvas.IntersectClip(orb);
    canvas.Gloss({0.40f, 0.30f}, 0.18f, 0.09f, -0.4f, 0.6f);
    // The clip has to go before the ring, which lies mostly outside the orb and would otherwise be
    // cut away.
    canvas.ResetClip();

    // The ring in the bomb's own colour.
    const Path ring = Path::Circle(c, 0.40f);
    // This stroke reaches in to 0.40 - 0.0575 = 0.3425, which covers the orb's edge at 0.36. The
    // narrower coloured stroke leaves a dark border 0.02 wide on both sides.
    canvas.Stroke(ring, 0.115f, Darker(p.outline, 0.2f));
    canvas.Stroke(
        ring, 0.075f,
        Paint::Linear({0.2f, 0.1f}, {0.8f, 0.9f}, {{0.0f, p.light}, {0.5f, p.base}, {1.0f, p.dark}}));
    // A highlight on the ring's upper left, where these angles fall with y growing down.
    canvas.Stroke(Path::Arc(c, 0.40f, pi * 1.05f, pi * 1.45f), 0.025f, {1, 1, 1, 0.75f});
}

// Takes no colour id: it is a pale orb showing a dot of each chip colour, spaced round the centre
// as the sparkles of the colour bomb are.
void DrawAnyChip(Canvas& canvas) {
    const Point c{0.5f, 0.5f};
    canvas.DropShadow(Path::Circle(c, 0.42f), {0.015f, 0.03f}, 0.025f, shadowColour);
    const Path orb = Path::Circle(c, 0.40f);
    canvas.Fill(
        orb, Paint::Radial(
                 {0.38f, 0.32f}, 0.62f,
                 {{0.0f, {1, 1, 1, 1}}, {0.5f, {0.80f, 0.78f, 0.90f, 1}}, {1.0f, {0.46f, 0.42f, 0.62f, 1}}}));
    for (int i = 0; i < chipColourCount; ++i) {
        const float angle = -pi * 0.5f + 2 * pi * float(i) / float(chipColourCount);
        const Point at{c.x + 0.24f * std::cos(angle), c.y + 0.24f * std::sin(angle)};
        const ChipPalette p = PaletteOf(i);
        // The gradient's centre is nudged up and left, so each dot looks like a small bead under
        // the same light.
        canvas.Fill(Path::Circle(at, 0.075f),
                    Paint::Radial({at.x - 0.02f, at.y - 0.02f}, 0.09f, {{0.0f, p.light}, {1.0f, p.base}}));
    }
    canvas.IntersectClip(orb);
    canvas.Gloss({0.40f, 0.30f}, 0.2f, 0.1f, -0.4f, 0.55f);
    canvas.ResetClip();
    // Comes after the clip is cleared, so the outline keeps its outer half.
    canvas.Stroke(orb, 0.04f, {0.36f, 0.30f, 0.55f, 1});
}

}  // namespace chipfall
