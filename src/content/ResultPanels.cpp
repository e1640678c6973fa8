// The end of a level: its number, a headline, the stars the score earned (popping in one after
// the other on a win), the score, and buttons to the next level, to play again and to the map.
#include <memory>

#include "content/GameScene.h"
#include "content/PageWidgets.h"
#include "content/PanelBuilders.h"
#include "content/PanelClips.h"
#include "content/UISprites.h"
#include "platform/Animation.h"
#include "platform/SceneObject.h"
#include "platform/UIImage.h"
#include "platform/UIText.h"
#include "screens/LevelCounter.h"
#include "screens/ScoreCounter.h"
#include "screens/ScoreStar.h"
#include "session/SessionAssistant.h"

namespace chipfall {

namespace {
constexpr Vector2 wonCardSize{900, 1180};
// No stars on a lost level's card.
constexpr Vector2 lostCardSize{900, 840};

struct StarPlace {
    StarType star;
    float x;
    float y;
    float side;
};
constexpr StarPlace starPlaces[] = {
    {StarType::First, -250, -300, 190}, {StarType::Second, 0, -260, 250}, {StarType::Third, 250, -300, 190}};

// The glow behind the stars comes up with the first star, so a win without stars shows none.
void AddGlow(SceneObject& card, float delay) {
    UIImage& glow = AddPicture(card, "Glow", glowSprite, {{0.5f, 1}, {620, 620}, {0, -270}}, {1, 1, 1, 0.8f});
    Animation& clips = glow.Object().AddBehaviour<Animation>();
    clips.useUnscaledTime = true;
    clips.clips = {StarPopClip(delay)};
    ScoreStar& star = glow.Object().AddBehaviour<ScoreStar>();
    star.fullStar = glowSprite;
    star.emptyStar.clear();
    star.starType = StarType::First;
    star.fillClip = starPop;
}

void AddEarnedStars(SceneObject& card) {
    float delay = 0.35f;
    AddGlow(card, delay);
    for (const StarPlace& place : starPlaces) {
        const Place at{{0.5f, 1}, {place.side, place.side}, {place.x, place.y}};
        // The empty slot stays behind the star, so the place shows until its star pops in.
        AddPicture(card, "Slot", emptyStarSprite, at);
        UIImage& image = AddPicture(card, "Star", emptyStarSprite, at);
        Animation& clips = image.Object().AddBehaviour<Animation>();
        // Result pages stand the game still.
        clips.useUnscaledTime = true;
        clips.clips = {StarPopClip(delay)};
        ScoreStar& star = image.Object().AddBehaviour<ScoreStar>();
        star.fullStar = starSprite;
        star.emptyStar = emptyStarSprite;
        star.starType = place.star;
        star.fillClip = starPop;
        delay += 0.22f;
    }
}

void Quit() {
    if (SessionAssistant::main) SessionAssistant::main->Quit();
}
void Restart() {
    if (SessionAssistant::main) SessionAssistant::main->RestartLevel();
}
void Next() {
    if (SessionAssistant::main) SessionAssistant::main->PlayNextLevel();
}

enum class Ending { Won, WonLast, Lost };

void BuildResult(SceneObject& panel, Ending ending) {
    AddDim(panel);
    SceneObject& body = AddBody(panel);
    const bool won = ending != Ending::Lost;
    UIText* title = nullptr;
    SceneObject& card = AddCard(body, won ? wonCardSize : lostCardSize, "", &title);
    title->Object().AddBehaviour<LevelCounter>();

    if (won) AddEarnedStars(card);
    const char* headline = ending == Ending::Won       ? "Level complete!"
                           : ending == Ending::WonLast ? "All levels complete!"
                                                       : "Level failed";
    const float headlineY = won ? -520 : -230;
    AddLabel(card, "Headline", headline, {{0.5f, 1}, {800, 100}, {0, headlineY}},
             TextStyle(68, palette::ink));
    AddLabel(card, "ScoreCaption", "SCORE", {{0.5f, 1}, {600, 50}, {0, headlineY - 110}},
             TextStyle(36, palette::softInk));
    AddLabel(card, "Score", "", {{0.5f, 1}, {700, 120}, {0, headlineY - 190}}, TextStyle(100, palette::ink))
        .Object()
        .AddBehaviour<ScoreCounter>();

    constexpr float row = 150;
    constexpr float round = 160;
    if (ending == Ending::Won) {
        AddButton(card, "Map", ButtonLook::Icon("orange", "map"), {{0.5f, 0}, {round, round}, {-290, row}},
                  Quit);
        AddButton(card, "Retry", ButtonLook::Icon("blue", "retry"), {{0.5f, 0}, {round, round}, {-110, row}},
                  Restart);
        AddButton(card, "Next", ButtonLook::Caption("green", "Next", 70, "next"),
                  {{0.5f, 0}, {400, round}, {170, row}}, Next);
        return;
    }
    const char* again = won ? "Replay" : "Try again";
    AddButton(card, "Map", ButtonLook::Icon("orange", "map"), {{0.5f, 0}, {round, round}, {-260, row}}, Quit);
    AddButton(card, "Retry", ButtonLook::Caption(won ? "blue" : "green", again, 58, "retry"),
              {{0.5f, 0}, {500, round}, {90, row}}, Restart);
}
}  // namespace

void BuildYouWinPanel(SceneObject& panel, GameScene& /*game*/) {
    BuildResult(panel, Ending::Won);
}

void BuildLastYouWinPanel(SceneObject& panel, GameScene& /*game*/) {
    BuildResult(panel, Ending::WonLast);
}

void BuildYouLosePanel(SceneObject& panel, GameScene& /*game*/) {
    BuildResult(panel, Ending::Lost);
}

}  // namespace chipfall
