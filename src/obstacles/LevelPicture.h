// ShowLevelPicture: the picture of a layered obstacle (jelly, block) for its level, entry
// level − 1 of its sprite list. Jelly and Block call it whenever their level changes.
#pragma once

#include <string>
#include <vector>

#include "platform/SpriteRenderer.h"

namespace chipfall {

// A level without an entry (0, below 0, or past the list) leaves the picture as it is: a block hit
// again before its removal goes below 0, and content may list fewer pictures than it uses.
inline void ShowLevelPicture(SpriteRenderer* sr, const std::vector<std::string>& sprites, int level) {
    if (!sr || level < 1 || static_cast<size_t>(level) > sprites.size()) return;
    sr->sprite = sprites[static_cast<size_t>(level - 1)];
}

}  // namespace chipfall
