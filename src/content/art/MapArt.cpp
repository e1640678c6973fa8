/*
 * Paints the level map's meadow, scenery and markers from back to front, mostly as shade, body,
 * outline and highlight. The helpers do the repeated work: Foliage paints a leaf mass, GroundShade
 * seats a thing on the grass, and RowStar draws one star through an Affine. The sizes noted in the
 * drawings make one canvas unit the shorter side, so coordinates along the longer side run past 1.
 * Shadows have to be drawn before what stands on them.
 */
#include "content/art/MapArt.h"

#include <array>
#include <cmath>

#include "content/art/ArtPalette.h"

namespace chipfall {

namespace {
constexpr Color groundShadow{0.05f, 0.20f, 0.05f, 0.35f};
// The two ends of the leaf colours. Trees and bushes mix their greens between them, so changing
// one shifts the scenery together.
constexpr Color leafDark{0.13f, 0.46f, 0.18f, 1};
constexpr Color leafLight{0.42f, 0.78f, 0.30f, 1};

// A round blob of leaves lit from the top left.
void Foliage(Canvas& canvas, Point centre, float radius, Color base) {
    // The gradient's centre lies about 0.53 radii up and left of the blob's. The lower right rim
    // is then 1.53 radii from it and reaches the darkest stop at 1.5, while the upper left rim,
    // 0.47 away, stays near the light one.
    const Path blob = Path::Circle(centre, radius);
    canvas.Fill(blob,
                Paint::Radial({centre.x - radius * 0.35f, centre.y - radius * 0.4f}, radius * 1.5f,
                              {{0.0f, Lighter(base, 0.35f)}, {0.6f, base}, {1.0f, Darker(base, 0.3f)}}));
    canvas.Stroke(blob, radius * 0.06f, WithAlpha(Darker(base, 0.45f), 0.7f));
}

// An oval of shade on the grass under a thing standing on it.
void GroundShade(Canvas& canvas, Point centre, float radiusX, float radiusY) {
    // The blur follows the flat radius, so a thin oval is not smeared away: 0.07 gives a softness
    // of 0.042.
    canvas.FillSoft(Path::Ellipse(centre, radiusX, radiusY), Paint::Solid(groundShadow), radiusY * 0.6f);
}

// A star of the row mapped from the unit box by `map`: golden when earned, a dark hollow if not.
void RowStar(Canvas& canvas, const Affine& map, bool earned) {
    // The map moves only the path. Paint, blur and line widths are given in canvas units, so below
    // they are placed from c and multiplied by size by hand.
    const Path star = Path::Star({0.5f, 0.53f}, 0.46f, 0.22f, 5, 0, 0.04f).Transformed(map);
    const Point c = map.Apply({0.5f, 0.5f});
    // For a map from UnitBoxTo this is the side of the box: 0.78 for an outer star, which makes
    // its rim 0.039 wide.
    const float size = map.MeanScale();
    canvas.DropShadow(star, {0, size * 0.05f}, size * 0.05f, {0.10f, 0.05f, 0.0f, 0.5f});
    if (earned) {
        canvas.Fill(star, Paint::Radial({c.x - size * 0.1f, c.y - size * 0.16f}, size * 0.7f,
                                        {{0.0f, {1.0f, 0.97f, 0.70f, 1}},
                                         {0.45f, {1.0f, 0.80f, 0.15f, 1}},
                                         {1.0f, {0.88f, 0.50f, 0.02f, 1}}}));
        // Keeps the gloss from spilling between the star's points; lifted again so that it does
        // not cut the rim.
        canvas.IntersectClip(star);
        canvas.Gloss({c.x, c.y - size * 0.2f}, size * 0.3f, size * 0.12f, 0, 0.45f);
        canvas.ResetClip();
        canvas.Stroke(star, size * 0.05f, {0.62f, 0.30f, 0.0f, 1});
    } else {
        canvas.Fill(star, {0.22f, 0.18f, 0.30f, 0.85f});
        canvas.Stroke(star, size * 0.05f, {1, 1, 1, 0.55f});
    }
}
}  // namespace

void DrawMapBackground(Canvas& canvas) {
    const Point extent = canvas.Extent();
    canvas.Fill(Path::Rect({0, 0}, extent), Paint::Linear({0, 0}, {0, extent.y},
                                                          {{0.0f, {0.27f, 0.60f, 0.36f, 1}},
                                                           {0.5f, {0.42f, 0.74f, 0.36f, 1}},
                                                           {1.0f, {0.56f, 0.82f, 0.38f, 1}}}));
    // Soft patches of lighter and darker grass, so the meadow is not a flat sheet.
    struct Patch {
        Point at;
        float rx, ry;
        Color colour;
    };
    const Patch patches[] = {
        {{0.15f, 0.12f}, 0.35f, 0.16f, {0.70f, 0.90f, 0.50f, 0.30f}},
        {{0.85f, 0.40f}, 0.40f, 0.20f, {0.70f, 0.92f, 0.50f, 0.25f}},
        {{0.25f, 0.70f}, 0.45f, 0.18f, {0.16f, 0.45f, 0.22f, 0.22f}},
        {{0.80f, 0.95f}, 0.40f, 0.20f, {0.80f, 0.95f, 0.55f, 0.30f}},
        {{0.10f, 1.30f}, 0.40f, 0.22f, {0.75f, 0.94f, 0.52f, 0.28f}},
        {{0.75f, 1.55f}, 0.45f, 0.20f, {0.20f, 0.50f, 0.24f, 0.20f}},
    };
    for (const Patch& patch : patches) {
        // x is a share of the width, but y stays in canvas units. The patches at 1.30 and 1.55
        // therefore need a tall canvas and drop off the bottom of a short one.
        const Point at{patch.at.x * extent.x, patch.at.y};
        canvas.FillSoft(Path::Ellipse(at, patch.rx, patch.ry), Paint::Solid(patch.colour), patch.ry * 0.8f);
    }
    // Darker towards the top edge, where the title sits.
    canvas.Fill(Path::Rect({0, 0}, extent),
                Paint::Linear({0, 0}, {0, extent.y * 0.3f},
                              {{0.0f, {0.02f, 0.10f, 0.12f, 0.45f}}, {1.0f, {0.02f, 0.10f, 0.12f, 0}}}));
}

void DrawMapTree(Canvas& canvas) {
    // 180 × 220: x 0–1, y 0–1.22.
    GroundShade(canvas, {0.5f, 1.12f}, 0.3f, 0.07f);
    // The top end, at 0.66, is hidden by the middle leaf mass, which is painted later and reaches
    // down to 0.38 + 0.3 = 0.68. Raise the leaves and the trunk's end shows.
    const Path trunk = Path::RoundedRect({0.43f, 0.66f}, {0.57f, 1.13f}, 0.04f);
    canvas.Fill(trunk, Paint::Linear({0.43f, 0}, {0.57f, 0},
                                     {{0.0f, {0.55f, 0.34f, 0.17f, 1}}, {1.0f, {0.36f, 0.20f, 0.09f, 1}}}));
    canvas.Stroke(trunk, 0.02f, {0.25f, 0.13f, 0.05f, 1});
    // Not filled itself: it stands in for the whole foliage, so the tree casts one soft shadow,
    // over the trunk as well, instead of one per leaf mass.
    const Path crown = Path::Circle({0.5f, 0.45f}, 0.36f);
    canvas.DropShadow(crown, {0.02f, 0.04f}, 0.04f, {0.02f, 0.15f, 0.02f, 0.45f});
    // Dark masses at the sides go first and lighter ones over them, which builds depth towards the
    // lit top left.
    Foliage(canvas, {0.3f, 0.55f}, 0.2f, leafDark);
    Foliage(canvas, {0.7f, 0.55f}, 0.2f, leafDark);
    Foliage(canvas, {0.5f, 0.38f}, 0.3f, Mix(leafDark, leafLight, 0.45f));
    Foliage(canvas, {0.38f, 0.3f}, 0.16f, leafLight);
    canvas.Gloss({0.42f, 0.2f}, 0.16f, 0.07f, -0.3f, 0.35f);
}

void DrawMapBush(Canvas& canvas) {
    // 160 × 110: x 0–1.45, y 0–1.
    GroundShade(canvas, {0.72f, 0.86f}, 0.6f, 0.1f);
    Foliage(canvas, {0.40f, 0.58f}, 0.28f, Mix(leafDark, leafLight, 0.3f));
    Foliage(canvas, {1.05f, 0.58f}, 0.28f, Mix(leafDark, leafLight, 0.3f));
    // Painted last of the three and lighter, so it stands in front. It spans x 0.36 to 1.08 and
    // overlaps both side masses, leaving no gap.
    Foliage(canvas, {0.72f, 0.45f}, 0.36f, Mix(leafDark, leafLight, 0.6f));
    // Berries.
    for (const Point at :
         {Point{0.55f, 0.40f}, Point{0.85f, 0.33f}, Point{0.95f, 0.60f}, Point{0.35f, 0.62f}}) {
        const Path berry = Path::Circle(at, 0.045f);
        canvas.Fill(berry, {0.90f, 0.18f, 0.25f, 1});
        canvas.Fill(Path::Circle({at.x - 0.012f, at.y - 0.014f}, 0.014f), {1, 0.8f, 0.8f, 0.9f});
    }
}

void DrawMapFlowers(Canvas& canvas) {
    // 150 × 90: x 0–1.67, y 0–1.
    const Color grass{0.22f, 0.55f, 0.20f, 1};
    for (int i = 0; i < 9; ++i) {
        // Nine blades from x = 0.18 to 1.46. They lean left and right in turn, and their tips step
        // through 0.62, 0.58 and 0.54, so the row does not look regular. They come before the
        // flowers, which stand in front.
        const float x = 0.18f + 0.16f * float(i);
        const float lean = (i % 2 == 0 ? -1.0f : 1.0f) * 0.05f;
        const Point blade[] = {
            {x - 0.03f, 0.92f}, {x + lean, 0.62f - 0.04f * float(i % 3)}, {x + 0.03f, 0.92f}};
        canvas.Fill(Path::Polygon(blade), grass);
    }
    struct Flower {
        Point at;
        float r;
        Color petals;
    };
    const Flower flowers[] = {
        {{0.38f, 0.50f}, 0.17f, {1.0f, 0.55f, 0.75f, 1}},
        {{0.86f, 0.36f}, 0.19f, {1.0f, 0.95f, 0.98f, 1}},
        {{1.30f, 0.52f}, 0.16f, {1.0f, 0.85f, 0.25f, 1}},
    };
    for (const Flower& f : flowers) {
        for (int p = 0; p < 5; ++p) {
            const float angle = 2 * pi * float(p) / 5 - pi / 2;
            // Petal 0 points straight up and the others follow at 72 degrees. A petal reaches
            // (0.55 + 0.42) r = 0.97 r from the centre, so r is nearly the flower's full radius.
            // Neighbours lie about 0.65 r apart, less than their width of 0.84 r, and so overlap.
            const Point petal{f.at.x + std::cos(angle) * f.r * 0.55f, f.at.y + std::sin(angle) * f.r * 0.55f};
            const Path shape = Path::Circle(petal, f.r * 0.42f);
            canvas.Fill(shape, f.petals);
            canvas.Stroke(shape, 0.015f, WithAlpha(Darker(f.petals, 0.35f), 0.8f));
        }
        // Goes on after the petals to cover where they meet: their inner edges come within 0.13 r
        // of the centre, well inside this disc's 0.3 r.
        canvas.Fill(Path::Circle(f.at, f.r * 0.3f), {1.0f, 0.75f, 0.15f, 1});
        canvas.Stroke(Path::Circle(f.at, f.r * 0.3f), 0.015f, {0.7f, 0.4f, 0.05f, 1});
    }
}

void DrawMapRock(Canvas& canvas) {
    // 130 × 90: x 0–1.44, y 0–1.
    GroundShade(canvas, {0.72f, 0.84f}, 0.6f, 0.1f);
    // The flat foot at y = 0.84 is level with the middle of the ground shade, so the rock seems to
    // rest on the grass. Move them together.
    const Point outline[] = {{0.18f, 0.84f}, {0.26f, 0.46f}, {0.55f, 0.22f},
                             {0.95f, 0.26f}, {1.22f, 0.52f}, {1.28f, 0.84f}};
    const Path rock = Path::Polygon(outline, 0.12f);
    canvas.Fill(rock, Paint::Linear({0.5f, 0.2f}, {0.9f, 0.9f},
                                    {{0.0f, {0.80f, 0.80f, 0.84f, 1}}, {1.0f, {0.45f, 0.46f, 0.52f, 1}}}));
    canvas.Stroke(rock, 0.03f, {0.30f, 0.30f, 0.36f, 1});
    const Point crack[] = {{0.70f, 0.30f}, {0.78f, 0.48f}, {0.70f, 0.60f}};
    canvas.Stroke(Path::Polyline(crack), 0.025f, {0.38f, 0.38f, 0.44f, 0.8f});
    canvas.Gloss({0.62f, 0.36f}, 0.22f, 0.07f, -0.2f, 0.5f);
}

void DrawRoadDot(Canvas& canvas) {
    // Raised above the middle to leave room for the shadow below: the dot ends at 0.80 and its
    // shifted shadow at 0.88, before blur.
    const Point c{0.5f, 0.46f};
    const Path dot = Path::Circle(c, 0.34f);
    canvas.DropShadow(dot, {0, 0.08f}, 0.06f, {0.05f, 0.15f, 0.05f, 0.55f});
    canvas.Fill(
        dot, Paint::Radial({0.42f, 0.36f}, 0.45f, {{0.0f, {1, 1, 1, 1}}, {1.0f, {0.86f, 0.86f, 0.86f, 1}}}));
}

void DrawStartFlag(Canvas& canvas) {
    GroundShade(canvas, {0.5f, 0.9f}, 0.32f, 0.07f);
    // A grassy mound with the flag's pole in it.
    const Path mound = Path::Ellipse({0.5f, 0.9f}, 0.3f, 0.1f);
    canvas.Fill(mound, Paint::Linear({0.5f, 0.8f}, {0.5f, 1.0f},
                                     {{0.0f, {0.45f, 0.78f, 0.30f, 1}}, {1.0f, {0.25f, 0.55f, 0.20f, 1}}}));
    // Painted after the mound, whose top is at 0.8, so the pole's foot at 0.9 shows in front of
    // the grass.
    const Path pole = Path::RoundedRect({0.34f, 0.12f}, {0.39f, 0.9f}, 0.02f);
    canvas.Fill(pole, Paint::Linear({0.34f, 0}, {0.39f, 0},
                                    {{0.0f, {0.85f, 0.85f, 0.9f, 1}}, {1.0f, {0.5f, 0.5f, 0.56f, 1}}}));
    canvas.Fill(Path::Circle({0.365f, 0.11f}, 0.04f), {1.0f, 0.80f, 0.20f, 1});
    // Starts and ends on the pole's right edge, x = 0.39, so no gap shows. The free end is
    // notched, going from 0.78 in to 0.74 and out to 0.80, and the curves above and below give the
    // wave.
    Path cloth;
    cloth.MoveTo({0.39f, 0.16f})
        .CubicTo({0.52f, 0.10f}, {0.62f, 0.24f}, {0.78f, 0.17f})
        .LineTo({0.74f, 0.31f})
        .LineTo({0.80f, 0.46f})
        .CubicTo({0.64f, 0.52f}, {0.54f, 0.38f}, {0.39f, 0.44f})
        .Close();
    canvas.DropShadow(cloth, {0.015f, 0.025f}, 0.02f, {0.1f, 0.0f, 0.0f, 0.4f});
    canvas.Fill(cloth, Paint::Linear({0.39f, 0.16f}, {0.8f, 0.46f},
                                     {{0.0f, {1.0f, 0.38f, 0.35f, 1}}, {1.0f, {0.78f, 0.10f, 0.18f, 1}}}));
    canvas.Stroke(cloth, 0.018f, {0.50f, 0.04f, 0.10f, 1});
}

void DrawLevelRing(Canvas& canvas) {
    const Point c{0.5f, 0.5f};
    // Alpha climbs from 0 at 0.55 of the radius to 1 at 0.86, which is 0.43 units from the centre,
    // and is back to 0 at the rim. The glow therefore shows no hard edge on either side.
    canvas.Fill(Path::Circle(c, 0.5f), Paint::Radial(c, 0.5f,
                                                     {{0.55f, {1.0f, 0.90f, 0.40f, 0}},
                                                      {0.78f, {1.0f, 0.88f, 0.35f, 0.75f}},
                                                      {0.86f, {1.0f, 0.97f, 0.75f, 1}},
                                                      {1.0f, {1.0f, 0.80f, 0.30f, 0}}}));
}

void DrawStarRow(Canvas& canvas, int earned) {
    // 160 × 64: x 0–2.5, y 0–1; the middle star larger and higher.
    const struct {
        Point centre;
        float size;
    } places[] = {{{0.55f, 0.56f}, 0.78f}, {{1.25f, 0.46f}, 0.92f}, {{1.95f, 0.56f}, 0.78f}};
    // Stars are earned from the left. A count of 0 or less leaves them hollow and 3 or more turns
    // them golden, so the number needs no range check.
    for (int i = 0; i < 3; ++i)
        RowStar(canvas, Affine::UnitBoxTo(places[i].centre, places[i].size), i < earned);
}

}  // namespace chipfall
