/*
 * Derives one flag from the session and writes it as both input state and tint, so the two cannot
 * disagree.
 */
#include "screens/WhilePlaying.h"

#include "platform/RectTransform.h"
#include "platform/SceneObject.h"
#include "session/SessionAssistant.h"

namespace chipfall {

void WhilePlaying::Follow() {
    RectTransform* rect = Object().GetBehaviour<RectTransform>();
    if (!rect) return;
    const SessionAssistant* session = SessionAssistant::main;
    // With no session the flag is false, so the controls stay faded.
    const bool playing =
        session && session->isPlaying && !session->targetRoutineIsOver && !session->limitationRoutineIsOver;
    rect->interactable = playing;
    rect->color = playing ? Color::White() : idleTint;
}

}  // namespace chipfall
