// CurrentLevelMarker: on a level button of the map, shows its `marker` (the pulsing ring) only
// while this is the level to play next: open, and either the last level or followed by a locked
// one. Worked out again each time the button is shown, as its lock is.
#pragma once

#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace chipfall {

class LevelButton;
class SceneObject;

class CurrentLevelMarker : public BehaviourOf<CurrentLevelMarker> {
public:
    Ref<SceneObject> marker;

    // Whether `button`'s level is the one to play next.
    static bool IsCurrent(const LevelButton& button);

protected:
    void OnEnable() override;
};

}  // namespace chipfall
