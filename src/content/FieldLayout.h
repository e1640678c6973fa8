// FieldLayout: the bands of the level screen, in canvas units of the reference screen (CanvasFit:
// 1080 × 1920) measured from the edges of the safe area. Along the top the readouts; along the
// bottom the advert banner, lowest, and the booster bar above it. The panels that fill the bands
// place themselves by these numbers, and the field camera keeps the board in the room between
// them (`boardInsets`), so nothing drawn over the board hides a cell.
#pragma once

#include "screens/FieldZoom.h"

namespace chipfall {

// A strip across the screen: `offset` from its edge of the safe area, `height` deep.
struct ScreenBand {
    float offset;
    float height;
    constexpr float End() const { return offset + height; }
};

struct FieldLayout {
    // Between the screen's edges, the bands and the board.
    static constexpr float gap = 20;

    // From the top edge downwards: the plate of readouts and the pause button.
    static constexpr ScreenBand hud{gap, 250};
    // From the bottom edge upwards: the advert banner, then the booster bar above it.
    static constexpr ScreenBand banner{0, 150};
    static constexpr ScreenBand boosterBar{banner.End(), 170};

    // What the board keeps clear of at each edge of the safe area.
    static constexpr BoardInsets boardInsets{gap, boosterBar.End() + gap, gap, hud.End() + gap};
};

}  // namespace chipfall
