// The board's screen: a plate of readouts across the top band of the level screen — the moves or
// the time left, the level, the score with its bar of stars, and the goal with what is left of
// it — and a round pause button beside it. Each readout fits some levels only: the masks show it
// by the level's limit or goal.
#include "boosters/LimitationMask.h"
#include "content/FieldHudParts.h"
#include "content/FieldLayout.h"
#include "content/GameScene.h"
#include "content/PageWidgets.h"
#include "content/PanelBuilders.h"
#include "content/PanelClips.h"
#include "content/UISprites.h"
#include "content/art/UIArt.h"
#include "platform/Animation.h"
#include "platform/RectTransform.h"
#include "platform/SceneObject.h"
#include "platform/UIImage.h"
#include "platform/UISlider.h"
#include "platform/UIText.h"
#include "screens/LevelCounter.h"
#include "screens/MoveCounter.h"
#include "screens/ScoreBar.h"
#include "screens/ScoreBarNotch.h"
#include "screens/ScoreCounter.h"
#include "screens/ScoreStar.h"
#include "screens/Timer.h"
#include "screens/UIServer.h"

namespace chipfall {

namespace {
constexpr float barWidth = 1040;
constexpr float pauseSide = 140;
constexpr float plateWidth = barWidth - pauseSide - FieldLayout::gap;
constexpr float plateHeight = FieldLayout::hud.height;

// The columns of the plate, left to right.
constexpr float limitWidth = 240;
constexpr float goalWidth = 280;
constexpr float scoreWidth = plateWidth - limitWidth - goalWidth;

constexpr Vector2 scoreBarSize{330, 30};
constexpr float notchHeight = 44;
constexpr float barStarSide = 58;

// Moves or time, whichever the level is limited by: each under a mask of its own.
template <class Readout>
Readout& AddLimit(SceneObject& column, const char* name, Limitation limit, const char* caption) {
    SceneObject& mask = AddStretched(column, std::string(name) + "Mask");
    mask.AddBehaviour<LimitationMask>().visibleMask = {limit};
    return AddCaptioned(mask, name, caption).AddBehaviour<Readout>();
}

// A mark on the bar where a star is earned, with the star that fills once the score gets there.
void AddNotch(SceneObject& bar, StarType star) {
    SceneObject& notch = AddPicture(bar, "Notch", plateSprite,
                                    {{0, 0.5f}, {6, notchHeight}, {0, 0}, {0, 0.5f}}, Color{1, 1, 1, 0.7f})
                             .Object();
    notch.AddBehaviour<ScoreBarNotch>().star = star;
    UIImage& image = AddPicture(notch, "Star", emptyStarSprite, {{0.5f, 0.5f}, {barStarSide, barStarSide}});
    // It pops as it fills, whether or not the game stands still behind a page.
    Animation& clips = image.Object().AddBehaviour<Animation>();
    clips.useUnscaledTime = true;
    clips.clips = {StarPopClip(0)};
    ScoreStar& filling = image.Object().AddBehaviour<ScoreStar>();
    filling.fullStar = starSprite;
    filling.emptyStar = emptyStarSprite;
    filling.starType = star;
    filling.fillClip = starPop;
}

// The level's number over the score, and the bar that fills towards the third star under it.
void AddScoreColumn(SceneObject& column) {
    AddCaption(column, "Level", "").Object().AddBehaviour<LevelCounter>();
    AddLabel(column, "Score", "", {{0.5f, 0.5f}, {scoreWidth, 84}, {0, 12}},
             TextStyle(70, palette::light).Shadowed())
        .Object()
        .AddBehaviour<ScoreCounter>();

    UIImage& groove = AddPicture(column, "ScoreBar", plateSprite,
                                 {{0.5f, 0}, scoreBarSize, {0, 40}, {0.5f, 0}}, Color{0, 0, 0, 0.45f});
    SliceInto(groove, 0.3f, scoreBarSize.y / 2);
    SceneObject& bar = groove.Object();
    UIImage& fill = AddPicture(bar, "Fill", ButtonSprite("orange"), {});
    RectOf(fill.Object()).Stretch();
    SliceInto(fill, buttonSliceBorder, scoreBarSize.y / 2);
    UISlider& slider = bar.AddBehaviour<UISlider>();
    slider.stretchFill = true;
    bar.AddBehaviour<ScoreBar>();
    for (const StarType star : {StarType::First, StarType::Second, StarType::Third}) AddNotch(bar, star);
}
}  // namespace

void BuildFieldHud(SceneObject& panel, GameScene& /*game*/) {
    SceneObject& body = AddBody(panel);
    SceneObject& hud =
        AddBox(body, "Bar", {{0.5f, 1}, {barWidth, plateHeight}, {0, -FieldLayout::hud.offset}, {0.5f, 1}});
    UIImage& plate =
        AddPicture(hud, "Plate", plateSprite, {{0, 0.5f}, {plateWidth, plateHeight}, {0, 0}, {0, 0.5f}});
    SliceInto(plate, 0.3f, plateCorner);
    // Presses on the readouts are the UI's, not a swap on the board under them.
    plate.raycastTarget = true;
    SceneObject& readouts = plate.Object();

    SceneObject& limit = AddBox(readouts, "Limit", {{0, 0.5f}, {limitWidth, plateHeight}, {0, 0}, {0, 0.5f}});
    AddLimit<MoveCounter>(limit, "Moves", Limitation::Moves, "MOVES");
    AddLimit<Timer>(limit, "Time", Limitation::Time, "TIME");
    AddScoreColumn(
        AddBox(readouts, "ScoreColumn", {{0, 0.5f}, {scoreWidth, plateHeight}, {limitWidth, 0}, {0, 0.5f}}));
    AddGoalColumn(AddBox(readouts, "Goal", {{1, 0.5f}, {goalWidth, plateHeight}, {0, 0}, {1, 0.5f}}));

    AddButton(hud, "Pause", ButtonLook::Icon("purple", "pause"),
              {{1, 0.5f}, {pauseSide, pauseSide}, {0, 0}, {1, 0.5f}},
              [] { UIServer::main->ShowPage("Pause"); });
}

}  // namespace chipfall
