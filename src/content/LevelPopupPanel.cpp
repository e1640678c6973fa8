// A level's start popup: its number on the ribbon, the stars of its best score with the score each
// star asks for, the goal sentence (with the chips to collect on a colour level), the best score,
// a start button and a close button.
#include "board/FieldAssistant.h"
#include "content/GameScene.h"
#include "content/PageWidgets.h"
#include "content/PanelBuilders.h"
#include "content/UISprites.h"
#include "platform/Behaviour.h"
#include "platform/RectTransform.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "platform/UIButton.h"
#include "platform/UIGridLayout.h"
#include "platform/UIImage.h"
#include "platform/UIText.h"
#include "screens/BestScoreCounter.h"
#include "screens/ColorGoalPreview.h"
#include "screens/LevelCounter.h"
#include "screens/ScoreStar.h"
#include "screens/StarLevelButton.h"
#include "screens/StarThresholdCounter.h"
#include "screens/TargetDescriptionDisplay.h"
#include "screens/UIServer.h"
#include "session/SessionAssistant.h"

namespace chipfall {

namespace {
// The card without colour goals; a colour level's rows of chips to collect make it taller.
constexpr Vector2 cardSize{920, 1240};
constexpr Vector2 colourItem{150, 90};
constexpr float colourChipSide = 76;
constexpr int colourColumns = 3;
// From the card's top edge to the first row, just under the goal sentence.
constexpr float colourTop = 782;
// Between the last row and the best score under it.
constexpr float colourGap = 12;

struct StarPlace {
    StarType star;
    float x;
    float y;
    float side;
};
// The middle star larger and higher, as on a podium.
constexpr StarPlace starPlaces[] = {
    {StarType::First, -240, -300, 170}, {StarType::Second, 0, -265, 220}, {StarType::Third, 240, -300, 170}};

// Gives the colour rows the room they take each time the popup opens, after its ColorGoalPreview
// has chosen the items: the rows' box grows by one item height per row, and the card by that
// and a gap, so the best score and the start button (anchored to the card's bottom) move down
// under them, and a level without colour goals keeps the short card with no gap in it.
class ColourGoalRoom : public BehaviourOf<ColourGoalRoom> {
public:
    Ref<RectTransform> card;

protected:
    void OnEnable() override {
        size_t shown = 0;
        for (size_t i = 0; i < Object().GetChildCount(); ++i) shown += Object().GetChild(i).IsActiveSelf();
        const auto rows = static_cast<float>((shown + colourColumns - 1) / colourColumns);
        if (RectTransform* own = Object().GetBehaviour<RectTransform>())
            own->sizeDelta.y = rows * colourItem.y;
        if (card) card->sizeDelta.y = cardSize.y + (rows > 0 ? rows * colourItem.y + colourGap : 0);
    }
};

// How many chips of each colour slot a colour level asks for, in rows of three under the sentence.
void AddColourGoal(SceneObject& card) {
    SceneObject& row =
        AddBox(card, "Colours", {{0.5f, 1}, {colourColumns * colourItem.x, 0}, {0, -colourTop}, {0.5f, 1}});
    UIGridLayout& grid = row.AddBehaviour<UIGridLayout>();
    grid.cell = colourItem;
    grid.columns = colourColumns;
    ColorGoalPreview& preview = row.AddBehaviour<ColorGoalPreview>();
    for (size_t slot = 0; slot < ColorGoalPreview::slots; ++slot) {
        SceneObject& item = AddBox(row, "Slot" + std::to_string(slot), {{0.5f, 0.5f}, colourItem});
        AddPicture(item, "Chip", anyChipGoalSprite,
                   {{0, 0.5f}, {colourChipSide, colourChipSide}, {4, 0}, {0, 0.5f}});
        UIText& count = AddLabel(item, "Count", "",
                                 {{1, 0.5f}, {colourItem.x - colourChipSide - 8, 70}, {0, 0}, {1, 0.5f}},
                                 TextStyle(52, palette::ink));
        count.alignment = UIText::Alignment::Left;
        preview.items[slot] = &item;
        preview.counters[slot] = &count;
    }
    // Added after the preview, so that it sees the items the preview has just shown.
    row.AddBehaviour<ColourGoalRoom>().card = &RectOf(card);
}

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
        UIImage& image = AddPicture(card, "Star", emptyStarSprite,
                                    {{0.5f, 1}, {place.side, place.side}, {place.x, place.y}});
        ScoreStar& star = image.Object().AddBehaviour<ScoreStar>();
        star.fullStar = starSprite;
        star.emptyStar = emptyStarSprite;
        star.starType = place.star;
        star.fromCurrentScore = false;
        UIText& score =
            AddLabel(card, "Threshold", "", {{0.5f, 1}, {220, 56}, {place.x, place.y - place.side / 2 - 34}},
                     TextStyle(38, palette::softInk));
        score.Object().AddBehaviour<StarThresholdCounter>().star = place.star;
    }

    AddLabel(card, "Goal", "", {{0.5f, 1}, {780, 250}, {0, -640}},
             TextStyle(46, palette::ink).Plain().Wrapped())
        .Object()
        .AddBehaviour<TargetDescriptionDisplay>();
    AddColourGoal(card);
    AddLabel(card, "BestCaption", "BEST SCORE", {{0.5f, 0}, {600, 50}, {0, 415}},
             TextStyle(34, palette::softInk));
    AddLabel(card, "Best", "", {{0.5f, 0}, {600, 80}, {0, 355}}, TextStyle(64, palette::ink))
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
