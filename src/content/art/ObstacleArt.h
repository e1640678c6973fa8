// Drawings of the pieces that are not coloured chips: the stone, the sugar drop, the weed that
// fills a cell and the branch wrapped round a chip. SpriteArt calls them.
#pragma once

#include "content/art/Canvas.h"

namespace chipfall {

void DrawStone(Canvas& canvas);
void DrawSugar(Canvas& canvas);
void DrawWeed(Canvas& canvas);
void DrawBranch(Canvas& canvas);

}  // namespace chipfall
