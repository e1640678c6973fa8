// The silhouette of each chip colour, so that colours can be told apart by shape alone: Red a
// heart, Green a leaf, Blue a round gem, Yellow a star, Purple a diamond, Orange a triangle.
// Chip, bomb and emblem drawings all take their outlines from here.
#pragma once

#include "content/art/Path.h"

namespace chipfall {

// In the unit box, centred on (0.5, 0.5), leaving a margin for the rim and the shadow.
Path ChipShape(int colourId);

// Where a highlight sits well inside that silhouette, towards the light (top-left).
struct GlossSpot {
    Point centre;
    float radiusX = 0;
    float radiusY = 0;
    float angle = 0;
};
GlossSpot GlossSpotOf(int colourId);

}  // namespace chipfall
