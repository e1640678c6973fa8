/*
 * Polls the session each frame and leaves the rewriting to NumberText; without a session the label
 * keeps its last text.
 */
#include "screens/MoveCounter.h"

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
    shown_.Show(*label, moves);
}

}  // namespace chipfall
