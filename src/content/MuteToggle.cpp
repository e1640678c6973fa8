/*
 * Builds a mute button as one object carrying its picture, a MuteIcon and a UIButton, and wires
 * the press to the sound bank and then to the icon.
 */
#include "content/MuteToggle.h"

#include "audio/AudioAssistant.h"
#include "audio/MuteIcon.h"
#include "content/UISprites.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "platform/UIButton.h"
#include "platform/UIImage.h"

namespace chipfall {

UIButton& AddMuteButton(SceneObject& parent, const std::string& name, const Place& place) {
    SceneObject& object = AddBox(parent, name, place);
    object.AddBehaviour<UIImage>().sprite = muteOnSprite;
    MuteIcon& icon = object.AddBehaviour<MuteIcon>();
    icon.on = muteOnSprite;
    icon.off = muteOffSprite;
    UIButton& button = object.AddBehaviour<UIButton>();
    // The press toggles the music, then the icon shows the new state.
    button.onClick = [icon = Ref<MuteIcon>(icon)] {
        // Both pointers are tested at press time, long after the page was built. Without a sound
        // bank the press does nothing and the icon stays as it is.
        if (!AudioAssistant::main) return;
        AudioAssistant::main->MuteButton();
        if (icon) icon->UpdateIcon();
    };
    return button;
}

}  // namespace chipfall
