// The view that frames the board: as large as fits the part of the screen the board may take (the
// room the level screen's bands leave it), and centred in that room. The field camera glides to it
// when a level starts and keeps it while the window is resized.
#pragma once

#include "platform/Rect.h"
#include "platform/Vector2.h"

namespace chipfall {

// Canvas units of the safe area's edges that the board keeps clear of.
struct BoardInsets {
    float left = 0;
    float bottom = 0;
    float right = 0;
    float top = 0;
};

struct FieldFrame {
    // Where the camera looks (x, y in world units) and its orthographic size.
    Vector2 centre;
    float size = 0;
};

// The pixels of `safeArea` (y up) left once `insets` (canvas units of `canvasScale` pixels) are
// taken off its edges; the whole safe area when the insets leave nothing.
inline Rect BoardRoom(Rect safeArea, BoardInsets insets, float canvasScale) {
    const Rect room = Rect::FromMinMax(
        {safeArea.x + insets.left * canvasScale, safeArea.y + insets.bottom * canvasScale},
        {safeArea.x + safeArea.width - insets.right * canvasScale,
         safeArea.y + safeArea.height - insets.top * canvasScale});
    return room.IsEmpty() ? safeArea : room;
}

// The frame of a board `width` × `height` world units, centred on the origin, on a screen of
// `screen` pixels, fitted into `room` by whichever side needs more and centred in it.
inline FieldFrame FrameField(float width, float height, Vector2 screen, Rect room) {
    const float byWidth = width * screen.y / (2 * room.width);
    const float byHeight = height * screen.y / (2 * room.height);
    const float size = byWidth > byHeight ? byWidth : byHeight;
    const float unitsPerPixel = 2 * size / screen.y;
    const Vector2 middle = room.Center();
    return {{(screen.x / 2 - middle.x) * unitsPerPixel, (screen.y / 2 - middle.y) * unitsPerPixel}, size};
}

}  // namespace chipfall
