/*
 * Fills the counters and switches their items in one pass per enable, reading only the current
 * level's profile.
 */
#include "screens/ColorGoalPreview.h"

#include <string>

#include "board/LevelProfile.h"
#include "platform/SceneObject.h"
#include "platform/UIText.h"

namespace chipfall {

void ColorGoalPreview::OnEnable() {
    const LevelProfile* level = LevelProfile::main;
    const bool colourGoal = level && level->target == FieldTarget::Color;
    for (int slot = 0; slot < slots; ++slot) {
        // Zero on other goals, so the same loop also resets whatever an earlier level left
        // showing.
        const int wanted = colourGoal ? level->GetTargetCount(slot) : 0;
        if (UIText* counter = counters[static_cast<size_t>(slot)].Get())
            counter->text = std::to_string(wanted);
        if (SceneObject* item = items[static_cast<size_t>(slot)].Get()) item->SetActive(wanted > 0);
    }
}

}  // namespace chipfall
