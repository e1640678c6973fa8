// StarType: which of a level's three stars a readout stands for, and the score that earns it
// (the current level's first, second or third star score; 0 for any other value or no level).
#pragma once

#include <cstdint>

namespace chipfall {

class LevelProfile;

enum class StarType : int32_t { First = 0, Second = 1, Third = 2 };

int StarThreshold(StarType star, const LevelProfile* level);

}  // namespace chipfall
