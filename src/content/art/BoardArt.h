// Drawings of the board itself: the cell tile, walls between cells, jelly under chips, blocks
// of three strengths and the sugar drops' exit. SpriteArt calls them.
#pragma once

#include "content/art/Canvas.h"

namespace chipfall {

void DrawCell(Canvas& canvas);
void DrawWall(Canvas& canvas);
// Level 1 to 3: each level is a thicker, deeper layer.
void DrawJelly(Canvas& canvas, int level);
// Level 1 to 3: a light crate, a braced one, a banded heavy one.
void DrawBlock(Canvas& canvas, int level);
void DrawSugarExit(Canvas& canvas);

}  // namespace chipfall
