/*
 * Checks the rules of a single chip: what it is worth, when it may be matched, how it scores, and
 * what destroying, hiding, swapping and flashing do to it. Each test draws a board, places chips
 * with Resting when they should be still or Spawn when they should fall, and then reads the chip,
 * its cell and the session. The session's counters are often set by hand to stand for events
 * elsewhere on the board. Such a change has to come after the chips are placed, since placing them
 * steps frames.
 */
#include <gtest/gtest.h>

#include <limits>
#include <utility>
#include <vector>

#include "chips/ChipScene.h"
#include "chips/ScoreBubble.h"
#include "obstacles/BlockInterface.h"
#include "platform/Animation.h"
#include "platform/SceneObject.h"
#include "session/AnimationAssistant.h"
#include "session/SessionAssistant.h"

namespace chipfall::testing {
namespace {

// Stands in for an obstacle and merely counts its hits. It never removes itself, so the cell
// remains blocked after a hit.
class CountingBlock : public BehaviourOf<CountingBlock, BlockInterface> {
public:
    int hits = 0;
    void BlockCrush() override { ++hits; }
    bool CanBeCrushedByNearSlot() override { return true; }
};

using ChipRules = ChipScene;

// Codes 0 to 3 have a worth of their own; anything outside, negative or too large, is worth 0. The
// static lookup and the chip's own method must agree for each code.
TEST_F(ChipRules, PotencialByPowerCode) {
    const std::pair<int, int> table[] = {{0, 1}, {1, 7}, {2, 12}, {3, 30}, {4, 0}, {-1, 0}, {99, 0}};
    Board({"."});
    Chip& chip = Resting("Plain", 0, 0);
    for (auto [code, worth] : table) {
        SCOPED_TRACE(code);
        EXPECT_EQ(Chip::GetPotencial(code), worth);
        chip.powerId = code;
        EXPECT_EQ(chip.GetPotencial(), worth);
    }
}

TEST_F(ChipRules, MatchebleWhileTheBoardIsStill) {
    Board({".", "."});
    Chip& chip = Resting("SimpleChip", 0, 1);
    // Nothing moves, so the empty cell below does not matter.
    EXPECT_TRUE(chip.IsMatcheble());
    chip.id = -1;
    EXPECT_FALSE(chip.IsMatcheble());
    // Restores a valid colour first, so that the refusal below can come only from `destroing`.
    chip.id = 3;
    chip.destroing = true;
    EXPECT_FALSE(chip.IsMatcheble());
}

TEST_F(ChipRules, MatchebleWhileSomethingMovesOnlyWhenNothingCanFallUnderIt) {
    struct Case {
        const char* name;
        std::vector<std::string> board;
        bool fillBelow;
        bool expected;
    };
    // Rows are listed from the top, so the chip under test at (0, 1) stands in the first string
    // and the cell below it in the second.
    const Case cases[] = {
        {"empty cell below", {".", "."}, false, false},
        {"cell below takes no part in gravity", {".", "x"}, false, true},
        {"cell below holds a chip", {".", "."}, true, true},
        {"no cell below", {".", "#"}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Board(c.board);
        Chip& chip = Resting("SimpleChip", 0, 1);
        // Has to happen before the gravity counter is raised: Resting steps a frame and expects
        // the chip to settle.
        if (c.fillBelow) Resting("SimpleChip", 0, 0);
        session->gravity += 1;  // a chip elsewhere on the board is moving
        EXPECT_EQ(chip.IsMatcheble(), c.expected);
        session->gravity -= 1;
        // The old cells must be gone before the next case draws its board, and the step lets the
        // destruction take effect.
        slots->Destroy();
        Step();
    }
}

TEST_F(ChipRules, NotMatchebleWhileItMovesOrIsNotYetStill) {
    Board({"."});
    // Starts three cells above its holder, 3 × 0.7 = 2.1 units, so it is still falling after the
    // first frame.
    Chip& falling = Spawn("SimpleChip", At(0, 3), 0, 0);
    Step();
    EXPECT_FALSE(falling.IsMatcheble());
    // The limit of 600 frames is ten seconds. Zero fails the assertion, so a chip that never lands
    // cannot pass.
    ASSERT_GT(engine.StepUntil([&] { return !falling.move; }, 600), 0);
    EXPECT_TRUE(falling.IsMatcheble());
    session->gravity += 1;
    EXPECT_TRUE(falling.IsMatcheble());
    // Speed and position are tried one at a time, with the speed reset in between, so each alone
    // has to be enough to refuse a match.
    falling.velocity = 0.5f;
    EXPECT_FALSE(falling.IsMatcheble());
    falling.velocity = 0;
    falling.Object().SetPosition(At(0, 0) + Vector3{0.1f, 0, 0});
    EXPECT_FALSE(falling.IsMatcheble());
    session->gravity -= 1;
}

// A factor is worth ten points per unit, and halves go to the even neighbour: 0.25 gives 2.5 and
// so 2, 0.35 gives 3.5 and so 4, 0.45 gives 4.5 and so 4. A factor of 0.05 ends at 0 points and
// still shows a bubble.
TEST_F(ChipRules, SetScoreRoundsHalvesToEvenAndShowsABubbleInTheChipsColour) {
    const std::pair<float, int> table[] = {{0.25f, 2}, {0.35f, 4}, {0.45f, 4}, {1, 10},
                                           {0.05f, 0}, {0.5f, 5},  {2.5f, 25}};
    Board({"."});
    Chip& chip = Resting("SimpleChip", 0, 0);
    chip.id = 2;
    for (auto [factor, points] : table) {
        SCOPED_TRACE(factor);
        const int before = session->score;
        // No frame is stepped inside the loop, so bubbles of earlier rows pile up. The count taken
        // here is what shows that exactly one was added, and the last in the list is taken as the
        // new one.
        const size_t bubbles = scene.FindBehaviours<ScoreBubble>().size();
        chip.SetScore(factor);
        EXPECT_EQ(session->score - before, points);
        std::vector<ScoreBubble*> shown = scene.FindBehaviours<ScoreBubble>();
        ASSERT_EQ(shown.size(), bubbles + 1);
        EXPECT_EQ(shown.back()->score, points);
        EXPECT_EQ(shown.back()->colorID, 2);
        EXPECT_EQ(shown.back()->Object().GetPosition(), chip.Object().GetPosition());
    }
}

TEST_F(ChipRules, TheScoreStopsAtTheLargestIntAndNeverWraps) {
    Board({"."});
    Chip& chip = Resting("SimpleChip", 0, 0);
    chip.id = 1;
    constexpr int top = std::numeric_limits<int>::max();
    // Only 7 points of room are left, so the 10 points of the first call hit the limit and the 40
    // of the second add nothing.
    session->score = top - 7;
    chip.SetScore(1);
    EXPECT_EQ(session->score, top);
    chip.SetScore(4);
    EXPECT_EQ(session->score, top) << "an endless cascade keeps the score at its limit";
    EXPECT_EQ(scene.FindBehaviours<ScoreBubble>().back()->score, 40) << "the bubble still shows the points";
}

TEST_F(ChipRules, SetScoreOfAColourlessChipAddsNothingAndShowsNothing) {
    Board({"..", ".."});
    Chip& stone = Resting("Stone", 0, 0);
    Chip& sugar = Resting("Sugar", 1, 0);
    stone.SetScore(1);
    sugar.SetScore(3);
    EXPECT_EQ(session->score, 0);
    EXPECT_TRUE(scene.FindBehaviours<ScoreBubble>().empty());
}

// With a blocker in the cell the hit goes to the block alone: the chip is not marked, the colour
// target stays at 5, no matching is counted and the cell keeps its chip.
TEST_F(ChipRules, DestroyChipInACellWithABlockerHitsTheBlockerInstead) {
    Board({"."});
    Chip& chip = Resting("SimpleChip", 0, 0);
    SceneObject& blocker = scene.CreateObject("Block_0x0", &Cell(0, 0).Object());
    CountingBlock& block = blocker.AddBehaviour<CountingBlock>();
    Cell(0, 0).SetBlock(&block);
    session->countOfEachTargetCount[0] = 5;

    chip.DestroyChip();
    EXPECT_EQ(block.hits, 1);
    EXPECT_FALSE(chip.destroing);
    EXPECT_EQ(session->countOfEachTargetCount[0], 5);
    EXPECT_EQ(session->matching, 0);
    EXPECT_EQ(Cell(0, 0).GetChip(), &chip);
}

TEST_F(ChipRules, DestroyChipCountsTheColourOnceAndAChipWithoutAKindStaysInert) {
    Board({"."});
    Chip& chip = Resting("Plain", 0, 0);
    session->countOfEachTargetCount[0] = 5;
    // The second call must find the chip already marked; otherwise the target would drop from 5 to
    // 3 instead of 4.
    chip.DestroyChip();
    chip.DestroyChip();
    EXPECT_TRUE(chip.destroing);
    EXPECT_EQ(session->countOfEachTargetCount[0], 4);
    EXPECT_FALSE(chip.IsMatcheble());
    // Moved two cells away after its destruction, the chip must stay there for half a second: a
    // marked chip is no longer drawn back to its cell. With no behaviour for its kind, nothing
    // removes it either.
    chip.Object().SetPosition(At(0, 2));
    Step(30);
    Ref<SceneObject> object = &chip.Object();
    ASSERT_TRUE(object);
    EXPECT_EQ(Cell(0, 0).GetChip(), &chip);
    EXPECT_EQ(chip.Object().GetPosition(), At(0, 2));
}

TEST_F(ChipRules, ANonDestroyableChipIsLeftAlone) {
    Board({"."});
    Chip& sugar = Resting("Sugar", 0, 0);
    sugar.DestroyChip();
    EXPECT_FALSE(sugar.destroing);
    EXPECT_EQ(session->matching, 0);
}

TEST_F(ChipRules, HideChipRemovesAMovingChipAtOnceAndOnlyOnce) {
    Board({"."});
    Chip& chip = Spawn("SimpleChip", At(0, 3), 0, 0);
    // The colour is changed before hiding so that the count is taken from target 4, not from the
    // template's 0.
    chip.id = 4;
    session->countOfEachTargetCount[4] = 2;
    Step();
    Ref<SceneObject> object = &chip.Object();
    chip.HideChip();
    chip.HideChip();
    EXPECT_EQ(session->countOfEachTargetCount[4], 1);
    EXPECT_EQ(Cell(0, 0).GetChip(), nullptr);
    EXPECT_FALSE(chip.parentSlot);
    // The links are cut at once, but the object itself goes with the next frame, so `object` is
    // tested after this step.
    Step();
    EXPECT_FALSE(object);
    // The chip was hidden in mid-fall, so its share in the gravity counter has to be given back. A
    // leftover would make the board look as if it were moving forever.
    EXPECT_EQ(session->gravity, 0);
    EXPECT_EQ(Played("ChipCrush"), 0u);
    EXPECT_EQ(session->score, 0);
}

TEST_F(ChipRules, ParentRemoveUnlinksBothWays) {
    Board({"."});
    Chip& chip = Resting("Plain", 0, 0);
    chip.ParentRemove();
    EXPECT_EQ(Cell(0, 0).GetChip(), nullptr);
    EXPECT_FALSE(chip.parentSlot);
    // A chip without a holder must accept the call as well and stay unlinked.
    chip.ParentRemove();
    EXPECT_FALSE(chip.parentSlot);
}

TEST_F(ChipRules, SwapAsksTheAnimatorForTheExchangeWithTheNeighbourOnThatSide) {
    Board({"..", ".#"});
    AnimationAssistant& animator =
        scene.CreateObject("AnimationAssistant").AddBehaviour<AnimationAssistant>();
    Chip& chip = Resting("SimpleChip", 0, 1);
    Resting("SimpleChip", 1, 1);
    Step(1);
    // The chip is in the top row, so the lookup on that side finds no cell and no exchange may
    // start.
    chip.Swap(Side::Top);  // no cell there: nothing to swap with
    EXPECT_FALSE(animator.swaping);
    chip.Swap(Side::Right);
    EXPECT_TRUE(animator.swaping);
    // A running exchange holds the animate counter at 1.
    EXPECT_EQ(session->animate, 1);
}

TEST_F(ChipRules, SwapWithoutAHolderDoesNothing) {
    Board({".."});
    AnimationAssistant& animator =
        scene.CreateObject("AnimationAssistant").AddBehaviour<AnimationAssistant>();
    Chip& chip = Resting("SimpleChip", 0, 0);
    Resting("SimpleChip", 1, 0);
    Step(1);
    // The neighbour on the right stays in place, so the missing holder is the only thing that can
    // prevent the exchange.
    chip.ParentRemove();
    chip.Swap(Side::Right);
    EXPECT_FALSE(animator.swaping);
}

TEST_F(ChipRules, FlashingLastsUntilTheNextEventThenStopsNearTheStartOfACycle) {
    Board({"."});
    Chip& chip = Resting("SimpleChip", 0, 0);
    Animation& animation = *chip.Object().GetBehaviour<Animation>();
    session->eventCount = 4;
    chip.Flashing(4);
    EXPECT_TRUE(animation.IsPlaying("Flashing"));
    Step(40);
    EXPECT_TRUE(animation.IsPlaying("Flashing"));
    // 40 frames into a 0.5 s loop the flash is a third of the way through its cycle.
    session->eventCount = 5;
    // The event count no longer equals the 4 given to Flashing, yet the cycle plays on. After 50
    // frames, 0.83 s, the flash is two thirds through its second cycle; that cycle ends at about
    // frame 60, well within the 30 more allowed below.
    Step(10);
    EXPECT_TRUE(animation.IsPlaying("Flashing"));
    ASSERT_TRUE(engine.StepUntil([&] { return !animation.IsPlaying("Flashing"); }, 30));
    EXPECT_EQ(animation.GetTime("Flashing"), 0);
}

}  // namespace
}  // namespace chipfall::testing
