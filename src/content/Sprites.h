// The game's sprite names and their sizes in world units. The pictures are baked by the front
// end; the core, the draw list and the tests only need the names and the sizes.
#pragma once

#include <string>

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

}  // namespace chipfall
