// MuteIcon: the picture on the mute button, showing whether the music is on. The sound bank
// updates it when it is created; the button's press calls UpdateIcon after MuteButton.
#pragma once

#include <string>

#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace chipfall {

class SpriteRenderer;

class MuteIcon : public BehaviourOf<MuteIcon> {
public:
    MuteIcon() = default;
    // A copy finds the image on its own object, not its source's.
    MuteIcon(const MuteIcon& other) : BehaviourOf(other), on(other.on), off(other.off) {}

    // The image display on this object, looked up when first needed.
    Ref<SpriteRenderer> image;
    std::string on;   // sprite shown while the music plays
    std::string off;  // sprite shown while muted

    // Shows `off` while the sound bank is muted, else `on`; without a sound bank or an image,
    // nothing changes.
    void UpdateIcon();
};

}  // namespace chipfall
