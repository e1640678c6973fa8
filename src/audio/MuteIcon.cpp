#include "audio/MuteIcon.h"

#include "audio/AudioAssistant.h"
#include "platform/SceneObject.h"
#include "platform/SpriteRenderer.h"

namespace chipfall {

void MuteIcon::UpdateIcon() {
    if (!AudioAssistant::main) return;
    if (!image) image = Object().GetBehaviour<SpriteRenderer>();
    if (!image) return;
    image->sprite = AudioAssistant::main->mute ? off : on;
}

}  // namespace chipfall
