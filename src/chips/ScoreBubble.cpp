/*
 * Bubbling stores the score and colour index on the fresh copy, and Start later turns them into
 * the label's text and colour, so both must be set before Start runs. Update then polls the
 * animation to end the bubble.
 */
#include "chips/ScoreBubble.h"

#include <string>

#include "board/ContentAssistant.h"
#include "chips/BoardRoot.h"
#include "platform/Animation.h"
#include "platform/SceneObject.h"
#include "platform/TextLabel.h"

namespace chipfall {

ScoreBubble& ScoreBubble::Bubbling(int score, SceneObject& trans, int id) {
    ScoreBubble& bubble = ContentAssistant::main->GetItem<ScoreBubble>("ScoreBubble", trans.GetPosition());
    bubble.score = score;
    bubble.colorID = id;
    return bubble;
}

void ScoreBubble::Awake() {
    animationc = Object().GetBehaviour<Animation>();
    // A copied bubble still names the template's label; it must show its own.
    SceneObject& self = Object();
    if (!text || (&text->Object() != &self && !text->Object().IsChildOf(self)))
        text = self.GetBehaviourInChildren<TextLabel>(true);
}

void ScoreBubble::Start() {
    if (text) {
        text->text = std::to_string(score);
        // An index outside 0 to 5 keeps the label's own colour.
        if (colorID >= 0 && colorID < static_cast<int>(colors.size()))
            text->color = colors[static_cast<size_t>(colorID)];
    }
    PlaceUnderBoard(Object());
}

void ScoreBubble::Update() {
    // A bubble without an animation goes at its first update.
    if (!animationc || !animationc->IsPlaying()) Object().Destroy();
}

}  // namespace chipfall
