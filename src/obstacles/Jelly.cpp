/*
 * Shows a jelly's picture at start and takes off one layer per "JellyCrush" message, destroying
 * the object with the last one.
 */
#include "obstacles/Jelly.h"

#include "board/ContentAssistant.h"
#include "obstacles/LevelPicture.h"
#include "platform/SceneObject.h"
#include "platform/SpriteRenderer.h"

namespace chipfall {

void Jelly::Start() {
    sr = Object().GetBehaviour<SpriteRenderer>();
    ShowLevelPicture(sr.Get(), sprites, level);
}

void Jelly::OnMessage(std::string_view message) {
    if (message == "JellyCrush") JellyCrush();
}

void Jelly::JellyCrush() {
    if (ContentAssistant::main) ContentAssistant::main->GetItem("JellyCrush", Object().GetPosition());
    // A hit at level 2 leaves 1 and shows sprites[0]; the next destroys the jelly.
    if (level == 1) {
        Object().Destroy();
        return;
    }
    --level;
    ShowLevelPicture(sr.Get(), sprites, level);
}

}  // namespace chipfall
