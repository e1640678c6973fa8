/*
 * Looks the current level's goal up in a list through Shows, which answers false for every goal
 * when the list is empty.
 */
#include "boosters/ModeMask.h"

#include <algorithm>

namespace chipfall {

bool ModeMask::Shows(FieldTarget target) const {
    return std::find(visibleMask.begin(), visibleMask.end(), target) != visibleMask.end();
}

void ModeMask::Refresh() {
    const LevelProfile* level = LevelProfile::main;
    SetVisible(level && Shows(level->target));
}

}  // namespace chipfall
