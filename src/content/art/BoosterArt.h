// Drawings of the boosters' pictures on their buttons: scissors for the cut, a finger tapping a
// bomb into being, two chips changing places for the switch, a heap of bombs for the free bombs
// and a shaken board for the shake. Each fills the unit box in colour, with a soft shadow, to sit
// on a round button. SpriteArt calls them.
#pragma once

#include <string_view>

#include "content/art/Canvas.h"

namespace chipfall {

// The item ids "cut", "finger", "switch", "freebombs", "shake"; false for any other name.
bool DrawBoosterPicture(Canvas& canvas, std::string_view itemId);
bool HasBoosterPicture(std::string_view itemId);

}  // namespace chipfall
