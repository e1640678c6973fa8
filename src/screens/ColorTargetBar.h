// ColorTargetBar: the colour level's goal — for each of the six chip colours an item (the chip's
// picture and a count) that shows only while chips of that colour are still to be collected. On
// levels whose goal its ModeMask does not list it hides all six and stays idle.
#pragma once

#include <array>
#include <cstdint>

#include "platform/Behaviour.h"
#include "platform/Ref.h"
#include "screens/NumberText.h"

namespace chipfall {

class ModeMask;
class SceneObject;
class UIText;

class ColorTargetBar : public BehaviourOf<ColorTargetBar> {
public:
    static constexpr int colours = 6;

    // Item i and its count stand for colour id i.
    std::array<Ref<SceneObject>, colours> items;
    std::array<Ref<UIText>, colours> counters;
    // The mask on this object, found when it is created.
    Ref<ModeMask> modeMask;
    int32_t z = 0;
    bool active = true;

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    // The counts last written, so a label is rewritten only when its count changes.
    std::array<NumberText, colours> shown_{};
};

}  // namespace chipfall
