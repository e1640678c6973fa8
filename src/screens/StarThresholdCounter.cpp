/*
 * Looks up one star's threshold for the current level on enable and writes it as a plain number;
 * with no level the label is cleared.
 */
#include "screens/StarThresholdCounter.h"

#include <string>

#include "board/LevelProfile.h"
#include "platform/SceneObject.h"
#include "platform/UIText.h"

namespace chipfall {

void StarThresholdCounter::Awake() {
    label = Object().GetBehaviour<UIText>();
}

void StarThresholdCounter::OnEnable() {
    if (!label) return;
    label->text = LevelProfile::main ? std::to_string(StarThreshold(star, LevelProfile::main)) : std::string();
}

}  // namespace chipfall
