#include "screens/SugarCounter.h"

#include <string>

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
    if (left == shown_) return;
    shown_ = left;
    label->text = std::to_string(left);
}

}  // namespace chipfall
