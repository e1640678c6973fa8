// MuteIcon: the picture on the mute button, showing whether the music is on. The sound bank
// updates it when it is created; the button's press calls UpdateIcon after MuteButton, and it
// looks again each time it is shown, since another page's button may have toggled the music.
// It shows on a sprite in the world or on an image of a page, whichever its object has.
#pragma once

#include <string>

#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace chipfall {

class SpriteRenderer;
class UIImage;

class MuteIcon : public BehaviourOf<MuteIcon> {
public:
    MuteIcon() = default;
    // A copy finds the image on its own object, not its source's.
    MuteIcon(const MuteIcon& other) : BehaviourOf(other), on(other.on), off(other.off) {}

    // The image display on this object, looked up when first needed: a sprite, or else a page's
    // image.
    Ref<SpriteRenderer> image;
    Ref<UIImage> uiImage;
    std::string on;   // sprite shown while the music plays
    std::string off;  // sprite shown while muted

    // Shows `off` while the sound bank is muted, else `on`; without a sound bank or an image,
    // nothing changes.
    void UpdateIcon();

protected:
    void OnEnable() override { UpdateIcon(); }
};

}  // namespace chipfall
