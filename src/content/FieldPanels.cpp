// The board's screen: a plate of readouts over the top of the safe area — the score, the level
// and the moves or the time left — and a round pause button beside it.
#include "boosters/LimitationMask.h"
#include "content/FieldLayout.h"
#include "content/GameScene.h"
#include "content/PageWidgets.h"
#include "content/PanelBuilders.h"
#include "content/UISprites.h"
#include "platform/SceneObject.h"
#include "platform/UIImage.h"
#include "platform/UIText.h"
#include "screens/LevelCounter.h"
#include "screens/MoveCounter.h"
#include "screens/ScoreCounter.h"
#include "screens/Timer.h"
#include "screens/UIServer.h"

namespace chipfall {

namespace {
constexpr float margin = FieldLayout::gap;
constexpr float barHeight = 170;
constexpr float barWidth = 1040;
constexpr float pauseSide = 150;

// One readout of the plate: a caption over a value, in a column of the plate.
template <class Readout>
Readout& AddColumn(SceneObject& plate, const std::string& name, const char* caption, float centre, float width) {
    SceneObject& column = AddBox(plate, name, {{0, 0.5f}, {width, barHeight}, {centre, 0}});
    AddLabel(column, "Caption", caption, {{0.5f, 1}, {width, 50}, {0, -28}, {0.5f, 1}},
             TextStyle(32, palette::caption));
    UIText& value = AddLabel(column, "Value", "", {{0.5f, 0}, {width, 90}, {0, 18}, {0.5f, 0}},
                             TextStyle(66, palette::light).Shadowed());
    return value.Object().AddBehaviour<Readout>();
}
}  // namespace

void BuildFieldHud(SceneObject& panel, GameScene& /*game*/) {
    SceneObject& body = AddBody(panel);
    const float plateWidth = barWidth - pauseSide - margin;
    SceneObject& bar = AddBox(body, "Bar", {{0.5f, 1}, {barWidth, barHeight}, {0, -FieldLayout::hud.offset}, {0.5f, 1}});
    UIImage& plate = AddPicture(bar, "Plate", plateSprite, {{0, 0.5f}, {plateWidth, barHeight}, {0, 0}, {0, 0.5f}});
    SliceInto(plate, 0.3f, plateCorner);
    // Presses on the readouts are the UI's, not a swap on the board under them.
    plate.raycastTarget = true;

    const float column = plateWidth / 3;
    SceneObject& readouts = plate.Object();
    AddColumn<ScoreCounter>(readouts, "Score", "SCORE", column * 0.5f, column);
    AddColumn<LevelCounter>(readouts, "Level", "LEVEL", column * 1.5f, column).prefix.clear();
    // Moves or time, whichever the level is limited by: each column under a mask of its own.
    SceneObject& moves = AddStretched(readouts, "MovesMask");
    moves.AddBehaviour<LimitationMask>().visibleMask = {Limitation::Moves};
    AddColumn<MoveCounter>(moves, "Moves", "MOVES", column * 2.5f, column);
    SceneObject& time = AddStretched(readouts, "TimeMask");
    time.AddBehaviour<LimitationMask>().visibleMask = {Limitation::Time};
    AddColumn<Timer>(time, "Time", "TIME", column * 2.5f, column);

    AddButton(bar, "Pause", ButtonLook::Icon("purple", "pause"),
              {{1, 0.5f}, {pauseSide, pauseSide}, {0, 0}, {1, 0.5f}},
              [] { UIServer::main->ShowPage("Pause"); });
}

}  // namespace chipfall
