// Starting a level in the game scene and framing it, shared by the window, the screenshot and the
// headless run until the level's own start button and field camera take these jobs over.
#pragma once

#include "platform/Vector2.h"

namespace chipfall {

class Camera;
class LevelProfile;
struct GameScene;

// As the level's start button will: `level` becomes the current profile, the board is built, and
// the session's resolution loop and the weeds' routine start. `level` must outlive the board.
void StartLevel(GameScene& game, LevelProfile& level);

// Centres the camera on the board and zooms it so the whole board fits the screen; with no board
// it leaves the camera as it is.
void FitCameraToBoard(Camera& camera, Vector2 screenSize);

}  // namespace chipfall
