/*
 * Opens or shuts a level on the map from the stored wins. OnEnable takes the number from the level
 * button into num, asks IsLocked and passes the answer to the elements and the button, so a win
 * stored later shows only at the next enable.
 */
#include "screens/LevelButtonLocker.h"

#include "platform/Engine.h"
#include "platform/PreferenceStore.h"
#include "platform/SceneObject.h"
#include "platform/UIButton.h"
#include "screens/LevelButton.h"
#include "screens/Progress.h"

namespace chipfall {

void LevelButtonLocker::Awake() {
    level = Object().GetBehaviour<LevelButton>();
    button = Object().GetBehaviour<UIButton>();
}

bool LevelButtonLocker::IsLocked() const {
    if (alwaysUnlocked || num <= 1) return false;
    // Level 5 is locked while "Complete_4" reads 0.
    return !IsCompleted(GetEngine().GetPreferences(), num - 1);
}

void LevelButtonLocker::UnlockAllLevels(PreferenceStore& store) {
    const int count = static_cast<int>(LevelButton::all.size());
    // With 8 buttons on the map this writes "Complete_1" to "Complete_8".
    for (int level = 1; level <= count; ++level) store.SetInt(CompleteKey(level), 1);
    store.Save();
}

void LevelButtonLocker::OnEnable() {
    // Must come before IsLocked, which reads num: a num still at 0 would count as open.
    if (level) num = level->GetNumber();
    const bool locked = IsLocked();
    for (const Ref<SceneObject>& element : lockedElements) {
        if (element) element->SetActive(locked);
    }
    for (const Ref<SceneObject>& element : unlockedElements) {
        if (element) element->SetActive(!locked);
    }
    if (button) button->interactable = !locked;
}

}  // namespace chipfall
