// StarLevelButton: the start button of a level's popup. Its click starts the current level: the
// board is built, the session starts, the camera glides to the board and the page "Field" shows.
#pragma once

#include "platform/Behaviour.h"

namespace chipfall {

class StarLevelButton : public BehaviourOf<StarLevelButton> {
public:
    // Nothing while a panel clip plays. Needs LevelProfile::main.
    void OnClick();
};

}  // namespace chipfall
