// BlockCounter: the level screen's count of blocks left on the board, the goal of a block level.
// Branches and weeds are blockers too but do not count.
#pragma once

#include "screens/ThrottledCounter.h"

namespace chipfall {

class BlockCounter : public BehaviourOf<BlockCounter, ThrottledCounter> {
protected:
    int32_t CountNow() const override;
};

}  // namespace chipfall
