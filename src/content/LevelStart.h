// Starting a level in the game scene as its start button does, for the window, the screenshot and
// the headless run, which open straight into a level.
#pragma once

namespace chipfall {

class LevelProfile;
struct GameScene;

// `level` becomes the current profile and the level popup's start button is pressed: the board is
// built, the session starts, the camera glides to the board and the page "Field" shows. `level`
// must outlive the board. Tells whether it started (a playing panel clip refuses the press).
bool StartLevel(GameScene& game, LevelProfile& level);

}  // namespace chipfall
