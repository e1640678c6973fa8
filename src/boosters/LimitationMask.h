// LimitationMask: shows its children only on levels whose limit is one of `visibleMask` — the
// moves readout on moves levels, the clock on time levels. It looks each time it is enabled; with
// no current level it hides them.
#pragma once

#include <vector>

#include "board/LevelProfile.h"
#include "boosters/ChildrenMask.h"

namespace chipfall {

class LimitationMask : public BehaviourOf<LimitationMask, ChildrenMask> {
public:
    std::vector<Limitation> visibleMask;

    void Refresh() override;
};

}  // namespace chipfall
