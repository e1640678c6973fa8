#include "content/LevelStart.h"

#include "board/FieldAssistant.h"
#include "board/LevelProfile.h"
#include "content/GameScene.h"
#include "obstacles/Weed.h"
#include "platform/Camera.h"
#include "platform/SceneObject.h"
#include "screens/FieldZoom.h"
#include "session/SessionAssistant.h"

namespace chipfall {

void StartLevel(GameScene& game, LevelProfile& level) {
    LevelProfile::main = &level;
    game.field->CreateField();
    SessionAssistant& session = *game.session;
    session.StartRoutine(session.FindingSolutionsRoutine());
    session.StartRoutine(Weed::IllnessRoutine());
}

void FitCameraToBoard(Camera& camera, Vector2 screenSize) {
    const int width = FieldAssistant::width();
    const int height = FieldAssistant::height();
    if (width < 1 || height < 1 || !(screenSize.x > 0) || !(screenSize.y > 0)) return;
    camera.orthographicSize = FieldZoom(width, height, screenSize.x, screenSize.y);
    SceneObject& eye = camera.Object();
    eye.SetPosition({0, 0, eye.GetPosition().z});
}

}  // namespace chipfall
