// Wall: a wall object between two cells, a child of the cell (x, y). When initialised it cuts
// the neighbour links that cross it, or removes itself when there is no cell on its other side.
#pragma once

#include "platform/Behaviour.h"

namespace chipfall {

class Wall : public BehaviourOf<Wall> {
public:
    int x = 0;
    int y = 0;
    // Horizontal: between (x, y) and (x, y + 1); vertical: between (x, y) and (x + 1, y).
    bool h = false;

    void Initialize();
};

}  // namespace chipfall
