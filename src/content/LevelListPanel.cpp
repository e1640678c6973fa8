// The level list: the game's title over a scrolling list of level discs in rows of five on a
// plate, each showing its number, or a padlock while locked. The discs are added from the level
// pack (LevelButtons.cpp), which sizes the list's content, plate and all, to its rows.
#include "content/GameScene.h"
#include "content/PageWidgets.h"
#include "content/PanelBuilders.h"
#include "content/UISprites.h"
#include "platform/RectTransform.h"
#include "platform/SceneObject.h"
#include "platform/UIImage.h"
#include "platform/UIScrollView.h"

namespace chipfall {

namespace {
constexpr float titleTop = 110;
constexpr float listTop = 400;
constexpr float listWidth = 1040;
constexpr float bottomMargin = 40;

// A box as wide as the list, from below the title to the bottom of the safe area.
SceneObject& AddColumn(SceneObject& body, const std::string& name) {
    SceneObject& object = AddBox(body, name, {{0.5f, 1}, {listWidth, 0}, {0, 0}, {0.5f, 1}});
    RectTransform& rect = RectOf(object);
    rect.anchorMin = {0.5f, 0};
    rect.anchorMax = {0.5f, 1};
    rect.SetOffsets({-listWidth / 2, bottomMargin}, {listWidth / 2, -listTop});
    return object;
}
}  // namespace

void BuildLevelListPanel(SceneObject& panel, GameScene& /*game*/) {
    SceneObject& body = AddBody(panel);
    AddLabel(body, "Title", "Chipfall", {{0.5f, 1}, {1000, 170}, {0, -titleTop}, {0.5f, 1}},
             TextStyle(140, palette::light).Shadowed());
    AddLabel(body, "Subtitle", "Choose a level", {{0.5f, 1}, {1000, 70}, {0, -titleTop - 175}, {0.5f, 1}},
             TextStyle(48, palette::caption));
    SceneObject& list = AddColumn(body, "List");
    // An empty list has nothing to scroll, and leaves the pointer to what lies behind it; the
    // level buttons switch it on.
    list.AddBehaviour<UIScrollView>().SetEnabled(false);
    SceneObject& content = AddBox(list, "Content", {{0.5f, 1}, {0, 0}, {0, 0}, {0.5f, 1}});
    RectTransform& rect = RectOf(content);
    rect.anchorMin = {0, 1};
    rect.anchorMax = {1, 1};
    // As tall as the rows (none until the level buttons come), scrolling with them.
    UIImage& plate = AddStretched(content, "Plate").AddBehaviour<UIImage>();
    plate.sprite = plateSprite;
    plate.color = {1, 1, 1, 0.75f};
    plate.raycastTarget = false;
    SliceInto(plate, 0.3f, plateCorner);
}

SceneObject* FindLevelGrid(SceneObject& levelList) {
    SceneObject* body = levelList.FindChild(bodyPart);
    SceneObject* list = body ? body->FindChild("List") : nullptr;
    return list ? list->FindChild("Content") : nullptr;
}

}  // namespace chipfall
