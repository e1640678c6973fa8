/*
 * Makes a level the current one and presses the start button for it.
 */
#include "content/LevelStart.h"

#include "board/LevelProfile.h"
#include "content/GameScene.h"
#include "screens/CPanel.h"
#include "screens/StarLevelButton.h"

namespace chipfall {

bool StartLevel(GameScene& game, LevelProfile& level) {
    if (CPanel::uiAnimation > 0) return false;
    // Set after the animation check, so a refused start leaves the current profile unchanged.
    LevelProfile::main = &level;
    game.levelStart->OnClick();
    return true;
}

}  // namespace chipfall
