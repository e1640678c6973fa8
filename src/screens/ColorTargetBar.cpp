/*
 * OnEnable decides whether the bar runs for the current level; Update then copies the session's
 * remaining counts into the labels and item visibility.
 */
#include "screens/ColorTargetBar.h"


#include "board/LevelProfile.h"
#include "boosters/ModeMask.h"
#include "platform/SceneObject.h"
#include "platform/UIText.h"
#include "session/SessionAssistant.h"

namespace chipfall {

void ColorTargetBar::Awake() {
    modeMask = Object().GetBehaviour<ModeMask>();
}

void ColorTargetBar::OnEnable() {
    // Forgotten so that the next Update writes the labels even if the counts are unchanged.
    for (NumberText& shown : shown_) shown.Forget();
    // Without a mask `active` keeps its value, true by default.
    if (!modeMask) return;
    const LevelProfile* level = LevelProfile::main;
    active = level && modeMask->Shows(level->target);
    if (active) return;
    for (const Ref<SceneObject>& item : items) {
        if (item) item->SetActive(false);
    }
}

void ColorTargetBar::Update() {
    if (!active || !SessionAssistant::main) return;
    const auto& left = SessionAssistant::main->countOfEachTargetCount;
    for (int i = 0; i < colours; ++i) {
        z = left[i];
        if (UIText* counter = counters[i].Get()) shown_[i].Show(*counter, z);
        if (SceneObject* item = items[i].Get()) item->SetActive(z > 0);
    }
}

}  // namespace chipfall
