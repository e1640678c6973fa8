// The pause page: the game stands still behind it (it carries no pause marker) until the player
// resumes, restarts the level from its popup, or leaves for the map. The music can be switched
// off and on from its corner.
#include "content/GameScene.h"
#include "content/MuteToggle.h"
#include "content/PageWidgets.h"
#include "content/PanelBuilders.h"
#include "platform/SceneObject.h"
#include "screens/UIServer.h"
#include "session/SessionAssistant.h"

namespace chipfall {

void BuildPausePanel(SceneObject& panel, GameScene& /*game*/) {
    AddDim(panel);
    SceneObject& body = AddBody(panel);
    SceneObject& card = AddCard(body, {820, 860}, "Paused");
    constexpr Vector2 size{560, 160};
    AddButton(card, "Resume", ButtonLook::Caption("green", "Resume", 60, "play"), {{0.5f, 1}, size, {0, -250}},
              [] { UIServer::main->ShowPage("Field"); });
    AddButton(card, "Restart", ButtonLook::Caption("blue", "Restart", 60, "retry"), {{0.5f, 1}, size, {0, -460}},
              [] {
                  if (SessionAssistant::main) SessionAssistant::main->RestartLevel();
              });
    AddMuteButton(card, "Mute", {{1, 1}, {120, 120}, {-80, -90}});
    AddButton(card, "Map", ButtonLook::Caption("orange", "Map", 60, "map"), {{0.5f, 1}, size, {0, -670}}, [] {
        if (SessionAssistant::main) SessionAssistant::main->Quit();
    });
}

}  // namespace chipfall
