// The level map's page: a meadow over the whole screen, the scrolling map the level buttons go
// into (LevelButtons.cpp, which lays out the road and sizes the map to it), and over it the
// game's title and the mute button.
#include "content/GameScene.h"
#include "content/MuteToggle.h"
#include "content/PageWidgets.h"
#include "content/PanelBuilders.h"
#include "content/UISprites.h"
#include "content/art/UIArt.h"
#include "platform/RectTransform.h"
#include "platform/SceneObject.h"
#include "platform/UIImage.h"
#include "platform/UIScrollView.h"
#include "platform/UIText.h"
#include "screens/MapStarCounter.h"

namespace chipfall {

namespace {
constexpr float titleTop = 40;
constexpr Vector2 titleSize{580, 170};
constexpr float muteSide = 130;
constexpr Vector2 starPlateSize{200, 84};
// The meadow reaches beyond the safe area, under a phone's notch and rounded corners.
constexpr float bleed = 400;
}  // namespace

void BuildLevelListPanel(SceneObject& panel, GameScene& /*game*/) {
    SceneObject& body = AddBody(panel);
    UIImage& meadow = AddStretched(body, "Meadow", -bleed, -bleed, -bleed, -bleed).AddBehaviour<UIImage>();
    meadow.sprite = mapBackgroundSprite;
    meadow.raycastTarget = false;

    SceneObject& list = AddStretched(body, "List");
    // An empty map has nothing to scroll, and leaves the pointer to what lies behind it; the
    // level buttons switch it on.
    UIScrollView& scroll = list.AddBehaviour<UIScrollView>();
    scroll.SetEnabled(false);
    // Resting on its bottom edge, where level 1 is; the level buttons give it its height.
    SceneObject& content = AddBox(list, "Content", {{0.5f, 0}, {0, 0}, {0, 0}, {0.5f, 0}});
    RectTransform& rect = RectOf(content);
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 0};

    SceneObject& title = AddBox(body, "Title", {{0.5f, 1}, titleSize, {0, -titleTop}, {0.5f, 1}});
    UIImage& band = title.AddBehaviour<UIImage>();
    band.sprite = ButtonSprite("purple");
    SliceInto(band, buttonSliceBorder, titleSize.y / 2);
    AddLabel(title, "Text", "Chipfall", {{0.5f, 0.5f}, titleSize, {0, 8}},
             TextStyle(92, palette::light).Shadowed());
    // The stars earned so far, on a plate at the left of the title.
    const float besideTitle = -titleTop - (titleSize.y - starPlateSize.y) / 2;
    SceneObject& plate = AddBox(body, "Stars", {{0, 1}, starPlateSize, {30, besideTitle}, {0, 1}});
    UIImage& plateImage = plate.AddBehaviour<UIImage>();
    plateImage.sprite = plateSprite;
    plateImage.raycastTarget = false;
    SliceInto(plateImage, cardSliceBorder, starPlateSize.y / 2);
    AddPicture(plate, "Star", starSprite, {{0, 0.5f}, {64, 64}, {44, 2}});
    AddLabel(plate, "Count", "", {{1, 0.5f}, {124, 70}, {-14, 2}, {1, 0.5f}}, TextStyle(38, palette::light))
        .Object()
        .AddBehaviour<MapStarCounter>();
    AddMuteButton(body, "Mute",
                  {{1, 1}, {muteSide, muteSide}, {-30, -titleTop - (titleSize.y - muteSide) / 2}, {1, 1}});
}

SceneObject* FindLevelGrid(SceneObject& levelList) {
    SceneObject* body = levelList.FindChild(bodyPart);
    SceneObject* list = body ? body->FindChild("List") : nullptr;
    return list ? list->FindChild("Content") : nullptr;
}

}  // namespace chipfall
