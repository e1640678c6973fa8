/*
 * Picks the sprite name from the sound bank's mute flag and writes it to the object's display.
 */
#include "audio/MuteIcon.h"

#include "audio/AudioAssistant.h"
#include "platform/SceneObject.h"
#include "platform/SpriteRenderer.h"
#include "platform/UIImage.h"

namespace chipfall {

void MuteIcon::UpdateIcon() {
    if (!AudioAssistant::main) return;
    // Repeated on each call until a display is found; a SpriteRenderer wins over a UIImage.
    if (!image && !uiImage) {
        image = Object().GetBehaviour<SpriteRenderer>();
        if (!image) uiImage = Object().GetBehaviour<UIImage>();
    }
    const std::string& shown = AudioAssistant::main->mute ? off : on;
    if (image) {
        image->sprite = shown;
    } else if (uiImage) {
        uiImage->sprite = shown;
    }
}

}  // namespace chipfall
