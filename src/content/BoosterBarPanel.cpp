// The booster bar of the level screen: a plate in the bottom band with one round button per
// booster, each showing the booster's picture and how many the player owns — a red badge with the
// count, or at none a green "+" over a greyed button. The bar is on the board's own page only; the
// booster pages take its place while a booster waits for the player. During a shuffle and once the
// level is decided (through the end-of-level bonus) the buttons are faded and cannot be pressed.
#include <string>
#include <vector>

#include "board/LevelProfile.h"
#include "boosters/BoosterButton.h"
#include "boosters/BoosterFreeBombs.h"
#include "boosters/BoosterList.h"
#include "boosters/BoosterShake.h"
#include "boosters/BoosterSupport.h"
#include "boosters/ItemCounter.h"
#include "boosters/ItemMask.h"
#include "content/BoosterPages.h"
#include "content/FieldLayout.h"
#include "content/GameScene.h"
#include "content/PageWidgets.h"
#include "content/PanelBuilders.h"
#include "content/UISprites.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/UIButton.h"
#include "platform/UIImage.h"
#include "platform/UIText.h"
#include "screens/WhilePlaying.h"

namespace chipfall {

namespace {
constexpr float barWidth = 1040;
constexpr float buttonSide = 146;
constexpr float pictureSide = 112;
constexpr float badgeSide = 64;

// A mask over the whole button that shows its children while the count passes its test.
SceneObject& AddCountMask(SceneObject& button, const std::string& name, std::string_view item,
                          ComparisonOperator mustBe) {
    SceneObject& mask = AddStretched(button, name);
    ItemMask& test = mask.AddBehaviour<ItemMask>();
    test.itemID = std::string(item);
    test.mustBe = mustBe;
    test.value = 1;
    return mask;
}

void AddBoosterButton(SceneObject& row, const BoosterSetup& booster, float centre) {
    const std::string name = booster.buttonName;
    UIButton& control = AddButton(row, name, ButtonLook::Icon("blue", {}), {{0, 0.5f}, {buttonSide, buttonSide}, {centre, 0}}, {});
    SceneObject& object = control.Object();
    AddPicture(object, "Picture", BoosterSprite(booster.itemId), {{0.5f, 0.5f}, {pictureSide, pictureSide}, {0, 4}});

    // At none left: the button greyed, with a "+" where the count was.
    SceneObject& none = AddCountMask(object, "NoneLeft", booster.itemId, ComparisonOperator::Less);
    AddPicture(none, "Veil", ButtonSprite("grey"), {{0.5f, 0.5f}, {buttonSide, buttonSide}, {}}, {1, 1, 1, 0.72f});
    UIImage& plus = AddPicture(none, "Plus", ButtonSprite("green"), {{1, 1}, {badgeSide, badgeSide}, {-8, -8}});
    AddLabel(plus.Object(), "Sign", "+", {{0.5f, 0.5f}, {badgeSide, badgeSide}, {0, 3}},
             TextStyle(52, palette::light).Shadowed());

    SceneObject& some = AddCountMask(object, "Count", booster.itemId, ComparisonOperator::EqualGreater);
    UIImage& badge = AddPicture(some, "Badge", badgeSprite, {{1, 1}, {badgeSide, badgeSide}, {-8, -8}});
    UIText& count = AddLabel(badge.Object(), "Value", "", {{0.5f, 0.5f}, {badgeSide, badgeSide}, {0, 2}},
                             TextStyle(36, palette::light));
    count.Object().AddBehaviour<ItemCounter>().itemID = std::string(booster.itemId);

    BoosterButton& button = object.AddBehaviour<BoosterButton>();
    button.boosterItemId = std::string(booster.itemId);
    button.limitationMask = {Limitation::Moves, Limitation::Time};
    if (booster.page) {
        button.type = BoosterButtonType::Page;
        button.value = booster.page;
    } else {
        button.type = BoosterButtonType::Message;
        button.value = std::string(activateMessage);
    }
}
}  // namespace

void BuildBoosterBar(SceneObject& panel, GameScene& /*game*/) {
    // Every change of a count, from a booster, an offer or a grant, reaches the counters and masks.
    ItemCounter::FollowInventory(panel.GetScene().GetEngine().GetInventory());
    SceneObject& body = AddBody(panel);
    const ScreenBand band = FieldLayout::boosterBar;
    SceneObject& bar = AddBox(body, "Bar", {{0.5f, 0}, {barWidth, band.height}, {0, band.offset}, {0.5f, 0}});
    UIImage& plate = AddPicture(bar, "Plate", plateSprite, {{0.5f, 0.5f}, {barWidth, band.height}, {}});
    SliceInto(plate, 0.3f, plateCorner);
    // Presses between the buttons are the bar's, not a swap of the chips under it.
    plate.raycastTarget = true;

    SceneObject& row = AddStretched(bar, "Boosters");
    const std::vector<BoosterSetup>& boosters = BoosterSetups();
    const float step = barWidth / static_cast<float>(boosters.size());
    for (size_t i = 0; i < boosters.size(); ++i) {
        AddBoosterButton(row, boosters[i], step * (static_cast<float>(i) + 0.5f));
    }
    // The two message boosters sit on their buttons' own objects.
    row.FindChild("FreeBombs")->AddBehaviour<BoosterFreeBombs>();
    row.FindChild("Shake")->AddBehaviour<BoosterShake>();
    row.AddBehaviour<BoosterList>();
    // Pressable, and looking it, only while the board is the player's: a booster pressed during
    // the end-of-level bonus or a shuffle would take its item on a level already decided.
    row.AddBehaviour<WhilePlaying>();
}

}  // namespace chipfall
