/*
 * Writes the current level's number behind the prefix on enable only, so a change of level while
 * it is shown waits for the next enable.
 */
#include "screens/LevelCounter.h"

#include "board/LevelProfile.h"
#include "platform/SceneObject.h"
#include "platform/UIText.h"

namespace chipfall {

void LevelCounter::Awake() {
    label = Object().GetBehaviour<UIText>();
}

void LevelCounter::OnEnable() {
    if (!label) return;
    label->text = LevelProfile::main ? prefix + std::to_string(LevelProfile::main->level) : std::string();
}

}  // namespace chipfall
