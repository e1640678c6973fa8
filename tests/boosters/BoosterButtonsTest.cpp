// The booster buttons, the list that shows them per limit, the counters and masks that follow the
// inventory, and the counts that stay taken after the game is gone.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "board/LevelProfile.h"
#include "boosters/BoosterButton.h"
#include "boosters/BoosterList.h"
#include "boosters/BoosterSupport.h"
#include "boosters/ItemCounter.h"
#include "boosters/ItemMask.h"
#include "platform/ItemInventory.h"
#include "platform/PreferenceStore.h"
#include "platform/RectTransform.h"
#include "platform/SceneObject.h"
#include "platform/UIButton.h"
#include "platform/UIText.h"
#include "screens/UIServer.h"
#include "support/GameBoard.h"
#include "support/RecordingBehaviour.h"
#include "support/TempDir.h"

namespace chipfall::testing {
namespace {

// The helpers reach through `game` for the scene and the inventory, so a button made by a test and
// the game's own screens share one engine. What a test sets in the inventory is what its buttons
// read when clicked.
class BoosterButtonsTest : public ::testing::Test {
protected:
    // Until the first page has come in: a page shown during its clip would be refused.
    BoosterButtonsTest() { game.engine.StepSeconds(2); }

    // The object stays inactive until the item, type and value are set, so whatever the button
    // does when it is first enabled finds them filled in. Setting the fields after SetActive(true)
    // would enable it with defaults.
    SceneObject& Button(const std::string& item, BoosterButtonType type, const std::string& value) {
        SceneObject& object = GetScene().CreateObject("Button_" + item);
        object.SetActive(false);
        object.AddBehaviour<RectTransform>();
        object.AddBehaviour<UIButton>();
        BoosterButton& button = object.AddBehaviour<BoosterButton>();
        button.boosterItemId = item;
        button.type = type;
        button.value = value;
        object.SetActive(true);
        return object;
    }
    Scene& GetScene() { return game.GetScene(); }
    ItemInventory& Items() { return game.engine.GetEngine().GetInventory(); }

    // Before the game: the scene's teardown still writes to it.
    CallLog log;
    GameBoard game;
};

TEST_F(BoosterButtonsTest, AClickStartsTheBoosterOnlyWhileTheItemIsOwnedAndTakesNothing) {
    SceneObject& message = Button("shake", BoosterButtonType::Message, "BoosterActivate");
    // The recorder sits on the button's own object, so a logged "shake.Message:BoosterActivate"
    // proves that the click sent the button's value as a message to that object.
    message.AddBehaviour<RecordingBehaviour>(log, "shake");
    SceneObject& page = Button("cut", BoosterButtonType::Page, "Pause");
    const std::string shownBefore = game.game.ui->currentPage;

    // The zeros are set by hand because an item that was never touched starts at a default count,
    // not at nothing. With 0 owned, the click must neither send the message nor change the page.
    Items().SetBalance("shake", 0);
    Items().SetBalance("cut", 0);
    message.GetBehaviour<UIButton>()->Click();
    page.GetBehaviour<UIButton>()->Click();
    EXPECT_EQ(std::count(log.begin(), log.end(), "shake.Message:BoosterActivate"), 0);
    EXPECT_EQ(game.game.ui->currentPage, shownBefore);

    // One of each is enough to start both boosters, and both balances must still read 1
    // afterwards. Taking the item is a separate step, TakeBoosterItem, so a player who opens a
    // booster and backs out has not paid.
    Items().SetBalance("shake", 1);
    Items().SetBalance("cut", 1);
    message.GetBehaviour<UIButton>()->Click();
    page.GetBehaviour<UIButton>()->Click();
    EXPECT_EQ(std::count(log.begin(), log.end(), "shake.Message:BoosterActivate"), 1);
    EXPECT_EQ(game.game.ui->currentPage, "Pause");
    EXPECT_EQ(Items().GetBalance("shake"), 1);
    EXPECT_EQ(Items().GetBalance("cut"), 1);
}

TEST_F(BoosterButtonsTest, TheListShowsTheButtonsOfTheLevelsLimitAndLeavesThemBeforeAnyLevel) {
    SceneObject& list = GetScene().CreateObject("List");
    // Kept off while the children and the list behaviour are added, so that the list's first
    // enabling, further down, finds the complete set of buttons and masks.
    list.SetActive(false);
    struct Child {
        const char* name;
        std::vector<Limitation> mask;
    };
    const Child children[] = {
        {"Moves", {Limitation::Moves}},
        {"Time", {Limitation::Time}},
        {"Both", {Limitation::Time, Limitation::Moves}},
        {"Never", {}},
    };
    for (const Child& c : children) {
        SceneObject& child = GetScene().CreateObject(c.name, &list);
        child.AddBehaviour<BoosterButton>().limitationMask = c.mask;
    }
    list.AddBehaviour<BoosterList>();
    // Reads each child's own active flag in child order, with a space after each name, so the
    // expected strings end in a space too.
    const auto shown = [&] {
        std::string names;
        for (size_t i = 0; i < list.GetChildCount(); ++i)
            if (list.GetChild(i).IsActiveSelf()) names += list.GetChild(i).GetName() + " ";
        return names;
    };

    // The current level is a static pointer that outlives a test, so it is cleared here instead of
    // being taken for null.
    LevelProfile::main = nullptr;
    list.SetActive(true);
    EXPECT_EQ(shown(), "Moves Time Both Never ") << "no level chosen yet: as they were";
    // One pair per child, four in all: the button with the empty mask is counted too, and the
    // pairs are there even though no level is chosen.
    EXPECT_EQ(list.GetBehaviour<BoosterList>()->limitationPairs.size(), 4u);

    LevelProfile level;
    // The list picks its buttons when it is enabled, hence the off and on after each change of
    // limit. The order matters as well: the Moves pass hides "Time", and the Time pass must bring
    // it back, so a hidden button has to stay known to the list.
    for (Limitation limit : {Limitation::Moves, Limitation::Time}) {
        level.limitation = limit;
        LevelProfile::main = &level;
        list.SetActive(false);
        list.SetActive(true);
        EXPECT_EQ(shown(), limit == Limitation::Moves ? "Moves Both " : "Time Both ");
    }
    // `level` is a local, and the pointer would dangle into the fixture's teardown if it were left
    // set.
    LevelProfile::main = nullptr;
}

TEST_F(BoosterButtonsTest, ItemMasksCompareTheCountAndAnUnknownOperatorHides) {
    struct Case {
        ComparisonOperator op;
        int value;
        int count;
        bool shown;
    };
    // Each operator is tried on both sides of its border, for example Less 1 shows at 0 and hides
    // at 1. The last row has value and count both 0, where equal, at least and at most would all
    // show the child, so hiding it can come only from the operator being unknown.
    const Case cases[] = {
        {ComparisonOperator::EqualGreater, 1, 0, false}, {ComparisonOperator::EqualGreater, 1, 1, true},
        {ComparisonOperator::EqualGreater, 1, 7, true},  {ComparisonOperator::Less, 1, 0, true},
        {ComparisonOperator::Less, 1, 1, false},         {ComparisonOperator::Greater, 2, 3, true},
        {ComparisonOperator::Greater, 2, 2, false},      {ComparisonOperator::Equal, 0, 0, true},
        {ComparisonOperator::Equal, 0, 1, false},        {ComparisonOperator::EqualLess, 2, 2, true},
        {ComparisonOperator::EqualLess, 2, 3, false},    {static_cast<ComparisonOperator>(9), 0, 0, false},
    };
    SceneObject& object = GetScene().CreateObject("Mask");
    ItemMask& mask = object.AddBehaviour<ItemMask>();
    mask.itemID = "finger";
    SceneObject& child = GetScene().CreateObject("Plus", &object);
    // One mask and one child serve the whole table, so the child is switched both ways and no row
    // can pass just because objects start out shown.
    for (const Case& c : cases) {
        mask.mustBe = c.op;
        mask.value = c.value;
        Items().SetBalance("finger", c.count);
        // Called directly, so this test depends on the comparison alone; following the inventory
        // by itself is the subject of the next test.
        mask.Refresh();
        EXPECT_EQ(child.IsActiveSelf(), c.shown)
            << "operator " << static_cast<int>(c.op) << " " << c.value << " at " << c.count;
        EXPECT_TRUE(object.IsActiveSelf());
    }
}

TEST_F(BoosterButtonsTest, CountersAndMasksFollowEveryChangeOfTheInventory) {
    // Hooked up before the first change of balance. Nothing below calls Refresh, so the later
    // texts and masks are right only if the changes reach them.
    ItemCounter::FollowInventory(Items());
    SceneObject& label = GetScene().CreateObject("Count");
    label.SetActive(false);
    UIText& text = label.AddBehaviour<UIText>();
    label.AddBehaviour<ItemCounter>().itemID = "switch";
    SceneObject& maskObject = GetScene().CreateObject("Plus");
    ItemMask& mask = maskObject.AddBehaviour<ItemMask>();
    mask.itemID = "switch";
    // Shows the plus sign exactly when none are left: hidden at 1, shown at 0, hidden again at 5.
    mask.mustBe = ComparisonOperator::Equal;
    mask.value = 0;
    SceneObject& plus = GetScene().CreateObject("PlusSign", &maskObject);
    Items().SetBalance("switch", 2);
    label.SetActive(true);
    EXPECT_EQ(text.text, "2");

    ASSERT_TRUE(TakeBoosterItem(game.engine.GetEngine(), "switch"));
    EXPECT_EQ(text.text, "1");
    EXPECT_FALSE(plus.IsActiveSelf());
    ASSERT_TRUE(TakeBoosterItem(game.engine.GetEngine(), "switch"));
    EXPECT_EQ(text.text, "0");
    EXPECT_TRUE(plus.IsActiveSelf());
    // The third take from a starting balance of 2 must report failure and leave the balance at 0,
    // so callers have to check the result before they let a booster act.
    EXPECT_FALSE(TakeBoosterItem(game.engine.GetEngine(), "switch")) << "never below 0";
    EXPECT_EQ(Items().GetBalance("switch"), 0);
    Items().Add("switch", 5);
    EXPECT_EQ(text.text, "5");
    EXPECT_FALSE(plus.IsActiveSelf());

    // A counter that is not shown is left alone, and reads the count again when it is shown.
    label.SetActive(false);
    Items().Add("switch", 1);
    EXPECT_EQ(text.text, "5");
    label.SetActive(true);
    EXPECT_EQ(text.text, "6");
}

// Runs on a bare engine without the game fixture, because the store has to be destroyed and opened
// again in the middle of the test.
TEST(BoosterItemsTest, ATakenItemIsOnDiskAtOnce) {
    TempDir dir;
    std::ostringstream warnings;
    {
        PreferenceStore store = PreferenceStore::OpenFile(dir.Path(), warnings);
        Engine engine;
        // The store moves into the engine, so the take writes through the engine's copy, and the
        // end of the block destroys both.
        engine.SetPreferences(std::move(store));
        ASSERT_TRUE(TakeBoosterItem(engine, "cut"));
        // Gone without another save, as a game killed a moment later would be.
    }
    PreferenceStore reopened = PreferenceStore::OpenFile(dir.Path(), warnings);
    ItemInventory items(reopened);
    // The item was never given a balance, so the take started from the default count. One less in
    // the reopened store means that the take itself was written.
    EXPECT_EQ(items.GetBalance("cut"), ItemInventory::defaultStartingCount - 1);
    EXPECT_EQ(warnings.str(), "");
}

}  // namespace
}  // namespace chipfall::testing
