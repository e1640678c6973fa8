// ColorGoalPreview: the colour goal of the current level as its start popup tells it, before the
// board is dealt. Item i shows while the level asks for chips of its colour slot i, and its
// counter says how many. The slots get their colours only when the board is built (the session's
// colour mask), so the items do not name a colour. Written each time it is shown; on other goals,
// or with no current level, every item is hidden.
#pragma once

#include <array>

#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace chipfall {

class SceneObject;
class UIText;

class ColorGoalPreview : public BehaviourOf<ColorGoalPreview> {
public:
    static constexpr int slots = 6;

    std::array<Ref<SceneObject>, slots> items;
    std::array<Ref<UIText>, slots> counters;

protected:
    void OnEnable() override;
};

}  // namespace chipfall
