/*
 * Draws the board's cell, wall, jelly, block and sugar exit pictures as layered vector shapes.
 * Coordinates are fractions of a unit square with y growing downwards; the wall and the sugar exit
 * read their long side from the canvas extent instead. Later strokes cover earlier edges, so the
 * order of the calls is part of each picture. A clip set for one detail is reset before the next
 * shapes are drawn.
 */
#include "content/art/BoardArt.h"

#include <algorithm>

#include "content/art/ArtPalette.h"

namespace chipfall {

namespace {
Path Translated(const Path& path, float dx, float dy) {
    return path.Transformed(Affine::Translate(dx, dy));
}

// The bright spot sits 0.4 of the radius up and to the left of the centre and darkens away from
// it, which makes the flat disc look domed and lit from the top left.
void Rivet(Canvas& canvas, Point at, float radius) {
    canvas.Fill(Path::Circle(at, radius),
                Paint::Radial({at.x - radius * 0.4f, at.y - radius * 0.4f}, radius * 1.4f,
                              {{0.0f, {0.95f, 0.95f, 0.97f, 1}}, {1.0f, {0.30f, 0.30f, 0.36f, 1}}}));
}
}  // namespace

void DrawCell(Canvas& canvas) {
    const Path tile = Path::RoundedRect({0.03f, 0.03f}, {0.97f, 0.97f}, 0.14f);
    canvas.Fill(tile,
                Paint::Linear({0.5f, 0.0f}, {0.5f, 1.0f},
                              {{0.0f, {0.04f, 0.05f, 0.18f, 0.62f}}, {1.0f, {0.10f, 0.12f, 0.32f, 0.50f}}}));
    // An inner shadow along the top makes the tile read as a shallow well the chip sits in.
    canvas.IntersectClip(tile);
    // With the even-odd rule the shifted tile becomes a hole in the large rectangle. Inside the
    // clip that leaves mainly a strip along the top, from y = 0.03 to 0.07. The rectangle reaches
    // far past the tile so that its own softened border stays out of sight.
    Path rim = Path::Rect({-0.5f, -0.5f}, {1.5f, 1.5f});
    rim.Append(Translated(tile, 0, 0.04f));
    canvas.FillSoft(rim, Paint::Solid({0, 0, 0.05f, 0.35f}), 0.03f, FillRule::EvenOdd);
    // The outline follows the tile's edge, so a clip still in place would cut away its outer half.
    canvas.ResetClip();
    canvas.Stroke(tile, 0.012f, {0.75f, 0.8f, 1.0f, 0.10f});
}

void DrawWall(Canvas& canvas) {
    const float h = canvas.Extent().y;
    const Path bar = Path::RoundedRect({0.1f, 0.04f}, {0.9f, h - 0.04f}, 0.4f);
    canvas.Fill(bar, Paint::Linear({0.0f, 0.0f}, {1.0f, 0.0f},
                                   {{0.0f, {1.0f, 0.93f, 0.74f, 1}},
                                    {0.45f, {0.90f, 0.70f, 0.40f, 1}},
                                    {1.0f, {0.55f, 0.36f, 0.18f, 1}}}));
    canvas.Stroke(bar, 0.12f, {0.33f, 0.20f, 0.10f, 1});
    // The shine stops 0.35 short of both ends, so the canvas must be taller than 0.7 or the line
    // would run backwards.
    const Point shine[] = {{0.36f, 0.35f}, {0.36f, h - 0.35f}};
    canvas.Stroke(Path::Polyline(shine), 0.14f, {1, 1, 1, 0.55f});
}

void DrawJelly(Canvas& canvas, int level) {
    // Out-of-range levels are drawn as the nearest picture: 0 as level 1, 5 as level 3. This also
    // keeps depth within 0 to 1.
    level = std::clamp(level, 1, 3);
    const float depth = float(level - 1) / 2.0f;  // 0, 0.5, 1
    const Color tint = Mix({1.0f, 0.60f, 0.82f, 1}, {0.90f, 0.26f, 0.58f, 1}, depth);
    // Level 2 gives 0.44, so the fill below runs from 0.33 in the middle to 0.66 at the rim; level
    // 3 gives 0.56, with 0.42 and 0.84.
    const float alpha = 0.32f + 0.12f * float(level - 1);
    const Path tile = Path::RoundedRect({0.04f, 0.04f}, {0.96f, 0.96f}, 0.2f);
    // Jelly is thicker at its rim, so it is clearer in the middle where the chip sits.
    canvas.Fill(tile, Paint::Radial({0.5f, 0.46f}, 0.66f,
                                    {{0.0f, WithAlpha(tint, alpha * 0.75f)},
                                     {0.7f, WithAlpha(tint, alpha)},
                                     {1.0f, WithAlpha(Darker(tint, 0.15f), std::min(1.0f, alpha * 1.5f))}}));
    // One more inner layer per level.
    for (int k = 1; k < level; ++k) {
        // Level 3 draws layers at insets 0.125 and 0.21 with corner radii 0.16 and 0.12; level 1
        // skips the loop. The radius shrinks with the inset so the nested corners keep a similar
        // look.
        const float inset = 0.04f + 0.085f * float(k);
        const Path layer = Path::RoundedRect({inset, inset}, {1 - inset, 1 - inset}, 0.2f - 0.04f * float(k));
        canvas.Fill(layer, WithAlpha(tint, 0.12f));
        canvas.Stroke(layer, 0.025f, WithAlpha(Darker(tint, 0.2f), 0.45f));
    }
    canvas.Stroke(tile, 0.03f, WithAlpha(Darker(tint, 0.3f), 0.85f));
    canvas.IntersectClip(tile);
    canvas.Gloss({0.34f, 0.13f}, 0.24f, 0.06f, 0.0f, 0.7f);
    canvas.ResetClip();
    canvas.Fill(Path::Circle({0.17f, 0.80f}, 0.028f), Color{1, 1, 1, 0.55f});
    canvas.Fill(Path::Circle({0.24f, 0.86f}, 0.016f), Color{1, 1, 1, 0.45f});
    canvas.Fill(Path::Circle({0.84f, 0.20f}, 0.02f), Color{1, 1, 1, 0.5f});
}

void DrawBlock(Canvas& canvas, int level) {
    level = std::clamp(level, 1, 3);
    const float depth = float(level - 1) / 2.0f;
    // The wood darkens with the level: level 2 lies halfway, at about (0.745, 0.535, 0.315). The
    // plank and line colours derive from it, so they follow along.
    const Color wood = Mix({0.93f, 0.74f, 0.46f, 1}, {0.56f, 0.33f, 0.17f, 1}, depth);
    const Color plank = Darker(wood, 0.12f);
    const Color line = Darker(wood, 0.55f);
    const Path outer = Path::RoundedRect({0.05f, 0.05f}, {0.95f, 0.95f}, 0.08f);
    canvas.DropShadow(outer, {0.01f, 0.025f}, 0.02f, {0.05f, 0.02f, 0.1f, 0.45f});
    canvas.Fill(outer, Paint::Linear({0.2f, 0.05f}, {0.8f, 0.95f},
                                     {{0.0f, Lighter(wood, 0.25f)}, {1.0f, Darker(wood, 0.15f)}}));

    // The panel of planks inside the frame.
    const Point low{0.18f, 0.18f}, high{0.82f, 0.82f};
    const Path panel = Path::Rect(low, high);
    canvas.Fill(panel,
                Paint::Linear({0.5f, low.y}, {0.5f, high.y}, {{0.0f, Darker(plank, 0.1f)}, {1.0f, plank}}));
    // The seams split the panel into three planks: it is 0.64 high from 0.18, so a third ends near
    // 0.394 and two thirds near 0.606. The light lip is offset by 0.017, just enough to clear the
    // lower edge of the 0.02 wide seam.
    for (float y : {0.394f, 0.606f}) {
        const Point seam[] = {{low.x, y}, {high.x, y}};
        canvas.Stroke(Path::Polyline(seam), 0.02f, line, LineCap::Butt);
        const Point lip[] = {{low.x, y + 0.017f}, {high.x, y + 0.017f}};
        canvas.Stroke(Path::Polyline(lip), 0.012f, WithAlpha(Lighter(wood, 0.4f), 0.6f), LineCap::Butt);
    }
    if (level >= 2) {
        // A diagonal brace, cut to the panel.
        canvas.IntersectClip(panel);
        const Point brace[] = {{low.x, high.y}, {high.x, low.y}};
        // The dark stroke is 0.04 wider than the one over it, which leaves a 0.02 outline on both
        // sides of the brace. The clip trims the parts that stick out at the panel's corners.
        canvas.Stroke(Path::Polyline(brace), 0.15f, line, LineCap::Butt);
        canvas.Stroke(Path::Polyline(brace), 0.11f,
                      Paint::Linear({0.2f, 0.2f}, {0.8f, 0.8f}, {{0.0f, Lighter(wood, 0.2f)}, {1.0f, wood}}),
                      LineCap::Butt);
        canvas.ResetClip();
    }
    // Drawn after the planks and the brace so that it covers their cut ends at the panel's border.
    canvas.Stroke(panel, 0.025f, line);
    canvas.Stroke(outer, 0.035f, line);
    // Light catches the frame's top-left edge.
    const Point edge[] = {{0.10f, 0.86f}, {0.10f, 0.10f}, {0.86f, 0.10f}};
    canvas.Stroke(Path::Polyline(edge), 0.018f, WithAlpha(Lighter(wood, 0.6f), 0.7f));

    if (level >= 3) {
        // Iron corners with rivets: the heaviest crate.
        const Color iron{0.42f, 0.43f, 0.50f, 1};
        for (const Point corner :
             {Point{0.05f, 0.05f}, Point{0.95f, 0.05f}, Point{0.05f, 0.95f}, Point{0.95f, 0.95f}}) {
            // Steps 0.24 towards the middle from whichever corner this is: (0.05, 0.05) gives
            // (0.29, 0.29) and (0.95, 0.05) gives (0.71, 0.29). The plate is the triangle between
            // the corner and the two points that far along its sides.
            const Point in{corner.x < 0.5f ? corner.x + 0.24f : corner.x - 0.24f,
                           corner.y < 0.5f ? corner.y + 0.24f : corner.y - 0.24f};
            const Point plate[] = {corner, {in.x, corner.y}, {corner.x, in.y}};
            const Path bracket = Path::Polygon(plate, 0.03f);
            canvas.Fill(bracket, Paint::Linear({0.0f, 0.0f}, {1.0f, 1.0f},
                                               {{0.0f, Lighter(iron, 0.45f)}, {1.0f, Darker(iron, 0.3f)}}));
            canvas.Stroke(bracket, 0.02f, {0.12f, 0.12f, 0.16f, 1});
            // 0.3 of the way puts the first rivet at (0.122, 0.122), well inside the plate; at 0.5
            // it would sit on the slanted edge.
            Rivet(canvas, Lerp(corner, in, 0.3f), 0.025f);
        }
    } else {
        // Each nail is centred in the frame: 0.115 is midway between the outer edge at 0.05 and
        // the panel at 0.18.
        for (const Point nail :
             {Point{0.115f, 0.115f}, Point{0.885f, 0.115f}, Point{0.115f, 0.885f}, Point{0.885f, 0.885f}}) {
            Rivet(canvas, nail, 0.02f);
        }
    }
}

void DrawSugarExit(Canvas& canvas) {
    const float w = canvas.Extent().x;
    const Path grate = Path::RoundedRect({0.08f, 0.10f}, {w - 0.08f, 0.90f}, 0.3f);
    canvas.Fill(grate,
                Paint::Linear({0.0f, 0.1f}, {0.0f, 0.9f},
                              {{0.0f, {0.10f, 0.06f, 0.16f, 0.8f}}, {1.0f, {0.22f, 0.10f, 0.26f, 0.8f}}}));
    canvas.Stroke(grate, 0.05f, {0.95f, 0.55f, 0.75f, 0.8f});
    // Three chevrons pointing down: the way the sugar drops leave the board.
    for (int i = -1; i <= 1; ++i) {
        // The centres lie at 0.24, 0.5 and 0.76 of the width, but each chevron keeps a fixed span
        // of 0.48, so a much narrower canvas would make them overlap.
        const float x = w * 0.5f + float(i) * w * 0.26f;
        const Point chevron[] = {{x - 0.24f, 0.32f}, {x, 0.64f}, {x + 0.24f, 0.32f}};
        const Path arrow = Path::Polyline(chevron);
        canvas.Stroke(arrow.Transformed(Affine::Translate(0.015f, 0.03f)), 0.16f, {0, 0, 0, 0.35f});
        // Shadow, pink and light stroke go down in this order; the 0.16 pink under the 0.09 light
        // one shows as a rim 0.035 wide.
        canvas.Stroke(arrow, 0.16f, {0.75f, 0.22f, 0.48f, 1});
        canvas.Stroke(arrow, 0.09f,
                      Paint::Linear({0.0f, 0.3f}, {0.0f, 0.66f},
                                    {{0.0f, {1, 1, 1, 1}}, {1.0f, {1.0f, 0.62f, 0.82f, 1}}}));
    }
}

}  // namespace chipfall
