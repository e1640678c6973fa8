// GamePauseObject: a marker on the panels behind which the game runs. While at least one marker is
// active the time scale is 1; when the last one goes, the game stands still (a pause or result
// page hides every panel that carries one).
#pragma once

#include "platform/Behaviour.h"

namespace chipfall {

class GamePauseObject : public BehaviourOf<GamePauseObject> {
public:
    static inline int activeObjectsCount = 0;

    // Tells the page server whether any marker is active; nothing without a server.
    static void PauseUpdate();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace chipfall
