// SdlStrip: turns a polyline with a width and a colour per point into the triangles of a ribbon
// for SDL_RenderGeometry. SdlRenderer draws lines, lightnings and trails with it; the texture's
// v coordinate runs across the ribbon, so a soft-edged texture gives a soft-edged line.
#pragma once

#include <SDL.h>

#include <vector>

#include "platform/Color.h"
#include "platform/Vector2.h"

namespace chipfall {

struct StripPoint {
    Vector2 position;  // pixels
    float width = 0;   // pixels
    Color color;
};

class SdlStrip {
public:
    // Replaces the ribbon with one along `points` (two vertices per point: left, right of the
    // way forward). Fewer than two points, or points all in one place, give no triangles.
    void Build(const std::vector<StripPoint>& points);

    const std::vector<SDL_Vertex>& Vertices() const { return vertices_; }
    const std::vector<int>& Indices() const { return indices_; }

private:
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<Vector2> normals_;
};

SDL_Color ToSdlColor(Color color);

}  // namespace chipfall
