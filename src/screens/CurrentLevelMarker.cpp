/*
 * Derives the marker from two locks: this button's and that of the next number in LevelButton's
 * map.
 */
#include "screens/CurrentLevelMarker.h"

#include "platform/SceneObject.h"
#include "screens/LevelButton.h"

namespace chipfall {

bool CurrentLevelMarker::IsCurrent(const LevelButton& button) {
    if (button.IsLocked()) return false;
    const auto next = LevelButton::all.find(button.GetNumber() + 1);
    // The end test must come first, as the end iterator has no button to ask.
    return next == LevelButton::all.end() || next->second->IsLocked();
}

void CurrentLevelMarker::OnEnable() {
    if (!marker) return;
    const LevelButton* button = Object().GetBehaviour<LevelButton>();
    marker->SetActive(button && IsCurrent(*button));
}

}  // namespace chipfall
