#include "backends/sdl/SdlStrip.h"

#include <algorithm>
#include <cmath>

namespace chipfall {

namespace {
Uint8 Channel(float value) {
    return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255));
}

// The unit vector a quarter turn from `d` (screen axes, y down), or none for a zero vector.
bool Normal(Vector2 d, Vector2& out) {
    const float length = d.Magnitude();
    if (!(length > 1e-4f)) return false;
    out = {-d.y / length, d.x / length};
    return true;
}
}  // namespace

SDL_Color ToSdlColor(Color color) {
    return {Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a)};
}

void SdlStrip::Build(const std::vector<StripPoint>& points) {
    vertices_.clear();
    indices_.clear();
    normals_.clear();
    const size_t count = points.size();
    if (count < 2) return;

    // Each point's side direction comes from its neighbours on both sides, so a bend gets one
    // shared edge instead of a gap or an overlap. A point on top of its neighbours keeps the
    // direction of the point before it (the first usable one for the points that lead).
    size_t firstUsable = count;
    for (size_t i = 0; i < count; ++i) {
        const Vector2 before = points[i == 0 ? 0 : i - 1].position;
        const Vector2 after = points[i + 1 == count ? i : i + 1].position;
        Vector2 normal;
        if (Normal(after - before, normal)) {
            if (firstUsable == count) firstUsable = i;
        } else if (i > 0) {
            normal = normals_.back();
        }
        normals_.push_back(normal);
    }
    if (firstUsable == count) return;
    for (size_t i = 0; i < firstUsable; ++i) normals_[i] = normals_[firstUsable];

    for (size_t i = 0; i < count; ++i) {
        const float half = points[i].width / 2;
        const Vector2 p = points[i].position;
        const Vector2 n = normals_[i];
        const SDL_Color colour = ToSdlColor(points[i].color);
        vertices_.push_back({{p.x + n.x * half, p.y + n.y * half}, colour, {0.5f, 0}});
        vertices_.push_back({{p.x - n.x * half, p.y - n.y * half}, colour, {0.5f, 1}});
    }
    for (int i = 0; i + 1 < static_cast<int>(count); ++i) {
        const int a = 2 * i;
        indices_.insert(indices_.end(), {a, a + 1, a + 2, a + 1, a + 3, a + 2});
    }
}

}  // namespace chipfall
