// The level list: the game's title over a list of level discs in rows of five, each showing its
// number, or a padlock while locked. The discs are added from the level pack (LevelButtons.cpp).
#include "content/GameScene.h"
#include "content/PageWidgets.h"
#include "content/PanelBuilders.h"
#include "platform/RectTransform.h"
#include "platform/SceneObject.h"

namespace chipfall {

namespace {
constexpr float titleTop = 120;
constexpr float listTop = 420;
constexpr float listWidth = 1000;
}  // namespace

void BuildLevelListPanel(SceneObject& panel, GameScene& /*game*/) {
    SceneObject& body = AddBody(panel);
    AddLabel(body, "Title", "Chipfall", {{0.5f, 1}, {1000, 170}, {0, -titleTop}, {0.5f, 1}},
             TextStyle(132, palette::light).Shadowed());
    AddLabel(body, "Subtitle", "Choose a level", {{0.5f, 1}, {1000, 70}, {0, -titleTop - 180}, {0.5f, 1}},
             TextStyle(46, palette::caption));
    SceneObject& list = AddBox(body, "List", {{0.5f, 1}, {listWidth, 0}, {0, -listTop}, {0.5f, 1}});
    // As tall as the safe area leaves below the title.
    RectTransform& rect = RectOf(list);
    rect.anchorMin = {0.5f, 0};
    rect.anchorMax = {0.5f, 1};
    rect.SetOffsets({-listWidth / 2, 60}, {listWidth / 2, -listTop});
}

SceneObject* FindLevelGrid(SceneObject& levelList) {
    SceneObject* body = levelList.FindChild(bodyPart);
    return body ? body->FindChild("List") : nullptr;
}

}  // namespace chipfall
