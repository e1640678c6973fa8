#include "screens/MoveCounter.h"

#include <string>

#include "platform/SceneObject.h"
#include "platform/UIText.h"
#include "session/SessionAssistant.h"

namespace chipfall {

void MoveCounter::Awake() {
    label = Object().GetBehaviour<UIText>();
}

void MoveCounter::Update() {
    if (!label || !SessionAssistant::main) return;
    const int moves = SessionAssistant::main->movesCount;
    if (moves == shown_) return;
    shown_ = moves;
    label->text = std::to_string(moves);
}

}  // namespace chipfall
