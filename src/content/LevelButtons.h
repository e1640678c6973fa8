// The level map's buttons, one per level of the pack, under the "LevelList" panel: discs on a road
// that winds up from a start flag, with their stars, locks, the ring of the level to play next and
// the scenery beside them, and the optimizer that keeps only those near the screen alive. Place 0
// among them is the start marker, so level n is the button at place n.
#pragma once

#include <vector>

#include "board/LevelProfile.h"

namespace chipfall {

struct GameScene;

// Adds a button for each profile, in order, numbered from 1. Needs the pages (AddPages).
void AddLevelButtons(GameScene& game, const std::vector<LevelProfile>& levels);

}  // namespace chipfall
