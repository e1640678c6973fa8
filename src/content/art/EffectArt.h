// Drawings of the effects and the screen around the board: the gold star, the stretchable
// lightning strip, the particle dot, the background and the mute button's two icons.
// SpriteArt calls them.
#pragma once

#include "content/art/Canvas.h"

namespace chipfall {

void DrawStar(Canvas& canvas);
// Uniform along x so a line renderer can stretch it; clear at its top and bottom edges.
void DrawLightning(Canvas& canvas);
void DrawParticle(Canvas& canvas);
void DrawBackground(Canvas& canvas);
// A speaker with sound waves (music on) or crossed out (muted).
void DrawMuteIcon(Canvas& canvas, bool soundOn);

}  // namespace chipfall
