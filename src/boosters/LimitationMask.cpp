/*
 * Looks the current level's limit up in a list; an empty `visibleMask` hides the children on every
 * level.
 */
#include "boosters/LimitationMask.h"

#include <algorithm>

namespace chipfall {

void LimitationMask::Refresh() {
    const LevelProfile* level = LevelProfile::main;
    SetVisible(level && std::find(visibleMask.begin(), visibleMask.end(), level->limitation) != visibleMask.end());
}

}  // namespace chipfall
