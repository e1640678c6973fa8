// The five boosters on real boards: what each does to the board and the counts, what it refuses,
// and that each gives back what it holds (input, the forced swap, `animate`, `busy`) however it ends.
#include <gtest/gtest.h>

#include "board/FieldAssistant.h"
#include "board/Slot.h"
#include "board/SlotForChip.h"
#include "boosters/BoosterCut.h"
#include "boosters/BoosterFinger.h"
#include "boosters/BoosterFreeBombs.h"
#include "boosters/BoosterShake.h"
#include "boosters/BoosterSwitch.h"
#include "boosters/BoosterBoard.h"
#include "chips/SimpleChip.h"
#include "chips/Chip.h"
#include "obstacles/BlockInterface.h"
#include "platform/RectTransform.h"
#include "platform/SceneObject.h"
#include "platform/UIButton.h"
#include "session/AnimationAssistant.h"
#include "session/ControlAssistant.h"

namespace chipfall::testing {
namespace {

// No line of three but moves enough that no shuffle comes; the only generator is a hole, so
// nothing new falls in and a cut in the top row leaves its cell empty. The top row is y = 3.
constexpr const char* quietBoard = R"(
    1 2 1 #^
    2 1 3 2
    3 3 2 3
    1 2 1 3
)";

// The framework builds a new fixture for each test, so boards and item counts do not carry over.
// The `busy` flags are static and lie outside it.
class BoosterActionsTest : public ::testing::Test {
protected:
    BoosterBoard game;
};

TEST_F(BoosterActionsTest, CutWaitsThroughEmptyTapsThenRemovesTheChipAndTakesOneItem) {
    game.Begin(quietBoard);
    SceneObject& panel = game.Panel<BoosterCut>();
    const int before = game.Count("cut");
    panel.SetActive(true);
    // Showing the panel is what starts the booster, so input must be off from here until the panel
    // is hidden.
    EXPECT_FALSE(ControlAssistant::main->IsEnabled()) << "the board takes no swaps while a chip is picked";
    game.Wait(0.3);
    // Beside the board, and on the hole: nothing is under the tap.
    game.Tap({5, 5});
    // Twice cell (2, 3) minus cell (1, 3) is the point one column further right, which is the hole
    // at (3, 3). With columns at 200 and 280, say, it gives 560 - 200 = 360.
    game.Tap(game.ScreenOf(2, 3) * 2.0f - game.ScreenOf(1, 3));
    game.Wait(0.5);
    EXPECT_EQ(game.Count("cut"), before);
    EXPECT_EQ(game.Session().animate, 0);

    // Noted just before the tap, so that the rise checked below can only come from the cut.
    const int events = game.Session().eventCount;
    game.TapCell(1, 3);
    EXPECT_EQ(game.Count("cut"), before - 1) << "taken as soon as the chip is chosen";
    EXPECT_GT(game.Session().eventCount, events);
    EXPECT_EQ(game.ChipName(1, 3), "-") << "the chip leaves its cell at once";
    EXPECT_EQ(game.Session().animate, 1) << "the board waits for the flight";
    // The chip has left the board's cell but is still flying; `animate` falls back to 0 when the
    // flight is over.
    ASSERT_TRUE(game.WaitFor([&] { return game.Session().animate == 0; }, 2));
    EXPECT_EQ(game.Page(), "Field");
    panel.SetActive(false);
    EXPECT_TRUE(ControlAssistant::main->IsEnabled());
    // Nothing refills the top row here, so the cell must still be empty once the board has come to
    // rest. The count is read again to show that the end of the cut takes no second item.
    ASSERT_TRUE(game.Settle(1.0));
    EXPECT_EQ(game.ChipName(1, 3), "-");
    EXPECT_EQ(game.Count("cut"), before - 1);
}

TEST_F(BoosterActionsTest, ATapOnAButtonOverTheBoardIsNoTapOnTheChipUnderIt) {
    game.Begin(quietBoard);
    // A button over a chip, as the booster page's cancel button might lie.
    SceneObject& object = game.GetScene().CreateObject("Cancel");
    RectTransform& rect = object.AddBehaviour<RectTransform>();
    rect.SetAnchors({0, 0});
    // Anchored at the corner {0, 0}, the button can take the cell's screen position as its own,
    // which puts it over the chip.
    rect.anchoredPosition = game.ScreenOf(0, 3);
    rect.sizeDelta = {120, 120};
    int clicks = 0;
    object.AddBehaviour<UIButton>().onClick = [&clicks] { ++clicks; };
    const int before = game.Count("cut");
    game.Panel<BoosterCut>().SetActive(true);
    game.Wait(0.3);
    game.TapCell(0, 3);
    game.Wait(0.2);
    // The click proves that the tap arrived at the button. Otherwise an unchanged count could just
    // mean that the tap hit nothing.
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(game.Count("cut"), before);
    EXPECT_NE(game.ChipName(0, 3), "-");
}

TEST_F(BoosterActionsTest, CutRemovesABombWithoutSettingItOffOrScoring) {
    game.Begin(R"(
        1 2p2 1 #^
        2 1   3 2
        3 3   2 3
        1 2   1 3
    )");
    // The names of two direct neighbours are kept, since an explosion in the cell between them
    // would not leave both in place.
    const std::string left = game.ChipName(0, 3);
    const std::string below = game.ChipName(1, 2);
    // rfind with position 0 matches only at the start, so this asks whether the name begins with
    // "Bomb_". The test stops here if the drawing produced no bomb, as the rest would prove
    // nothing.
    ASSERT_EQ(game.ChipName(1, 3).rfind("Bomb_", 0), 0u) << game.ChipName(1, 3);
    game.Panel<BoosterCut>().SetActive(true);
    game.Wait(0.3);
    game.TapCell(1, 3);
    ASSERT_TRUE(game.Settle(1.5));
    EXPECT_EQ(game.ChipName(1, 3), "-");
    EXPECT_EQ(game.ChipName(0, 3), left);
    EXPECT_EQ(game.ChipName(1, 2), below);
    EXPECT_EQ(game.Session().score, 0);
}

TEST_F(BoosterActionsTest, CutFreesABranchCellHitsTheBlockBesideItAndCountsTheChipForAColourGoal) {
    game.Begin(R"(
        1 2% .b2 #^
        2 1  3   2
        3 3  2   3
        1 2  1   3
    )");
    ASSERT_NE(game.Board().GetBlock(1, 3), nullptr);
    // The block beside the cut took a hit in the event before it, as from a match next to it.
    game.Board().BlockCrush(2, 3, false);
    // The block has to survive the first hit, so that its disappearance at the end is down to the
    // cut.
    ASSERT_NE(game.Board().GetBlock(2, 3), nullptr);
    // Read before the cut, because the cell is empty afterwards. The chip's id doubles as the
    // index of its colour's goal count.
    const int colour = game.ChipAt(1, 3).id;
    const int wanted = game.Session().countOfEachTargetCount[static_cast<size_t>(colour)];
    game.Panel<BoosterCut>().SetActive(true);
    game.Wait(0.3);
    game.TapCell(1, 3);
    ASSERT_TRUE(game.Settle(1.5));
    EXPECT_EQ(game.Board().GetBlock(1, 3), nullptr) << "the branch";
    EXPECT_EQ(game.Board().GetBlock(2, 3), nullptr) << "the cut's hit comes in an event of its own";
    EXPECT_EQ(game.Session().countOfEachTargetCount[static_cast<size_t>(colour)], wanted - 1);
}

TEST_F(BoosterActionsTest, CutRefusesASugarDrop) {
    game.Begin(quietBoard);
    Slot& cell = *game.Board().GetSlot(1, 3);
    // The drawn chip is removed first so that the sugar drop can take its place in the same cell.
    game.ChipAt(1, 3).HideChip();
    game.Board().GetSugarChip(1, 3, cell.Object().GetPosition());
    ASSERT_TRUE(game.Settle(0.5));
    const int before = game.Count("cut");
    game.Panel<BoosterCut>().SetActive(true);
    game.Wait(0.3);
    game.TapCell(1, 3);
    game.Wait(0.5);
    EXPECT_EQ(game.ChipName(1, 3), "Sugar");
    EXPECT_EQ(game.Count("cut"), before);
    // The page was not reopened, so this tap works only if the refused one left the booster
    // waiting.
    game.TapCell(0, 3);
    EXPECT_EQ(game.Count("cut"), before - 1) << "still waiting for a chip it takes";
}

TEST_F(BoosterActionsTest, ClosingTheCutPageMidFlightStillFinishesTheCut) {
    game.Begin(quietBoard);
    SceneObject& panel = game.Panel<BoosterCut>();
    panel.SetActive(true);
    game.Wait(0.3);
    game.TapCell(1, 3);
    Chip* flying = nullptr;
    // The cut empties the cell at once, so the chip cannot be found through the board any more. It
    // is looked up in the scene by its `destroing` flag instead.
    for (SimpleChip* kind : game.GetScene().FindBehaviours<SimpleChip>()) {
        if (kind->chip && kind->chip->destroing) flying = kind->chip.Get();
    }
    ASSERT_NE(flying, nullptr);
    // This handle turns false once the chip is gone, which a raw pointer could not tell.
    const Ref<Chip> chip = flying;
    game.Wait(0.2);
    panel.SetActive(false);
    // The page was hidden during the flight, and one frame is all the booster gets to remove the
    // chip and release `animate`.
    game.engine.StepFrame();
    EXPECT_EQ(game.Session().animate, 0);
    EXPECT_FALSE(chip) << "the chip is removed, not left hanging over the board";
    EXPECT_TRUE(ControlAssistant::main->IsEnabled());
}

TEST_F(BoosterActionsTest, FingerRefusesBombsStonesAndSugarAndTurnsAPlainChipIntoABomb) {
    game.Begin(R"(
        1p2 S 1 #^
        2   1 3 2
        3   3 2 3
        1   2 1 3
    )");
    Slot& sugarCell = *game.Board().GetSlot(2, 3);
    // Column 2 gets its sugar drop by hand, which leaves a bomb, a stone, sugar and a hole side by
    // side in the top row.
    game.ChipAt(2, 3).HideChip();
    game.Board().GetSugarChip(2, 3, sugarCell.Object().GetPosition());
    ASSERT_TRUE(game.Settle(0.5));
    const int before = game.Count("finger");
    SceneObject& panel = game.Panel<BoosterFinger>();
    panel.SetActive(true);
    game.Wait(0.3);
    // Four refused taps in a row on the one open page; the accepted tap further down shows that it
    // was still waiting.
    for (int x : {0, 1, 2}) game.TapCell(x, 3);
    game.Tap(game.ScreenOf(2, 3) * 2.0f - game.ScreenOf(1, 3));
    game.Wait(0.3);
    EXPECT_EQ(game.Count("finger"), before) << "a bomb, a stone, sugar and a hole are refused";
    EXPECT_EQ(game.ChipName(1, 3), "Stone");

    // The colour is noted before the tap, since the bomb must keep it.
    const int colour = game.ChipAt(1, 2).id;
    game.TapCell(1, 2);
    EXPECT_EQ(game.Count("finger"), before - 1);
    // Looked up again after the tap, so the checks look at whatever chip the cell holds now.
    Chip& bomb = game.ChipAt(1, 2);
    EXPECT_EQ(bomb.chipType, "SimpleBomb");
    EXPECT_EQ(bomb.id, colour);
    EXPECT_EQ(game.Page(), "Field");
}

TEST_F(BoosterActionsTest, HidingAPickPageBeforeTheTapTakesNothingAndTurnsInputBackOn) {
    game.Begin(quietBoard);
    // Both boosters that wait for a tap are held to the same rule on the same board, one after the
    // other.
    for (bool finger : {false, true}) {
        SceneObject& panel = finger ? game.Panel<BoosterFinger>() : game.Panel<BoosterCut>();
        const std::string item = finger ? "finger" : "cut";
        const int before = game.Count(item);
        panel.SetActive(true);
        game.Wait(0.3);
        panel.SetActive(false);
        EXPECT_TRUE(ControlAssistant::main->IsEnabled()) << item;
        // With the page hidden this is an ordinary tap, and neither booster may still react to it.
        game.TapCell(1, 2);
        game.Wait(1.2);
        EXPECT_EQ(game.Count(item), before) << item;
        EXPECT_NE(game.ChipName(1, 2), "-") << item;
    }
}

TEST_F(BoosterActionsTest, SwitchMakesANonMatchingSwapStandAndCostsNoMove) {
    game.Begin(quietBoard);
    const int before = game.Count("switch");
    // The move count is kept because a forced swap must not use up a move.
    const int moves = game.Session().movesCount;
    const std::string a = game.ChipName(0, 0);
    const std::string b = game.ChipName(1, 0);
    SceneObject& panel = game.Panel<BoosterSwitch>();
    panel.SetActive(true);
    game.Wait(0.3);
    EXPECT_TRUE(AnimationAssistant::main->forceSwap);
    EXPECT_TRUE(ControlAssistant::main->IsEnabled()) << "the player swaps as usual";
    // Drags the chip at (0, 0) one cell to the right. The bottom row goes from 1 2 1 3 to 2 1 1 3,
    // which makes no line of three, so the swap stands only because it is forced.
    game.Drag(0, 0, {1, 0});
    ASSERT_TRUE(game.Settle(1.0));
    EXPECT_EQ(game.ChipName(0, 0), b);
    EXPECT_EQ(game.ChipName(1, 0), a);
    EXPECT_EQ(game.Session().movesCount, moves);
    EXPECT_EQ(game.Count("switch"), before - 1);
    EXPECT_FALSE(AnimationAssistant::main->forceSwap);
    EXPECT_EQ(game.Page(), "Field");

    // Closed before the swap: disarmed, nothing taken, and a failed swap goes back.
    panel.SetActive(false);
    panel.SetActive(true);
    game.Wait(0.3);
    panel.SetActive(false);
    // Hiding the page has to disarm the swap; left armed, the next ordinary drag would stand
    // without a match.
    EXPECT_FALSE(AnimationAssistant::main->forceSwap);
    // The same drag would turn 2 1 1 3 back into 1 2 1 3, again without a line, so the usual rule
    // undoes it and (0, 0) keeps its chip.
    game.Drag(0, 0, {1, 0});
    ASSERT_TRUE(game.Settle(1.0));
    EXPECT_EQ(game.ChipName(0, 0), b);
    EXPECT_EQ(game.Count("switch"), before - 1);
}

// Counts the chips of one type in the whole scene by adding up comparisons, each worth 0 or 1. It
// gives 0 if none match.
int CountOf(Scene& scene, std::string_view chipType) {
    int n = 0;
    for (Chip* chip : scene.FindBehaviours<Chip>()) n += chip->chipType == chipType;
    return n;
}

TEST_F(BoosterActionsTest, FreeBombsPressedTwiceStartOnceTakeOneItemAndMakeSixBombs) {
    game.Begin(R"(
        1 2 3 4 5 6
        2 3 4 5 6 1
        3 4 5 6 1 2
        4 5 6 1 2 3
        5 6 1 2 3 4
    )");
    SceneObject& button = game.GetScene().CreateObject("FreeBombs");
    button.AddBehaviour<BoosterFreeBombs>();
    const int before = game.Count("freebombs");
    button.SendMessage("BoosterActivate");
    // Sent while the first press is still at work, so `busy` has to turn it away before it takes
    // another item.
    button.SendMessage("BoosterActivate");
    EXPECT_TRUE(BoosterFreeBombs::busy);
    EXPECT_EQ(game.Count("freebombs"), before - 1) << "taken at once, and once";
    ASSERT_TRUE(game.WaitFor([] { return !BoosterFreeBombs::busy; }, 3));
    EXPECT_EQ(game.Count("freebombs"), before - 1);
    // The six bombs are always split this way: 3 + 2 + 1.
    EXPECT_EQ(CountOf(game.GetScene(), "SimpleBomb"), 3);
    EXPECT_EQ(CountOf(game.GetScene(), "CrossBomb"), 2);
    EXPECT_EQ(CountOf(game.GetScene(), "ColorBomb"), 1);
}

TEST_F(BoosterActionsTest, FreeBombsWithNoPlainChipDoNothing) {
    game.Begin(R"(
        S S #^
        S S S
    )");
    SceneObject& button = game.GetScene().CreateObject("FreeBombs");
    button.AddBehaviour<BoosterFreeBombs>();
    const int before = game.Count("freebombs");
    button.SendMessage("BoosterActivate");
    // With nothing to turn into a bomb, the booster must give up before it sets `busy` or takes
    // the item.
    EXPECT_FALSE(BoosterFreeBombs::busy);
    EXPECT_EQ(game.Count("freebombs"), before);
}

TEST_F(BoosterActionsTest, FreeBombsStoppedByANewLevelLeaveBusyCleared) {
    game.Begin(quietBoard);
    SceneObject& button = game.GetScene().CreateObject("FreeBombs");
    button.AddBehaviour<BoosterFreeBombs>();
    button.SendMessage("BoosterActivate");
    ASSERT_TRUE(BoosterFreeBombs::busy);
    // Starting a session cuts the booster short. As the flag is static, one left set would make
    // every later press look like a second one.
    game.Session().StartSession(game.level.target, game.level.limitation);
    EXPECT_FALSE(BoosterFreeBombs::busy);
}

TEST_F(BoosterActionsTest, ShakeShufflesAlthoughMovesExistAndTakesItsItemAfterwards) {
    game.Begin(quietBoard);
    // Makes sure there are moves to begin with, so the shuffle that follows is due to the booster
    // and not to a board without moves.
    ASSERT_FALSE(game.Session().FindMoves().empty());
    SceneObject& button = game.GetScene().CreateObject("Shake");
    button.AddBehaviour<BoosterShake>();
    const int before = game.Count("shake");
    const int events = game.Session().eventCount;
    button.SendMessage("BoosterActivate");
    button.SendMessage("BoosterActivate");
    EXPECT_TRUE(BoosterShake::busy);
    // The free bombs take their item on the press; the shake is still unpaid while it runs.
    EXPECT_EQ(game.Count("shake"), before) << "taken once the board is shuffled";
    // The flag drops only when the work is over, and by then the item has been taken, once for the
    // two presses.
    ASSERT_TRUE(game.WaitFor([] { return !BoosterShake::busy; }, 5));
    EXPECT_GT(game.Session().eventCount, events);
    EXPECT_EQ(game.Count("shake"), before - 1);
    // The level has to go on after the shuffle.
    EXPECT_TRUE(game.Session().isPlaying);
}

// As the rules have it: the shuffle is refused, the item is taken all the same. The level screen's
// bar keeps a player from pressing it then.
TEST_F(BoosterActionsTest, ShakeWhileTheLevelIsNotBeingPlayedTakesTheItemWithoutShuffling) {
    game.Begin(quietBoard);
    SceneObject& button = game.GetScene().CreateObject("Shake");
    button.AddBehaviour<BoosterShake>();
    const int before = game.Count("shake");
    const std::string corner = game.ChipName(0, 0);
    // Set before the press, so the booster finds the level already halted when it asks for the
    // shuffle.
    game.Session().isPlaying = false;
    button.SendMessage("BoosterActivate");
    // Even with the shuffle refused, the booster must run to its end and clear `busy`, or it could
    // not be pressed again.
    ASSERT_TRUE(game.WaitFor([] { return !BoosterShake::busy; }, 5));
    EXPECT_EQ(game.Count("shake"), before - 1);
    EXPECT_EQ(game.ChipName(0, 0), corner);
}

}  // namespace
}  // namespace chipfall::testing
