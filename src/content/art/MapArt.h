// Drawings of the level map: the meadow behind it, the scenery along the road (trees, bushes,
// flowers, rocks), the road's dots, the start flag, the ring round the level to play next and
// the row of three stars under a won level. SpriteArt calls them.
#pragma once

#include "content/art/Canvas.h"

namespace chipfall {

void DrawMapBackground(Canvas& canvas);
void DrawMapTree(Canvas& canvas);
void DrawMapBush(Canvas& canvas);
void DrawMapFlowers(Canvas& canvas);
void DrawMapRock(Canvas& canvas);
// A white dot with a soft shadow; the map tints it for the road already travelled or not.
void DrawRoadDot(Canvas& canvas);
void DrawStartFlag(Canvas& canvas);
// A golden glowing ring, drawn to pulse behind the disc of the level to play next.
void DrawLevelRing(Canvas& canvas);
// Three stars in a shallow arc, the first `earned` golden and the rest empty.
void DrawStarRow(Canvas& canvas, int earned);

}  // namespace chipfall
