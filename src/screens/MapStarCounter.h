// MapStarCounter: the stars earned over the whole map, out of three a level ("7/24"), as the map's
// stars show them (ScoreStarFromMemory). On the map's star plate; written each time it is shown.
#pragma once

#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace chipfall {

class UIText;

class MapStarCounter : public BehaviourOf<MapStarCounter> {
public:
    // The text on this object, found when it is created.
    Ref<UIText> text;

protected:
    void Awake() override;
    void OnEnable() override;
};

}  // namespace chipfall
