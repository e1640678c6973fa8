#include "content/LevelButtons.h"

#include <stdexcept>

#include "content/GameScene.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "screens/LevelButton.h"
#include "screens/UIServer.h"

namespace chipfall {

void AddLevelButtons(GameScene& game, const std::vector<LevelProfile>& levels) {
    SceneObject* map = game.ui ? game.ui->Object().FindChild("LevelList") : nullptr;
    if (!map) throw std::logic_error("AddLevelButtons: the game scene has no \"LevelList\" panel");
    Scene& scene = map->GetScene();
    // Built live and only then moved under the hidden map: each button registers its level as it is
    // created, and next level and restart look levels up before the map has ever been shown.
    SceneObject& holder = scene.CreateObject("Levels");
    scene.CreateObject("Start", &holder);
    for (const LevelProfile& level : levels) {
        SceneObject& button = scene.CreateObject("Level", &holder);
        button.SetActive(false);
        button.AddBehaviour<LevelButton>().profile = level;
        button.SetActive(true);
    }
    holder.SetParent(map);
}

}  // namespace chipfall
