// JellyCounter: the level screen's count of jelly left on the board, the goal of a jelly level.
#pragma once

#include "screens/ThrottledCounter.h"

namespace chipfall {

class JellyCounter : public BehaviourOf<JellyCounter, ThrottledCounter> {
protected:
    int32_t CountNow() const override;
};

}  // namespace chipfall
