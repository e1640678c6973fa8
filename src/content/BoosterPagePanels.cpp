// The booster pages: while a booster waits for the player, a plate in the booster bar's band says
// what to do, beside the booster's picture and a button that closes the page unused. The panel
// carries the booster's behaviour, which starts when the page shows it.
#include "boosters/BoosterCut.h"
#include "boosters/BoosterFinger.h"
#include "boosters/BoosterSupport.h"
#include "boosters/BoosterSwitch.h"
#include "content/BoosterPages.h"
#include "content/FieldLayout.h"
#include "content/PageWidgets.h"
#include "content/PanelBuilders.h"
#include "content/UISprites.h"
#include "platform/SceneObject.h"
#include "platform/UIImage.h"
#include "platform/UIText.h"
#include "screens/UIServer.h"

namespace chipfall {

namespace {
constexpr float plateWidth = 1040;
constexpr float pictureSide = 120;
constexpr float cancelSide = 130;

// The page names and the object names "Bar" and "Cancel" below form the paths EscapeKey looks up,
// such as "BoosterCut/Body/Bar/Cancel", so a rename here has to be made there too.
const std::vector<BoosterSetup> setups = {
    {booster_items::cut, "Cut", "BoosterCut", "Tap a chip to remove it"},
    {booster_items::finger, "Finger", "BoosterFinger", "Tap a chip to turn it into a bomb"},
    {booster_items::switchSwap, "Switch", "BoosterSwitch", "Swap any two chips: no match needed"},
    {booster_items::freeBombs, "FreeBombs", nullptr, nullptr},
    {booster_items::shake, "Shake", nullptr, nullptr},
};

// The id must be one of the table's page boosters: the lookup is dereferenced unchecked, and the
// message boosters have no hint to put on the label.
void BuildBoosterPage(SceneObject& panel, std::string_view itemId) {
    const BoosterSetup& booster = *FindBoosterSetup(itemId);
    SceneObject& body = AddBody(panel);
    const ScreenBand band = FieldLayout::boosterBar;
    // Anchored to the bottom edge, so the band's offset is the bar's height above it: the bar
    // covers 150 to 320, just over the advert banner.
    SceneObject& bar = AddBox(body, "Bar", {{0.5f, 0}, {plateWidth, band.height}, {0, band.offset}, {0.5f, 0}});
    UIImage& plate = AddPicture(bar, "Plate", plateSprite, {{0.5f, 0.5f}, {plateWidth, band.height}, {}});
    SliceInto(plate, 0.3f, plateCorner);
    // A tap on the plate stays with the UI and does not pick a chip under it.
    plate.raycastTarget = true;
    AddPicture(bar, "Picture", BoosterSprite(booster.itemId), {{0, 0.5f}, {pictureSide, pictureSide}, {100, 0}});
    // The label is 620 wide: 420 of the plate's 1040 is left for the picture and the button, and
    // longer hints wrap.
    UIText& hint = AddLabel(bar, "Hint", booster.hint, {{0.5f, 0.5f}, {plateWidth - 420, band.height}, {-10, 0}},
                            TextStyle(46, palette::light).Shadowed().Wrapped());
    hint.alignment = UIText::Alignment::Center;
    AddButton(bar, "Cancel", ButtonLook::Icon("pink", "close"), {{1, 0.5f}, {cancelSide, cancelSide}, {-100, 0}},
              [] {
                  // The server is looked up at the press, not captured when the page is built;
                  // with none, the press does nothing.
                  if (UIServer* server = UIServer::main) server->ShowPage("Field");
              });
}
}  // namespace

const std::vector<BoosterSetup>& BoosterSetups() {
    return setups;
}

// Compares ids in table order. The result points into the constant table, so it stays valid while
// the game runs and the caller must not free it.
const BoosterSetup* FindBoosterSetup(std::string_view itemId) {
    for (const BoosterSetup& booster : setups) {
        if (booster.itemId == itemId) return &booster;
    }
    return nullptr;
}

// The id picks the picture and hint, the behaviour type what a tap does; nothing checks that the
// two belong together, so change them as a pair.
void BuildBoosterCutPage(SceneObject& panel, GameScene& /*game*/) {
    BuildBoosterPage(panel, booster_items::cut);
    panel.AddBehaviour<BoosterCut>();
}

void BuildBoosterFingerPage(SceneObject& panel, GameScene& /*game*/) {
    BuildBoosterPage(panel, booster_items::finger);
    panel.AddBehaviour<BoosterFinger>();
}

void BuildBoosterSwitchPage(SceneObject& panel, GameScene& /*game*/) {
    BuildBoosterPage(panel, booster_items::switchSwap);
    panel.AddBehaviour<BoosterSwitch>();
}

}  // namespace chipfall
