// Drawings of the white glyphs that sit on the pages' buttons: pause, play, next, retry, map,
// close, the extra moves' swap arrows and the extra time's clock. Each fills the unit box with a
// soft shadow under it, so it reads on any button colour. SpriteArt calls them.
#pragma once

#include <optional>
#include <string_view>

#include "content/art/Canvas.h"

namespace chipfall {

enum class Icon { Pause, Play, Next, Retry, Map, Close, Moves, Time };
// "pause", "play", "next", "retry", "map", "close", "moves", "time".
std::optional<Icon> IconNamed(std::string_view name);

void DrawIcon(Canvas& canvas, Icon icon);

}  // namespace chipfall
