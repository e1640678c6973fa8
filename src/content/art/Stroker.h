// Stroker: turns the flattened contours of a path into the outline polygons of a stroke of a
// given width, with round joins. The Canvas fills those polygons with the non-zero rule.
#pragma once

#include <vector>

#include "content/art/Path.h"

namespace chipfall {

enum class LineCap { Round, Butt };

// Polygons whose non-zero union is the stroke; units are those of the contours.
std::vector<std::vector<Point>> StrokeOutline(const std::vector<Contour>& contours, float halfWidth,
                                              LineCap cap, float tolerance);

}  // namespace chipfall
