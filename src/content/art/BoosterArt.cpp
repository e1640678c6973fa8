/*
 * Looks up an item id in a small table and runs the drawing function stored beside it, which
 * paints one picture in unit-box coordinates. The drawings keep no state between calls; they share
 * the colours below, and two of them build on DrawBomb while two others borrow real chips from
 * DrawChipBody. Painting is source-over, so the order of calls is the layering: a shadow goes down
 * before its shape, and whatever should lie in front comes last.
 */
#include "content/art/BoosterArt.h"

#include <cmath>

#include "content/art/ChipArt.h"

namespace chipfall {

namespace {
constexpr Color shadow{0.05f, 0.02f, 0.18f, 0.35f};
constexpr Color white{1, 1, 1, 1};
constexpr Color steelLight{0.95f, 0.96f, 1.0f, 1};
constexpr Color steelDark{0.62f, 0.66f, 0.76f, 1};
constexpr Color spark{1.0f, 0.86f, 0.25f, 1};

// A round bomb with a fuse and a spark, its body centred at `c`.
void DrawBomb(Canvas& canvas, Point c, float r) {
    // Lengths in this function are multiples of `r`, so the bomb keeps its proportions at any
    // size.
    const Path body = Path::Circle(c, r);
    canvas.DropShadow(body, {0, r * 0.12f}, r * 0.2f, shadow);
    canvas.Fill(body, Paint::Radial({c.x - r * 0.35f, c.y - r * 0.35f}, r * 1.4f,
                                    {{0.0f, {0.45f, 0.42f, 0.58f, 1}}, {1.0f, {0.10f, 0.08f, 0.16f, 1}}}));
    canvas.Gloss({c.x - r * 0.25f, c.y - r * 0.45f}, r * 0.45f, r * 0.22f, -0.5f, 0.55f);
    // The anchor of the cap, up and to the right of the centre. The fuse points and the spark are
    // offsets from it, so moving it moves them together.
    const Point capLow{c.x + r * 0.45f, c.y - r * 0.62f};
    canvas.Fill(Path::RoundedRect({capLow.x - r * 0.22f, capLow.y - r * 0.26f},
                                  {capLow.x + r * 0.22f, capLow.y + r * 0.08f}, r * 0.06f),
                Color{0.55f, 0.52f, 0.66f, 1});
    const Point fuse[] = {{capLow.x, capLow.y - r * 0.2f},
                          {capLow.x + r * 0.25f, capLow.y - r * 0.55f},
                          {capLow.x + r * 0.55f, capLow.y - r * 0.6f}};
    canvas.Stroke(Path::Smooth(fuse), r * 0.12f, Color{0.85f, 0.70f, 0.45f, 1});
    const Point tip{capLow.x + r * 0.6f, capLow.y - r * 0.62f};
    canvas.Fill(Path::Star(tip, r * 0.42f, r * 0.16f, 8), spark);
    canvas.Fill(Path::Circle(tip, r * 0.12f), white);
}

void DrawCut(Canvas& canvas) {
    // Scissors, open, blades up and to the right; the handles are two red rings below.
    const Point pivot{0.50f, 0.52f};
    // The blade is laid out pointing right from the pivot and then turned about it; a negative
    // angle turns it anticlockwise, because y grows down.
    const auto blade = [&](float angle) {
        const Affine turn = Affine::RotateAbout(pivot, angle);
        const Point shape[] = {{pivot.x - 0.06f, pivot.y + 0.05f}, {pivot.x + 0.36f, pivot.y + 0.01f},
                               {pivot.x + 0.44f, pivot.y - 0.04f}, {pivot.x - 0.04f, pivot.y - 0.08f}};
        return Path::Polygon(shape, 0.01f).Transformed(turn);
    };
    // The handle sits 0.27 to the left of the pivot, opposite the blade, so the same angle swings
    // it the other way. Turning the centre alone is enough, since a circle looks the same at any
    // angle.
    const auto handle = [&](float angle) {
        const Affine turn = Affine::RotateAbout(pivot, angle);
        return Path::Circle(turn.Apply({pivot.x - 0.27f, pivot.y}), 0.115f);
    };
    const float open = 0.42f;
    const float lift = -0.78f;
    // The halves turn by -0.78 - 0.42 = -1.20 and -0.78 + 0.42 = -0.36 radians, an equal spread
    // either side of roughly 45 degrees up. The second half is painted over the first, and the
    // screw over both.
    for (float side : {-1.0f, 1.0f}) {
        const float angle = lift + side * open;
        canvas.DropShadow(blade(angle), {0, 0.03f}, 0.03f, shadow);
        canvas.Fill(blade(angle), Paint::Linear({0.3f, 0.2f}, {0.8f, 0.7f}, {{0.0f, steelLight}, {1.0f, steelDark}}));
        const Path ring = handle(angle);
        canvas.DropShadow(ring, {0, 0.03f}, 0.03f, shadow);
        canvas.Stroke(ring, 0.08f, Color{0.92f, 0.22f, 0.30f, 1});
    }
    canvas.Fill(Path::Circle(pivot, 0.045f), Color{0.40f, 0.40f, 0.50f, 1});
    canvas.Fill(Path::Circle(pivot, 0.02f), white);
}

void DrawFinger(Canvas& canvas) {
    DrawBomb(canvas, {0.44f, 0.62f}, 0.24f);
    // The fingertip pressing from the upper left, with the ripple of the tap.
    canvas.Stroke(Path::Arc({0.44f, 0.62f}, 0.32f, pi * 0.85f, pi * 1.15f), 0.035f, Color{1, 1, 1, 0.9f});
    canvas.Stroke(Path::Arc({0.44f, 0.62f}, 0.40f, pi * 0.88f, pi * 1.12f), 0.03f, Color{1, 1, 1, 0.6f});
    // The nail below must take this same turn to stay on the finger. It swings the lower end to
    // the right, to about (0.32, 0.38), just outside the bomb's rim.
    const Affine tilt = Affine::RotateAbout({0.2f, 0.22f}, -0.6f);
    const Path finger = Path::RoundedRect({0.12f, 0.02f}, {0.30f, 0.42f}, 0.09f).Transformed(tilt);
    canvas.DropShadow(finger, {0.01f, 0.03f}, 0.03f, shadow);
    canvas.Fill(finger, Paint::Linear({0.1f, 0.1f}, {0.3f, 0.4f},
                                      {{0.0f, {1.0f, 0.86f, 0.72f, 1}}, {1.0f, {0.93f, 0.68f, 0.52f, 1}}}));
    const Path nail = Path::RoundedRect({0.16f, 0.28f}, {0.26f, 0.39f}, 0.04f).Transformed(tilt);
    canvas.Fill(nail, Color{1.0f, 0.95f, 0.92f, 1});
}

void DrawSwitch(Canvas& canvas) {
    // DrawChipBody ends by clearing the canvas clip, so a clip set before these calls would not
    // outlast them.
    DrawChipBody(canvas, 0, Affine::UnitBoxTo({0.30f, 0.56f}, 0.42f));
    DrawChipBody(canvas, 2, Affine::UnitBoxTo({0.70f, 0.44f}, 0.42f));
    // Two arcs round them, each with its head: they trade places.
    const Point c{0.5f, 0.5f};
    const float r = 0.38f;
    // Draws clockwise from `from` to `to`, which must be the larger angle: `along` is the tangent
    // in the direction of growing angle, and the head would point backwards otherwise.
    const auto arrow = [&](float from, float to) {
        canvas.Stroke(Path::Arc(c, r, from, to), 0.07f, shadow);
        canvas.Stroke(Path::Arc(c, r, from, to), 0.055f, white);
        const Point end{c.x + r * std::cos(to), c.y + r * std::sin(to)};
        const Point along{-std::sin(to), std::cos(to)};
        // The tangent turned a quarter and cut to 0.09, half the width of the head's base.
        const Point across{-along.y * 0.09f, along.x * 0.09f};
        const Point tip = end + along * 0.1f;
        const Point head[] = {tip, end + across, end - across};
        canvas.Fill(Path::Polygon(head, 0.01f), white);
    };
    // The two sweeps are exactly pi apart, so the arrows mirror each other through the centre:
    // this one at the upper left, the next at the lower right.
    arrow(pi * 1.10f, pi * 1.45f);
    arrow(pi * 0.10f, pi * 0.45f);
}

void DrawFreeBombs(Canvas& canvas) {
    DrawBomb(canvas, {0.28f, 0.66f}, 0.19f);
    DrawBomb(canvas, {0.70f, 0.68f}, 0.19f);
    // Last, because it overlaps both lower bombs and should cover them.
    DrawBomb(canvas, {0.47f, 0.40f}, 0.21f);
}

void DrawShake(Canvas& canvas) {
    // A little board of nine chips, tilted, with the lines of its shaking on both sides.
    const Affine tilt = Affine::RotateAbout({0.5f, 0.5f}, -0.18f);
    const Path board = Path::RoundedRect({0.22f, 0.22f}, {0.78f, 0.78f}, 0.08f).Transformed(tilt);
    canvas.DropShadow(board, {0, 0.03f}, 0.04f, shadow);
    canvas.Fill(board, Color{0.30f, 0.22f, 0.52f, 0.95f});
    const int colours[] = {0, 1, 2, 3, 4, 5, 2, 0, 1};
    for (int i = 0; i < 9; ++i) {
        // Column from the remainder, row from the quotient: i = 5 gives column 2, row 1, so the
        // centre (0.68, 0.50).
        const Point cell{0.32f + 0.18f * float(i % 3), 0.32f + 0.18f * float(i / 3)};
        // Placed in its cell first and then tilted about the board's centre, so the chips stay in
        // line with the board.
        DrawChipBody(canvas, colours[i], Affine::UnitBoxTo(cell, 0.19f).Then(tilt));
    }
    for (float side : {-1.0f, 1.0f}) {
        const float x = 0.5f + side * 0.40f;
        for (float y : {0.36f, 0.5f, 0.64f}) {
            // Multiplying by `side` mirrors the strokes: the left ones run from x = 0.10 out to
            // 0.05, the right ones from 0.90 out to 0.95.
            const Point line[] = {{x, y - 0.05f}, {x + side * 0.05f, y + 0.05f}};
            canvas.Stroke(Path::Polyline(line), 0.04f, white);
        }
    }
}

struct Picture {
    std::string_view itemId;
    void (*draw)(Canvas&);
};
// Both lookups below read this table, so they agree on which ids have a picture. A new booster
// needs a row here and nothing else in this file.
constexpr Picture pictures[] = {
    {"cut", DrawCut},           {"finger", DrawFinger}, {"switch", DrawSwitch},
    {"freebombs", DrawFreeBombs}, {"shake", DrawShake},
};
}  // namespace

bool HasBoosterPicture(std::string_view itemId) {
    for (const Picture& picture : pictures) {
        if (picture.itemId == itemId) return true;
    }
    return false;
}

bool DrawBoosterPicture(Canvas& canvas, std::string_view itemId) {
    // The match is exact, including case. An unknown id leaves the canvas untouched, so the caller
    // can still draw something else.
    for (const Picture& picture : pictures) {
        if (picture.itemId != itemId) continue;
        picture.draw(canvas);
        return true;
    }
    return false;
}

}  // namespace chipfall
