/*
 * Turns an icon id into a small bundle of filled shapes and strokes, then paints that bundle
 * twice: shifted in translucent dark, then in place in white, so shadow and glyph cannot differ in
 * form. IconNamed takes text to an id, GlyphOf takes the id to a freshly built Glyph, and DrawIcon
 * paints it. The map's folds are added last, outside the bundle. A new icon needs the enum, the
 * name table and the switch extended together.
 */
#include "content/art/IconArt.h"

#include <array>
#include <cmath>
#include <vector>

namespace chipfall {

namespace {
constexpr Color ink{1, 1, 1, 1};
constexpr Color shade{0.05f, 0.02f, 0.18f, 0.38f};

// A glyph is a few filled shapes and a few strokes, drawn once as its shadow and once in ink.
struct Glyph {
    std::vector<Path> fills;
    struct Line {
        Path path;
        // In canvas units. Draw maps the path but passes the width on unchanged, so it suits maps
        // that keep lengths, such as the plain moves DrawIcon uses.
        float width;
    };
    std::vector<Line> lines;

    void Draw(Canvas& canvas, const Affine& map, Color colour) const {
        for (const Path& fill : fills) canvas.Fill(fill.Transformed(map), colour);
        for (const Line& line : lines) canvas.Stroke(line.path.Transformed(map), line.width, colour);
    }
};

Path Triangle(Point a, Point b, Point c, float rounding) {
    const Point corners[] = {a, b, c};
    return Path::Polygon(corners, rounding);
}

// An arrow head pointing along `direction` (unit), its tip at `tip`.
Path ArrowHead(Point tip, Point direction, float length, float width) {
    // The width is half the base, measured to either side of the axis. A tip at (0.86, 0.36)
    // pointing right, with length 0.22 and width 0.15, gives base corners (0.64, 0.51) and (0.64,
    // 0.21).
    const Point back = tip - direction * length;
    const Point across{-direction.y * width, direction.x * width};
    return Triangle(tip, back + across, back - across, 0.015f);
}

Glyph PauseGlyph() {
    return {{Path::RoundedRect({0.27f, 0.22f}, {0.43f, 0.78f}, 0.05f),
             Path::RoundedRect({0.57f, 0.22f}, {0.73f, 0.78f}, 0.05f)},
            {}};
}

Glyph PlayGlyph() {
    return {{Triangle({0.30f, 0.2f}, {0.80f, 0.5f}, {0.30f, 0.8f}, 0.06f)}, {}};
}

Glyph NextGlyph() {
    return {{Triangle({0.22f, 0.22f}, {0.64f, 0.5f}, {0.22f, 0.78f}, 0.05f),
             Path::RoundedRect({0.66f, 0.22f}, {0.79f, 0.78f}, 0.045f)},
            {}};
}

Glyph RetryGlyph() {
    const Point c{0.5f, 0.52f};
    const float r = 0.25f;
    // Open at the top right, where the arrow head sits, pointing on round the circle.
    const float from = -pi * 0.30f, to = pi * 1.45f;
    // The point where the arc starts, at -54 degrees: about (0.65, 0.32).
    const Point end{c.x + r * std::cos(from), c.y + r * std::sin(from)};
    // The tangent at that point, turned against the arc's own direction: about (-0.81, -0.59),
    // into the 45-degree gap. The tip lies 0.10 beyond the arc's start and the base 0.12 behind
    // it, so the head covers the end of the stroke.
    const Point along{std::sin(from), -std::cos(from)};
    return {{ArrowHead(end + along * 0.10f, along, 0.22f, 0.14f)}, {{Path::Arc(c, r, from, to), 0.11f}}};
}

Glyph MapGlyph() {
    // A map folded in three, the middle panel a touch darker than the others would be; one ink
    // shape with the folds cut out keeps it a clean glyph.
    const Point sheet[] = {{0.16f, 0.26f}, {0.38f, 0.18f}, {0.62f, 0.26f}, {0.84f, 0.18f},
                           {0.84f, 0.74f}, {0.62f, 0.82f}, {0.38f, 0.74f}, {0.16f, 0.82f}};
    // The folds are missing here because Draw uses one colour for the whole glyph. DrawIcon
    // strokes them at x 0.38 and 0.62, the sheet's inner corners, so move both together.
    Glyph glyph{{Path::Polygon(sheet, 0.03f)}, {}};
    return glyph;
}

Glyph CloseGlyph() {
    const Point one[] = {{0.27f, 0.27f}, {0.73f, 0.73f}};
    const Point two[] = {{0.73f, 0.27f}, {0.27f, 0.73f}};
    return {{}, {{Path::Polyline(one), 0.14f}, {Path::Polyline(two), 0.14f}}};
}

Glyph MovesGlyph() {
    // Two arrows passing each other: a swap.
    const Point top[] = {{0.18f, 0.36f}, {0.66f, 0.36f}};
    // The top arrow given a half turn about (0.5, 0.5). Both shafts run 0.02 past the base of
    // their heads, so no gap opens between them.
    const Point bottom[] = {{0.82f, 0.64f}, {0.34f, 0.64f}};
    return {{ArrowHead({0.86f, 0.36f}, {1, 0}, 0.22f, 0.15f), ArrowHead({0.14f, 0.64f}, {-1, 0}, 0.22f, 0.15f)},
            {{Path::Polyline(top), 0.1f}, {Path::Polyline(bottom), 0.1f}}};
}

Glyph TimeGlyph() {
    // Set below the middle to leave room for the crown. The stem ends at y = 0.22, inside the
    // ring's band, which starts at about 0.20, so the two join.
    const Point c{0.5f, 0.54f};
    const Point hour[] = {c, {0.5f, 0.38f}};
    const Point minute[] = {c, {0.63f, 0.62f}};
    const Point crown[] = {{0.43f, 0.12f}, {0.57f, 0.12f}};
    const Point stem[] = {{0.5f, 0.13f}, {0.5f, 0.22f}};
    return {{},
            {{Path::Circle(c, 0.3f), 0.085f},
             {Path::Polyline(hour), 0.075f},
             {Path::Polyline(minute), 0.075f},
             {Path::Polyline(crown), 0.08f},
             {Path::Polyline(stem), 0.07f}}};
}

Glyph GlyphOf(Icon icon) {
    switch (icon) {
        case Icon::Pause: return PauseGlyph();
        case Icon::Play: return PlayGlyph();
        case Icon::Next: return NextGlyph();
        case Icon::Retry: return RetryGlyph();
        case Icon::Map: return MapGlyph();
        case Icon::Close: return CloseGlyph();
        case Icon::Moves: return MovesGlyph();
        case Icon::Time: return TimeGlyph();
    }
    // Reached only by a value outside the enum; the empty glyph draws nothing. Without a default
    // case, compilers can warn about an icon left out of the switch.
    return {};
}

struct NamedIcon {
    std::string_view name;
    Icon icon;
};
constexpr std::array<NamedIcon, 8> iconNames = {{{"pause", Icon::Pause},
                                                 {"play", Icon::Play},
                                                 {"next", Icon::Next},
                                                 {"retry", Icon::Retry},
                                                 {"map", Icon::Map},
                                                 {"close", Icon::Close},
                                                 {"moves", Icon::Moves},
                                                 {"time", Icon::Time}}};
}  // namespace

// Matches the whole name, case included: "Pause" finds nothing. Callers must handle the empty
// result.
std::optional<Icon> IconNamed(std::string_view name) {
    for (const NamedIcon& entry : iconNames) {
        if (entry.name == name) return entry.icon;
    }
    return std::nullopt;
}

void DrawIcon(Canvas& canvas, Icon icon) {
    const Glyph glyph = GlyphOf(icon);
    const Affine identity;
    glyph.Draw(canvas, Affine::Translate(0.012f, 0.03f), shade);
    glyph.Draw(canvas, identity, ink);
    if (icon == Icon::Map) {
        // The folds, in the shade of the button behind showing through.
        const Point left[] = {{0.38f, 0.24f}, {0.38f, 0.70f}};
        const Point right[] = {{0.62f, 0.30f}, {0.62f, 0.76f}};
        // The folds stop 0.04 to 0.06 short of the sheet's edges, so its outline stays white.
        canvas.Stroke(Path::Polyline(left), 0.035f, {0.2f, 0.1f, 0.35f, 0.45f});
        canvas.Stroke(Path::Polyline(right), 0.035f, {0.2f, 0.1f, 0.35f, 0.45f});
    }
}

}  // namespace chipfall
