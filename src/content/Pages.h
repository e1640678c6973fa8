// The game's screens as content: the page table that names every page and the panels on it, and
// one plain panel object per page under the page server, with its show and hide clips. Each panel
// has a builder of its own that lays out what the panel holds.
#pragma once

#include <string>
#include <vector>

#include "screens/UIServer.h"

namespace chipfall {

class Scene;
struct GameScene;

// The page the game opens on.
inline const std::string firstPage = "LevelList";

std::vector<UIServer::Page> PageTable();

// Creates the object "UI" with the page server, its panels (inactive until a page shows them)
// and the page table; sets `game.ui` and `game.levelStart`.
void AddPages(Scene& scene, GameScene& game);

}  // namespace chipfall
