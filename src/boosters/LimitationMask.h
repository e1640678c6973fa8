// LimitationMask: shows its children only on levels whose limit is one of `visibleMask` — the
// moves readout on moves levels, the clock on time levels. It looks each time it is enabled; with
// no current level it hides them. Its own object stays active.
#pragma once

#include <vector>

#include "board/LevelProfile.h"
#include "platform/Behaviour.h"

namespace chipfall {

class LimitationMask : public BehaviourOf<LimitationMask> {
public:
    std::vector<Limitation> visibleMask;

    void Refresh();
    // Activates or deactivates every direct child.
    void SetVisible(bool visible);

protected:
    void OnEnable() override { Refresh(); }
};

}  // namespace chipfall
