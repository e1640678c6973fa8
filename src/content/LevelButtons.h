// The level map's buttons, one per level of the pack, under the "LevelList" panel. Place 0 among
// them is the start marker, so level n is the button at place n.
#pragma once

#include <vector>

#include "board/LevelProfile.h"

namespace chipfall {

struct GameScene;

// Adds a button for each profile, in order, numbered from 1. Needs the pages (AddPages).
void AddLevelButtons(GameScene& game, const std::vector<LevelProfile>& levels);

}  // namespace chipfall
