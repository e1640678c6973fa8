// Drawings of the coloured chips and everything built on them: plain chips, the three bombs of
// each colour, the chip's shine, and the colour emblem the bombs carry. SpriteArt calls them.
#pragma once

#include "content/art/Canvas.h"

namespace chipfall {

void DrawChip(Canvas& canvas, int colourId);
void DrawChipShine(Canvas& canvas);
void DrawSimpleBomb(Canvas& canvas, int colourId);
void DrawCrossBomb(Canvas& canvas, int colourId);
void DrawColorBomb(Canvas& canvas, int colourId);
// A chip whose colour is not chosen yet — the level popup's colour goals, shown before the board
// deals its colours: a pale orb ringed by a dot of every chip colour.
void DrawAnyChip(Canvas& canvas);

// A chip body (shadow, gradient, gloss, rim) of the colour, drawn in the unit box after `map`
// (a scale and a move).
void DrawChipBody(Canvas& canvas, int colourId, const Affine& map);
// The colour's silhouette, flat and outlined, so that a bomb shows which colour it is by shape.
void DrawEmblem(Canvas& canvas, int colourId, Point centre, float size, Color fill, Color outline);

}  // namespace chipfall
