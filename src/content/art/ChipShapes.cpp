/*
 * Holds an outline and a highlight ellipse per colour id, both in the unit box with y growing
 * downwards. ChipShape and GlossSpotOf switch on the same ids, so a new colour or a reshaped
 * outline needs a matching change in both, or the highlight may spill over the edge. Paths are
 * built afresh for a call, and an id outside 0 to 5 throws instead of falling back to some shape.
 */
#include "content/art/ChipShapes.h"

#include <stdexcept>
#include <string>

namespace chipfall {

namespace {
// Runs from the top notch round the left lobe to the tip and back up the right. The right half
// mirrors the left about x = 0.5 (0.06 against 0.94), so move points in pairs.
Path Heart() {
    Path path;
    path.MoveTo({0.5f, 0.27f});
    path.CubicTo({0.46f, 0.15f}, {0.38f, 0.09f}, {0.28f, 0.09f});
    path.CubicTo({0.15f, 0.09f}, {0.06f, 0.20f}, {0.06f, 0.35f});
    path.CubicTo({0.06f, 0.58f}, {0.30f, 0.72f}, {0.5f, 0.92f});
    path.CubicTo({0.70f, 0.72f}, {0.94f, 0.58f}, {0.94f, 0.35f});
    path.CubicTo({0.94f, 0.20f}, {0.85f, 0.09f}, {0.72f, 0.09f});
    path.CubicTo({0.62f, 0.09f}, {0.54f, 0.15f}, {0.5f, 0.27f});
    return path.Close();
}

// A leaf lying from the bottom-left to the top-right, its two sides bulging apart.
Path Leaf() {
    Path path;
    path.MoveTo({0.12f, 0.88f});
    path.CubicTo({0.04f, 0.36f}, {0.36f, 0.04f}, {0.88f, 0.12f});
    path.CubicTo({0.96f, 0.64f}, {0.64f, 0.96f}, {0.12f, 0.88f});
    return path.Close();
}

Path Diamond() {
    const Point corners[] = {{0.5f, 0.05f}, {0.90f, 0.5f}, {0.5f, 0.95f}, {0.10f, 0.5f}};
    return Path::Polygon(corners, 0.07f);
}

Path Triangle() {
    // Pointing down, so its broad side faces the light and carries the highlight.
    const Point corners[] = {{0.07f, 0.16f}, {0.93f, 0.16f}, {0.5f, 0.92f}};
    return Path::Polygon(corners, 0.12f);
}
}  // namespace

Path ChipShape(int colourId) {
    switch (colourId) {
        case 0:
            return Heart();
        case 1:
            return Leaf();
        case 2:
            return Path::Circle({0.5f, 0.5f}, 0.43f);
        case 3:
            // The centre sits below 0.5 because five points reach further up than down: before
            // rounding, 0.53 - 0.48 = 0.05 at the top and about 0.92 at the feet.
            return Path::Star({0.5f, 0.53f}, 0.48f, 0.25f, 5, 0, 0.06f);
        case 4:
            return Diamond();
        case 5:
            return Triangle();
        default:
            throw std::out_of_range("chip colour ids run from 0 to 5, not " + std::to_string(colourId));
    }
}

GlossSpot GlossSpotOf(int colourId) {
    switch (colourId) {
        case 0:
            return {{0.29f, 0.27f}, 0.14f, 0.09f, -0.5f};
        case 1:
            return {{0.36f, 0.36f}, 0.20f, 0.08f, -0.785f};
        case 2:
            return {{0.40f, 0.28f}, 0.22f, 0.12f, -0.35f};
        case 3:
            return {{0.5f, 0.32f}, 0.09f, 0.10f, 0.0f};
        case 4:
            return {{0.36f, 0.34f}, 0.13f, 0.07f, -0.84f};
        case 5:
            return {{0.42f, 0.28f}, 0.24f, 0.07f, 0.0f};
        default:
            throw std::out_of_range("chip colour ids run from 0 to 5, not " + std::to_string(colourId));
    }
}

}  // namespace chipfall
