/*
 * Polls the session's remaining sugar drops each frame and leaves the rewriting to NumberText;
 * without a session the last text stays.
 */
#include "screens/SugarCounter.h"

#include "platform/SceneObject.h"
#include "platform/UIText.h"
#include "session/SessionAssistant.h"

namespace chipfall {

void SugarCounter::Awake() {
    label = Object().GetBehaviour<UIText>();
}

void SugarCounter::Update() {
    if (!label || !SessionAssistant::main) return;
    const int left = SessionAssistant::main->targetSugarDropsCount;
    shown_.Show(*label, left);
}

}  // namespace chipfall
