#include "boosters/LimitationMask.h"

#include <algorithm>

#include "platform/SceneObject.h"

namespace chipfall {

void LimitationMask::Refresh() {
    const LevelProfile* level = LevelProfile::main;
    SetVisible(level && std::find(visibleMask.begin(), visibleMask.end(), level->limitation) != visibleMask.end());
}

void LimitationMask::SetVisible(bool visible) {
    SceneObject& object = Object();
    for (size_t i = 0; i < object.GetChildCount(); ++i) object.GetChild(i).SetActive(visible);
}

}  // namespace chipfall
