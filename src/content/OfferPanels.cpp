// The offers when the limit runs out: five more moves or fifteen more seconds for one item, with
// the count of items owned on the button (greyed when there is none), or carry on without.
#include "content/GameScene.h"
#include "content/PageWidgets.h"
#include "content/PanelBuilders.h"
#include "content/UISprites.h"
#include "platform/SceneObject.h"
#include "platform/UIButton.h"
#include "platform/UIImage.h"
#include "platform/UIText.h"
#include "screens/ItemCountDisplay.h"
#include "session/SessionAssistant.h"

namespace chipfall {

namespace {
// Shared by both offers. The children hang from the card's top or bottom edge, so a change of
// height widens or narrows the gap between the question and the buttons.
constexpr Vector2 cardSize{900, 980};

// What differs between the two offers. The builders below fill it by position, so the order of the
// members matters: five of them are strings, and a swap among those would still compile.
struct Offer {
    const char* title;
    const char* question;
    const char* caption;
    // Drawn twice, large on the card and small on the button that takes the offer.
    const char* icon;
    // Separate from the icon name, as the two can differ: the moves offer shows "moves" but counts
    // the item "move".
    const char* itemId;
    void (SessionAssistant::*take)();
};

void BuildOffer(SceneObject& panel, const Offer& offer) {
    AddDim(panel);
    SceneObject& body = AddBody(panel);
    SceneObject& card = AddCard(body, cardSize, offer.title);
    AddPicture(card, "Icon", IconSprite(offer.icon), {{0.5f, 1}, {150, 150}, {0, -250}}, palette::ink);
    AddLabel(card, "Question", offer.question, {{0.5f, 1}, {760, 170}, {0, -430}},
             TextStyle(48, palette::ink).Plain().Wrapped());

    // Copied out because the callers pass a temporary Offer that is gone once the panel is built,
    // while the press comes later.
    const auto take = offer.take;
    UIButton& extra = AddButton(card, "Extra", ButtonLook::Caption("green", offer.caption, 58, offer.icon),
                                {{0.5f, 0}, {640, 180}, {0, 330}}, [take] {
                                    // The inner parentheses are required: a call binds tighter
                                    // than ->*.
                                    if (SessionAssistant::main) (SessionAssistant::main->*take)();
                                });
    SceneObject& badge = AddPicture(extra.Object(), "Badge", badgeSprite, {{1, 1}, {104, 104}, {-14, -10}}).Object();
    UIText& count = AddLabel(badge, "Count", "", {{0.5f, 0.5f}, {104, 104}, {0, 2}},
                             TextStyle(46, palette::light).Shadowed());
    // The display sits on the button but writes to the badge's label, which is created empty, and
    // it gets the button as well so that it can reflect the count there.
    ItemCountDisplay& items = extra.Object().AddBehaviour<ItemCountDisplay>();
    items.itemId = offer.itemId;
    items.label = &count;
    items.button = &extra;

    AddButton(card, "NoThanks", ButtonLook::Caption("grey", "No, thanks", 52),
              {{0.5f, 0}, {480, 140}, {0, 130}}, [] {
                  if (SessionAssistant::main) SessionAssistant::main->Continue();
              });
}
}  // namespace

void BuildNoMoreMovesPanel(SceneObject& panel, GameScene& /*game*/) {
    BuildOffer(panel, {"Out of moves!", "Take 5 more moves and finish the level?", "+5 moves", "moves", "move",
                       &SessionAssistant::AddExtraMoves});
}

void BuildNoMoreTimePanel(SceneObject& panel, GameScene& /*game*/) {
    BuildOffer(panel, {"Out of time!", "Take 15 more seconds and finish the level?", "+15 seconds", "time", "time",
                       &SessionAssistant::AddExtraTime});
}

}  // namespace chipfall
