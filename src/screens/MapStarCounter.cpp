/*
 * Adds up the stars of the levels registered in LevelButton::all and writes the sum over the
 * highest possible one.
 */
#include "screens/MapStarCounter.h"

#include <string>

#include "platform/SceneObject.h"
#include "platform/UIText.h"
#include "screens/LevelButton.h"
#include "screens/ScoreStarFromMemory.h"

namespace chipfall {

void MapStarCounter::Awake() {
    text = Object().GetBehaviour<UIText>();
}

void MapStarCounter::OnEnable() {
    if (!text) return;
    int earned = 0;
    for (const auto& [level, button] : LevelButton::all) earned += ScoreStarFromMemory::HowManyStars(level);
    // Each registered button counts for three: 8 buttons give "/24".
    text->text = std::to_string(earned) + "/" + std::to_string(3 * LevelButton::all.size());
}

}  // namespace chipfall
