// The house network's creatives: a banner in the screen's banner band and a full-screen card,
// each promoting the game itself — its levels and its boosters — in the look of its pages. They
// take turns by the count the network gives. Both carry an "AD" mark, as adverts must.
#include <string>

#include "ads/HouseAdNetwork.h"
#include "content/Advertising.h"
#include "content/FieldLayout.h"
#include "content/PageWidgets.h"
#include "content/Sprites.h"
#include "content/UISprites.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/UIImage.h"
#include "platform/UIText.h"

namespace chipfall {

namespace {

// The service's standard banner, 320 × 50, at three canvas units a unit (a phone's banner on the
// 1080-unit-wide reference screen), filling the level screen's banner band, below the board.
constexpr Vector2 bannerSize{960, FieldLayout::banner.height};
constexpr Vector2 cardSize{900, 1280};
constexpr Color adDim{0.03f, 0.0f, 0.10f, 0.82f};

struct Pitch {
    const char* headline;
    const char* line;
    const char* button;
    const char* buttonColour;
};

// Banners and cards both alternate between the levels and the boosters.
constexpr Pitch bannerPitches[] = {
    {"New levels to play!", "Earn three stars on each one", "PLAY", "green"},
    {"Stuck on a level?", "Boosters clear the way", "BOOST", "orange"},
};
constexpr Pitch cardPitches[] = {
    {"Every star counts", "Plan your swaps, set off bombs and beat your best score on every level of the map.",
     "PLAY ON", "green"},
    {"Need a hand?", "Cut a chip away, swap two for free, drop six bombs or shake the whole board.", "GOT IT",
     "orange"},
};

const Pitch& Turn(const Pitch (&pitches)[2], int variant) {
    return pitches[static_cast<unsigned>(variant) % 2];
}

// A small plate saying what this is.
void AddAdMark(SceneObject& parent, const Place& place) {
    UIImage& plate = AddPicture(parent, "AdMark", ButtonSprite("grey"), place, {1, 1, 1, 0.9f});
    SliceInto(plate, 0.5f, place.size.y / 2);
    AddLabel(plate.Object(), "Text", "AD", {{0.5f, 0.5f}, place.size, {0, 2}}, TextStyle(place.size.y * 0.62f, palette::light));
}

// A row of the game's own chips or bombs, as the banner's and the card's picture.
void AddPieces(SceneObject& parent, const Place& row, bool bombs) {
    SceneObject& box = AddBox(parent, "Pieces", row);
    constexpr int count = 3;
    const char* colours[count] = {"Red", "Yellow", "Blue"};
    const float side = row.size.y;
    for (int i = 0; i < count; ++i) {
        const std::string colour = colours[i];
        const std::string sprite = !bombs ? ChipSprite(colour) : i == 1 ? ColorBombSprite(colour) : SimpleBombSprite(colour);
        const float x = (static_cast<float>(i) - (count - 1) / 2.0f) * side * 0.86f;
        AddPicture(box, "Piece", sprite, {{0.5f, 0.5f}, {side, side}, {x, i == 1 ? side * 0.08f : 0}});
    }
}

SceneObject& BuildBanner(SceneObject& parent, AdPosition position, int variant) {
    const bool top = position == AdPosition::Top;
    const Vector2 edge{0.5f, top ? 1.0f : 0.0f};
    const float offset = FieldLayout::banner.offset;
    SceneObject& banner = AddBox(parent, "HouseBanner", {edge, bannerSize, {0, top ? -offset : offset}, edge});
    banner.SetActive(false);
    // The banner catches its presses: nothing under it is touched through it.
    UIImage& face = banner.AddBehaviour<UIImage>();
    face.sprite = ButtonSprite("purple");
    SliceInto(face, 0.5f, bannerSize.y / 2);

    const Pitch& pitch = Turn(bannerPitches, variant);
    AddPieces(banner, {{0, 0.5f}, {84, 84}, {140, 2}}, variant % 2 == 1);
    AddLabel(banner, "Headline", pitch.headline, {{0, 0.5f}, {500, 56}, {262, 24}, {0, 0.5f}},
             TextStyle(40, palette::light).Shadowed())
        .alignment = UIText::Alignment::Left;
    AddLabel(banner, "Line", pitch.line, {{0, 0.5f}, {500, 44}, {262, -28}, {0, 0.5f}},
             TextStyle(30, palette::caption).Plain())
        .alignment = UIText::Alignment::Left;
    UIImage& pill = AddPicture(banner, "Button", ButtonSprite(pitch.buttonColour), {{1, 0.5f}, {170, 96}, {-100, 2}});
    SliceInto(pill, 0.5f, 48);
    AddLabel(pill.Object(), "Caption", pitch.button, {{0.5f, 0.5f}, {170, 96}, {0, 4}},
             TextStyle(36, palette::light).Shadowed());
    AddAdMark(banner, {{0, 1}, {64, 34}, {52, -4}});
    return banner;
}

SceneObject& BuildInterstitial(SceneObject& parent, int variant, std::function<void()> close) {
    SceneObject& screen = parent.GetScene().CreateObject("HouseInterstitial", &parent);
    RectTransform& whole = screen.AddBehaviour<RectTransform>();
    whole.Stretch();
    whole.ignoreSafeArea = true;
    // Over everything: nothing of the game can be touched until it is closed.
    screen.AddBehaviour<UIImage>().color = adDim;
    SceneObject& body = AddBody(screen);

    const Pitch& pitch = Turn(cardPitches, variant);
    const bool boosters = variant % 2 == 1;
    SceneObject& card = AddCard(body, cardSize, "CHIPFALL");
    // Warmer than the game's own cards, with an orange ribbon: an advert, not a page of the game.
    card.GetBehaviour<UIImage>()->color = {1, 0.95f, 0.86f, 1};
    if (SceneObject* ribbon = card.FindChild("Ribbon")) ribbon->GetBehaviour<UIImage>()->sprite = ButtonSprite("orange");
    AddPicture(card, "Glow", glowSprite, {{0.5f, 1}, {640, 640}, {0, -400}}, {1, 1, 1, 0.85f});
    if (boosters) {
        AddPieces(card, {{0.5f, 1}, {210, 210}, {0, -400}}, true);
    } else {
        constexpr float sides[] = {190, 250, 190};
        constexpr float xs[] = {-250, 0, 250};
        constexpr float ys[] = {-420, -380, -420};
        for (int i = 0; i < 3; ++i) AddPicture(card, "Star", starSprite, {{0.5f, 1}, {sides[i], sides[i]}, {xs[i], ys[i]}});
    }
    AddLabel(card, "Headline", pitch.headline, {{0.5f, 1}, {800, 100}, {0, -640}}, TextStyle(66, palette::ink));
    AddLabel(card, "Line", pitch.line, {{0.5f, 1}, {720, 260}, {0, -820}}, TextStyle(42, palette::softInk).Plain().Wrapped());
    AddButton(card, "Play", ButtonLook::Caption(pitch.buttonColour, pitch.button, 64), {{0.5f, 0}, {520, 160}, {0, 150}},
              close);
    AddButton(card, "Close", ButtonLook::Icon("pink", "close"), {{1, 1}, {130, 130}, {-20, 20}}, close);
    AddAdMark(card, {{0, 1}, {90, 48}, {90, -120}});
    return screen;
}

}  // namespace

HouseCreatives MakeHouseCreatives() {
    return {BuildBanner, BuildInterstitial};
}

}  // namespace chipfall
