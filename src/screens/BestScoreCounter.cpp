/*
 * Finds its text once in Awake, then refills it from the preferences on every enable.
 */
#include "screens/BestScoreCounter.h"

#include "board/LevelProfile.h"
#include "platform/Engine.h"
#include "platform/SceneObject.h"
#include "platform/UIText.h"
#include "screens/Progress.h"

namespace chipfall {

void BestScoreCounter::Awake() {
    text = Object().GetBehaviour<UIText>();
}

void BestScoreCounter::OnEnable() {
    if (!text) return;
    // The level is tested first because the lookup reads its number through the pointer.
    text->text = LevelProfile::main
                     ? std::to_string(StoredBestScore(GetEngine().GetPreferences(), LevelProfile::main->level))
                     : std::string();
}

}  // namespace chipfall
