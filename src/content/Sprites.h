// The game's sprite names and their sizes in world units. The pictures are baked by the front
// end; the core, the draw list and the tests only need the names and the sizes.
#pragma once

#include <string>
#include <vector>

namespace chipfall {

class SpriteCatalog;

void DefineSprites(SpriteCatalog& catalog);

// Sprite names shared by the templates.
std::string ChipSprite(const std::string& colour);
std::string SimpleBombSprite(const std::string& colour);
std::string CrossBombSprite(const std::string& colour);
std::string ColorBombSprite(const std::string& colour);
std::string JellySprite(int level);
std::string BlockSprite(int level);

// Jelly and blocks have one picture for each level from 1 to this; a level file asking for a higher
// level is refused, since the obstacle would show the picture of another level.
inline constexpr int obstacleLevelPictures = 3;
// The pictures of levels 1 to obstacleLevelPictures, for the templates' sprite lists.
std::vector<std::string> LevelPictures(std::string (*pictureOfLevel)(int level));

}  // namespace chipfall
