// A level's start popup: its number on the ribbon, the stars of its best score with the score each
// star asks for, the goal sentence, the best score, a start button and a close button.
#include "board/FieldAssistant.h"
#include "content/GameScene.h"
#include "content/PageWidgets.h"
#include "content/PanelBuilders.h"
#include "content/UISprites.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "platform/UIButton.h"
#include "platform/UIImage.h"
#include "platform/UIText.h"
#include "screens/BestScoreCounter.h"
#include "screens/LevelCounter.h"
#include "screens/ScoreStar.h"
#include "screens/StarLevelButton.h"
#include "screens/StarThresholdCounter.h"
#include "screens/TargetDescriptionDisplay.h"
#include "screens/UIServer.h"
#include "session/SessionAssistant.h"

namespace chipfall {

namespace {
constexpr Vector2 cardSize{920, 1240};

struct StarPlace {
    StarType star;
    float x;
    float y;
    float side;
};
// The middle star larger and higher, as on a podium.
constexpr StarPlace starPlaces[] = {
    {StarType::First, -240, -300, 170}, {StarType::Second, 0, -265, 220}, {StarType::Third, 240, -300, 170}};

// A level in play stays on the board behind the popup (restart from the pause page): closing the
// popup then leaves the level as the map button does. Otherwise it only goes back to the list.
void Close() {
    const FieldAssistant* field = FieldAssistant::main;
    const SceneObject* board = field ? field->slotFolder.Get() : nullptr;
    if (board && !board->IsDestroying() && SessionAssistant::main) {
        SessionAssistant::main->Quit();
        return;
    }
    UIServer::main->ShowPage("LevelList");
}
}  // namespace

void BuildLevelSelectedPopup(SceneObject& panel, GameScene& game) {
    AddDim(panel);
    SceneObject& body = AddBody(panel);
    UIText* title = nullptr;
    SceneObject& card = AddCard(body, cardSize, "", &title);
    title->Object().AddBehaviour<LevelCounter>();

    AddButton(card, "Close", ButtonLook::Icon("pink", "close"), {{1, 1}, {120, 120}, {-36, -36}}, Close);

    for (const StarPlace& place : starPlaces) {
        UIImage& image = AddPicture(card, "Star", emptyStarSprite, {{0.5f, 1}, {place.side, place.side}, {place.x, place.y}});
        ScoreStar& star = image.Object().AddBehaviour<ScoreStar>();
        star.fullStar = starSprite;
        star.emptyStar = emptyStarSprite;
        star.starType = place.star;
        star.fromCurrentScore = false;
        UIText& score = AddLabel(card, "Threshold", "", {{0.5f, 1}, {220, 56}, {place.x, place.y - place.side / 2 - 34}},
                                 TextStyle(38, palette::softInk));
        score.Object().AddBehaviour<StarThresholdCounter>().star = place.star;
    }

    AddLabel(card, "Goal", "", {{0.5f, 1}, {780, 250}, {0, -640}},
             TextStyle(46, palette::ink).Plain().Wrapped())
        .Object()
        .AddBehaviour<TargetDescriptionDisplay>();
    AddLabel(card, "BestCaption", "BEST SCORE", {{0.5f, 1}, {600, 50}, {0, -810}}, TextStyle(34, palette::softInk));
    AddLabel(card, "Best", "", {{0.5f, 1}, {600, 80}, {0, -870}}, TextStyle(64, palette::ink))
        .Object()
        .AddBehaviour<BestScoreCounter>();

    UIButton& play = AddButton(card, "StartButton", ButtonLook::Caption("green", "Play", 80),
                               {{0.5f, 0}, {520, 170}, {0, 150}}, {});
    game.levelStart = &play.Object().AddBehaviour<StarLevelButton>();
    play.onClick = [start = Ref<StarLevelButton>(game.levelStart)] {
        if (start) start->OnClick();
    };
}

}  // namespace chipfall
