// ModeMask: shows its children only on levels whose goal is one of `visibleMask` — the jelly
// counter on jelly levels, the colour targets on colour levels. It looks each time it is enabled;
// with no current level it hides them. The colour bar also reads its list.
#pragma once

#include <vector>

#include "board/LevelProfile.h"
#include "boosters/ChildrenMask.h"

namespace chipfall {

class ModeMask : public BehaviourOf<ModeMask, ChildrenMask> {
public:
    std::vector<FieldTarget> visibleMask;

    // The goal is one of `visibleMask`.
    bool Shows(FieldTarget target) const;
    void Refresh() override;
};

}  // namespace chipfall
