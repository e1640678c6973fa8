/*
 * Paints the stone, the sugar drop, the weed and the branch as layers in a cell running roughly
 * from 0 to 1, with y pointing down. Later calls cover earlier ones, so the order of calls is part
 * of each picture. The stone and the drop clip their inner details to the body and lift the clip
 * before the outline. The stone and the weed draw their irregularities in sequence from one
 * generator with a constant seed, so adding or removing a draw shifts those after it.
 */
#include "content/art/ObstacleArt.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <span>
#include <vector>

#include "content/art/ArtPalette.h"
#include "content/art/ArtRandom.h"

namespace chipfall {

namespace {
constexpr Color shadowColour{0.04f, 0.02f, 0.12f, 0.45f};

// A leaf from `base` pointing along `angle` (radians, clockwise from +x), in canvas units.
Path LeafPath(Point base, float angle, float length, float width) {
    // The leaf is built along +x from 0 to 1, so `width` is a ratio to the length. The sides bulge
    // to about 0.54 of it each: length 0.16 and width 0.45 give a leaf about 0.08 across.
    Path path;
    path.MoveTo({0, 0});
    path.CubicTo({0.25f, -width * 0.75f}, {0.7f, -width * 0.7f}, {1, 0});
    path.CubicTo({0.7f, width * 0.7f}, {0.25f, width * 0.75f}, {0, 0});
    path.Close();
    // Scaling and turning come before the move because the leaf's base is still at the origin then
    // and stays fixed.
    return path.Transformed(
        Affine::Scale(length).Then(Affine::Rotate(angle)).Then(Affine::Translate(base.x, base.y)));
}

// A crack as a dark groove with a lit lower lip, as light from the top-left shows it.
void Crack(Canvas& canvas, std::span<const Point> points, float width) {
    const Path crack = Path::Smooth(points);
    // The light copy goes down first, shifted down and right by 0.75 of the width in all, so the
    // groove drawn next leaves just its lower edge showing.
    canvas.Stroke(crack.Transformed(Affine::Translate(width * 0.45f, width * 0.6f)), width * 0.8f,
                  {1, 1, 1, 0.35f});
    canvas.Stroke(crack, width, {0.16f, 0.16f, 0.21f, 0.85f});
}

void DrawLeaf(Canvas& canvas, Point base, float angle, float length, float width, Color colour) {
    const Path leaf = LeafPath(base, angle, length, width);
    // This uses the same angle and length as LeafPath, which keeps the gradient and the vein on
    // the leaf's axis.
    const Point tip = base + Point{std::cos(angle), std::sin(angle)} * length;
    canvas.DropShadow(leaf, {0.008f, 0.016f}, 0.012f, {0.0f, 0.08f, 0.0f, 0.45f});
    canvas.Fill(
        leaf, Paint::Linear(base, tip,
                            {{0.0f, Darker(colour, 0.25f)}, {0.6f, colour}, {1.0f, Lighter(colour, 0.25f)}}));
    canvas.Stroke(leaf, 0.014f, Darker(colour, 0.6f));
    const Point vein[] = {Lerp(base, tip, 0.08f), Lerp(base, tip, 0.8f)};
    canvas.Stroke(Path::Polyline(vein), 0.012f, WithAlpha(Lighter(colour, 0.5f), 0.8f));
}

// One branch: bark-brown cord with a darker rim and a lit top.
void DrawBough(Canvas& canvas, std::span<const Point> points, float width) {
    const Path bough = Path::Smooth(points);
    // The shadow is narrower than the rim drawn next and shows only because it is shifted down: at
    // width 0.085 it reaches 0.077 below the centre line, the rim 0.053.
    canvas.Stroke(bough.Transformed(Affine::Translate(0.012f, 0.03f)), width * 1.1f,
                  {0.05f, 0.02f, 0.0f, 0.35f});
    canvas.Stroke(bough, width * 1.25f, {0.24f, 0.13f, 0.05f, 1});
    canvas.Stroke(bough, width, {0.55f, 0.34f, 0.16f, 1});
    canvas.Stroke(bough.Transformed(Affine::Translate(-width * 0.12f, -width * 0.18f)), width * 0.35f,
                  {0.80f, 0.58f, 0.34f, 0.8f});
}
}  // namespace

void DrawStone(Canvas& canvas) {
    ArtRandom random(7);
    std::vector<Point> rim;
    const int corners = 9;
    for (int i = 0; i < corners; ++i) {
        // Corners are 40 degrees apart and each strays by at most about 8.6, so neighbours keep at
        // least 22 degrees between them. They can't swap places, and the outline doesn't cross
        // itself.
        const float angle = 2 * pi * float(i) / float(corners) + random.Range(-0.15f, 0.15f);
        const float radius = random.Range(0.37f, 0.44f);
        rim.push_back({0.5f + radius * std::cos(angle), 0.52f + radius * 0.92f * std::sin(angle)});
    }
    const Path rock = Path::Polygon(rim, 0.1f);
    canvas.DropShadow(rock, {0.015f, 0.03f}, 0.025f, shadowColour);
    canvas.Fill(rock, Paint::Radial({0.36f, 0.30f}, 0.78f,
                                    {{0.0f, {0.88f, 0.88f, 0.92f, 1}},
                                     {0.45f, {0.60f, 0.61f, 0.67f, 1}},
                                     {1.0f, {0.30f, 0.30f, 0.36f, 1}}}));
    // The shadow had to come before this clip, as it falls outside the rock. Cracks and specks
    // need the clip, since their fixed ranges can reach past the random rim.
    canvas.IntersectClip(rock);
    // A flatter facet towards the light, then cracks and specks.
    const Point facet[] = {{0.14f, 0.40f}, {0.36f, 0.16f}, {0.62f, 0.14f}, {0.50f, 0.38f}, {0.26f, 0.54f}};
    canvas.FillSoft(Path::Polygon(facet, 0.06f), Paint::Solid({1, 1, 1, 0.16f}), 0.02f);
    // The first crack ends at (0.48, 0.60), where the next two start, so they read as one fork;
    // move that point in all three together.
    const Point crackA[] = {{0.30f, 0.12f}, {0.40f, 0.32f}, {0.36f, 0.46f}, {0.48f, 0.60f}};
    const Point crackB[] = {{0.48f, 0.60f}, {0.66f, 0.64f}, {0.80f, 0.78f}};
    const Point crackC[] = {{0.48f, 0.60f}, {0.44f, 0.76f}, {0.50f, 0.90f}};
    const Point crackD[] = {{0.92f, 0.40f}, {0.76f, 0.46f}, {0.70f, 0.38f}};
    Crack(canvas, crackA, 0.026f);
    Crack(canvas, crackB, 0.022f);
    Crack(canvas, crackC, 0.018f);
    Crack(canvas, crackD, 0.018f);
    for (int i = 0; i < 14; ++i) {
        const Point at{random.Range(0.15f, 0.85f), random.Range(0.2f, 0.85f)};
        canvas.Fill(Path::Circle(at, random.Range(0.006f, 0.013f)), Color{0.2f, 0.2f, 0.26f, 0.45f});
    }
    // Half of the outline's width lies outside the path, so the clip must be lifted first or only
    // the inner half would show.
    canvas.ResetClip();
    canvas.Stroke(rock, 0.03f, {0.20f, 0.20f, 0.25f, 1});
}

void DrawSugar(Canvas& canvas) {
    Path drop;
    // The outline runs from the tip down the right side and back up the left, mirrored about x =
    // 0.5: 0.84 pairs with 0.16, 0.69 with 0.31. Change the points in such pairs to keep the drop
    // even.
    drop.MoveTo({0.5f, 0.06f});
    drop.CubicTo({0.58f, 0.22f}, {0.84f, 0.38f}, {0.84f, 0.60f});
    drop.CubicTo({0.84f, 0.80f}, {0.69f, 0.94f}, {0.5f, 0.94f});
    drop.CubicTo({0.31f, 0.94f}, {0.16f, 0.80f}, {0.16f, 0.60f});
    drop.CubicTo({0.16f, 0.38f}, {0.42f, 0.22f}, {0.5f, 0.06f});
    drop.Close();
    canvas.DropShadow(drop, {0.015f, 0.03f}, 0.025f, shadowColour);
    canvas.Fill(
        drop, Paint::Radial(
                  {0.40f, 0.46f}, 0.55f,
                  {{0.0f, {1, 1, 1, 1}}, {0.5f, {1.0f, 0.86f, 0.93f, 1}}, {1.0f, {0.93f, 0.50f, 0.70f, 1}}}));
    canvas.IntersectClip(drop);
    // Candy stripes swirl round the drop.
    for (int i = 0; i < 4; ++i) {
        // The stripes sit at y = 0.30, 0.49, 0.68 and 0.87. They run from x = 0.10 to 0.92 while
        // the drop spans 0.16 to 0.84, so the clip trims their ends.
        const float y = 0.30f + 0.19f * float(i);
        const Point stripe[] = {{0.10f, y + 0.10f}, {0.5f, y - 0.02f}, {0.92f, y - 0.16f}};
        canvas.Stroke(Path::Smooth(stripe), 0.075f, {0.97f, 0.36f, 0.60f, 0.75f});
    }
    canvas.Gloss({0.38f, 0.48f}, 0.13f, 0.16f, -0.3f, 0.75f);
    canvas.ResetClip();
    canvas.Stroke(drop, 0.035f, {0.70f, 0.22f, 0.44f, 1});
    canvas.FillSoft(Path::Circle({0.34f, 0.42f}, 0.035f), Paint::Solid({1, 1, 1, 0.95f}), 0.012f);
}

void DrawWeed(Canvas& canvas) {
    ArtRandom random(11);
    const Path bed = Path::RoundedRect({0.07f, 0.07f}, {0.93f, 0.93f}, 0.28f);
    canvas.FillSoft(
        bed,
        Paint::Radial({0.5f, 0.5f}, 0.6f,
                      {{0.0f, {0.10f, 0.32f, 0.10f, 0.95f}}, {1.0f, {0.05f, 0.20f, 0.06f, 0.9f}}}),
        0.03f);
    // Tangled runners under the leaves.
    for (int i = 0; i < 5; ++i) {
        std::vector<Point> runner;
        Point at{random.Range(0.15f, 0.85f), random.Range(0.15f, 0.85f)};
        float heading = random.Range(0, 2 * pi);
        for (int k = 0; k < 5; ++k) {
            // The point is stored before the step, so a runner has five points and four steps, at
            // most 0.52 long. Clamping leaves the heading alone, so a runner that meets the border
            // slides along it.
            runner.push_back(at);
            heading += random.Range(-1.2f, 1.2f);
            at = at + Point{std::cos(heading), std::sin(heading)} * 0.13f;
            at = {std::clamp(at.x, 0.1f, 0.9f), std::clamp(at.y, 0.1f, 0.9f)};
        }
        canvas.Stroke(Path::Smooth(runner), 0.03f, {0.10f, 0.28f, 0.08f, 1});
        canvas.Stroke(Path::Smooth(runner), 0.014f, {0.35f, 0.62f, 0.22f, 1});
    }
    // Leaves from the back (darker) to the front (lighter), fanning out of a few tufts.
    const Color back{0.20f, 0.52f, 0.16f, 1}, front{0.52f, 0.86f, 0.30f, 1};
    const Point tufts[] = {{0.30f, 0.32f}, {0.70f, 0.30f}, {0.32f, 0.70f}, {0.70f, 0.68f}, {0.5f, 0.5f}};
    const int leavesPerTuft = 4;
    int drawn = 0;
    // `drawn` counts on across the tufts, from 0 to 19, so the mix runs from exactly 0 to exactly
    // 1. The centre tuft comes last and gets the lightest leaves, on top.
    const int total = leavesPerTuft * int(std::size(tufts));
    for (const Point tuft : tufts) {
        const float start = random.Range(0, 2 * pi);
        for (int k = 0; k < leavesPerTuft; ++k, ++drawn) {
            const float angle = start + 2 * pi * float(k) / float(leavesPerTuft) + random.Range(-0.4f, 0.4f);
            const float length = random.Range(0.22f, 0.30f);
            const Color colour = Mix(back, front, float(drawn) / float(total - 1));
            DrawLeaf(canvas, tuft, angle, length, random.Range(0.32f, 0.42f), colour);
        }
    }
}

void DrawBranch(Canvas& canvas) {
    // Two boughs cross over the chip they hold; a few twigs and leaves keep them alive.
    const Point first[] = {{0.02f, 0.22f}, {0.30f, 0.36f}, {0.62f, 0.64f}, {0.98f, 0.76f}};
    const Point second[] = {{0.04f, 0.84f}, {0.34f, 0.64f}, {0.62f, 0.40f}, {0.96f, 0.26f}};
    const Point twigA[] = {{0.30f, 0.36f}, {0.34f, 0.20f}, {0.44f, 0.10f}};
    const Point twigB[] = {{0.66f, 0.62f}, {0.70f, 0.80f}, {0.64f, 0.92f}};
    // Twigs go first so that the boughs cover their roots, which lie on or near the `first` bough.
    // That bough is drawn last and passes over the other near the middle.
    DrawBough(canvas, twigA, 0.035f);
    DrawBough(canvas, twigB, 0.035f);
    DrawBough(canvas, second, 0.075f);
    DrawBough(canvas, first, 0.085f);
    for (const Point knot : {Point{0.20f, 0.30f}, Point{0.80f, 0.70f}, Point{0.80f, 0.33f}}) {
        canvas.Fill(Path::Ellipse(knot, 0.022f, 0.015f), Color{0.24f, 0.13f, 0.05f, 0.9f});
    }
    // Leaves follow the boughs so they lie on top. Three grow from the twig ends and one from near
    // the right end of the `second` bough.
    DrawLeaf(canvas, {0.44f, 0.10f}, -0.3f, 0.16f, 0.45f, {0.40f, 0.74f, 0.24f, 1});
    DrawLeaf(canvas, {0.44f, 0.10f}, -1.5f, 0.12f, 0.45f, {0.34f, 0.66f, 0.20f, 1});
    DrawLeaf(canvas, {0.64f, 0.92f}, 2.6f, 0.15f, 0.45f, {0.40f, 0.74f, 0.24f, 1});
    DrawLeaf(canvas, {0.90f, 0.28f}, -2.2f, 0.14f, 0.45f, {0.46f, 0.78f, 0.26f, 1});
}

}  // namespace chipfall
