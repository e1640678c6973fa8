/*
 * Maps a star to its score in a level's profile; null gives 0, so callers may pass
 * LevelProfile::main unchecked.
 */
#include "screens/StarType.h"

#include "board/LevelProfile.h"

namespace chipfall {

int StarThreshold(StarType star, const LevelProfile* level) {
    if (!level) return 0;
    switch (star) {
        case StarType::First: return level->firstStarScore;
        case StarType::Second: return level->secondStarScore;
        case StarType::Third: return level->thirdStarScore;
    }
    // Reached only by a value outside the enumerators.
    return 0;
}

}  // namespace chipfall
