// The mute button of the pages: a round speaker that switches the music off and on through the
// sound bank (which stores the choice) and shows the state with its MuteIcon. The level map and
// the pause page carry one each.
#pragma once

#include <string>

#include "content/PageWidgets.h"

namespace chipfall {

class UIButton;

UIButton& AddMuteButton(SceneObject& parent, const std::string& name, const Place& place);

}  // namespace chipfall
