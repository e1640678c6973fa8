// Turning a sprite in software for SdlRenderer on SDL's software renderer, whose own turning makes
// and frees several surfaces per sprite and resamples the picture twice (about 100 µs for a chip).
// Here the picture is resampled once, bilinearly from premultiplied pixels so that its edges fade
// towards its own colours, straight into the screen pixels it covers, into a buffer that is reused.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/Color.h"
#include "platform/Vector2.h"

namespace chipfall {

// Premultiplied ARGB8888, rows from the top, framed by one transparent texel on every side:
// (width + 2) × (height + 2) pixels for a width × height picture.
struct TurnSource {
    std::span<const uint32_t> pixels;
    int width = 0;
    int height = 0;
};

// Where the picture goes: its centre in screen pixels (y down), its size there before turning,
// the turn in degrees clockwise on the screen, mirrored along its own axes first.
struct TurnPlacement {
    Vector2 centre;
    float width = 0;
    float height = 0;
    float clockwiseDegrees = 0;
    bool flipX = false;
    bool flipY = false;
    // The screen: only what falls inside (0, 0)–(screenWidth, screenHeight) is drawn.
    int screenWidth = 0;
    int screenHeight = 0;
};

// The whole screen pixels a turned picture touches, from (left, top).
struct TurnArea {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// Straight (not premultiplied) ARGB8888 covering whole screen pixels from (left, top).
struct TurnedPicture {
    std::vector<uint32_t> pixels;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// The framed, premultiplied source of a width × height picture of straight RGBA8 bytes.
std::vector<uint32_t> TurnSourcePixels(std::span<const uint8_t> rgba, int width, int height);

// What the turned picture covers on the screen: nothing (0 × 0) for a placement without area or
// off the screen.
TurnArea AreaOf(const TurnSource& source, const TurnPlacement& placement);
// Draws `source` placed as `placement` and tinted by `tint` (colour times picture, alpha times
// alpha) over `area`, straight ARGB8888 into `pixels`, rows `pitch` pixels apart.
void TurnInto(const TurnSource& source, const TurnPlacement& placement, Color tint, const TurnArea& area,
              uint32_t* pixels, int pitch);
// The same into a picture of its own.
void TurnPicture(const TurnSource& source, const TurnPlacement& placement, Color tint, TurnedPicture& out);

}  // namespace chipfall
