/*
 * Writes the current level's first star score into the label on enable; with no current level the
 * label keeps its text.
 */
#include "screens/TargetScoreCounter.h"

#include <string>

#include "board/LevelProfile.h"
#include "platform/SceneObject.h"
#include "platform/UIText.h"

namespace chipfall {

void TargetScoreCounter::Awake() {
    label = Object().GetBehaviour<UIText>();
}

void TargetScoreCounter::OnEnable() {
    if (label && LevelProfile::main) label->text = std::to_string(LevelProfile::main->firstStarScore);
}

}  // namespace chipfall
