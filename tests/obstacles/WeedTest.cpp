/*
 * Checks both sides of a weed's life: how a hit beside it removes it, and how Weed::Grow spreads
 * it into a neighbouring cell. Weeds share static state, the list Weed::all and the swap number
 * Weed::lastSwapWithCrush, which belongs to no single board; the last test makes sure that a board
 * takes its weeds out of the list. Grow picks its cell at random, so the tests either leave it one
 * candidate or run it over many seeds.
 */
#include <gtest/gtest.h>

#include "chips/Chip.h"
#include "obstacles/ObstacleBoard.h"
#include "platform/Random.h"

namespace chipfall {
namespace {

using testing::ObstacleBoard;

size_t WeedCount() {
    return Weed::all.size();
}

TEST(Weed, GoesWithOneHitBesideItAndRecordsTheSwap) {
    ObstacleBoard game;
    FieldAssistant& board = game.Build("-w . -w");
    ASSERT_TRUE(game.Settle());
    Weed* left = game.BlockerAt<Weed>(0, 0);
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->Object().GetName(), "Weed_0x0");
    EXPECT_EQ(WeedCount(), 2u);
    // Any number would do here; the crush has to copy it into lastSwapWithCrush.
    game.Session().swapEvent = 3;
    const size_t effects = game.Copies("WeedCrush");

    // A match in the middle cell reaches both weeds in one event.
    game.HitInNewEvent(1, 0, true);
    EXPECT_TRUE(left->destroying);
    EXPECT_TRUE(game.BlockerAt<Weed>(2, 0)->destroying);
    EXPECT_EQ(Weed::lastSwapWithCrush, 3);
    EXPECT_EQ(game.Copies("WeedCrush"), effects + 2);
    EXPECT_TRUE(game.Cell(0, 0).gravity);
    EXPECT_EQ(WeedCount(), 2u) << "a crushed weed stays listed until its removal";
    game.HitInNewEvent(1, 0, true);
    EXPECT_EQ(game.Copies("WeedCrush"), effects + 2) << "crushed, it reacts to no later event";
    game.engine.StepFrame();
    EXPECT_EQ(WeedCount(), 0u);
    EXPECT_EQ(game.Cell(0, 0).GetBlock(), nullptr);
    EXPECT_EQ(board.field->blocks(0, 0), 4) << "weeds leave the board description alone";
    ASSERT_TRUE(game.Settle());
    EXPECT_NE(game.Cell(0, 0).GetChip(), nullptr) << "the generator fills the freed cell";
    game.ExpectIdle();
}

TEST(Weed, OvergrowsAPlainChipWithoutScoringIt) {
    ObstacleBoard game;
    FieldAssistant& board = game.Build("-w 1");
    ASSERT_TRUE(game.Settle());
    // The Ref shows later that the chip was destroyed; its colour is read here, while it still
    // exists.
    Ref<Chip> chip = game.Cell(1, 0).GetChip();
    const int colour = chip->id;
    const int left = game.Session().countOfEachTargetCount[static_cast<size_t>(colour)];
    const size_t bubbles = game.Copies("ScoreBubble");
    const size_t effects = game.Copies("WeedCrush");

    // One weed with one neighbour leaves a single candidate, so the result does not depend on
    // chance.
    Weed::Grow();
    Weed* grown = game.BlockerAt<Weed>(1, 0);
    ASSERT_NE(grown, nullptr);
    EXPECT_EQ(grown->Object().GetName(), "New_Weed");
    EXPECT_EQ(grown->Object().GetParent(), &game.Cell(1, 0).Object());
    EXPECT_EQ(grown->slot, &game.Cell(1, 0));
    EXPECT_EQ(WeedCount(), 2u);
    EXPECT_FALSE(game.Cell(1, 0).gravity);
    EXPECT_EQ(game.Cell(1, 0).GetChip(), nullptr);
    EXPECT_EQ(game.Session().score, 0);
    EXPECT_EQ(game.Copies("ScoreBubble"), bubbles);
    // The overgrown chip counts towards the target of its colour although it brings no points.
    EXPECT_EQ(game.Session().countOfEachTargetCount[static_cast<size_t>(colour)], left - 1);
    EXPECT_EQ(game.Copies("WeedCrush"), effects + 1) << "the same effect marks a weed's appearance";
    // A grown weed is not entered in the board description, where a drawn one has the number 4.
    EXPECT_EQ(board.field->blocks(1, 0), 0);

    // Born in the current event, the new weed cannot be hit before the next one.
    board.BlockCrush(1, 0, false);
    EXPECT_FALSE(grown->destroying);
    game.HitInNewEvent(1, 0, false);
    EXPECT_TRUE(grown->destroying);
    game.engine.StepFrame();
    // The chip left its cell at once, but its object is checked only after a frame, when the
    // deferred destruction is done.
    EXPECT_FALSE(chip);
    ASSERT_TRUE(game.Settle());
    game.ExpectIdle();
}

TEST(Weed, SpreadsOnlyIntoAStraightNeighbourWithoutABlocker) {
    struct Case {
        const char* name;
        const char* drawing;
        bool grows;
    };
    // Neither a wall nor jelly stops the growth; a missing cell, a block, a branch and another
    // weed do. The last drawing has the weed at (0, 1) and its only other cell at (1, 0), which
    // touches it just at a corner.
    const Case cases[] = {
        {"no weed on the board", ". .", false},   {"an empty neighbour", "-w -", true},
        {"a neighbour on jelly", "-w .j2", true}, {"across a wall beside", "-w| .", true},
        {"across a wall below", "-w_\n.", true},  {"no cell beside", "-w #", false},
        {"a block beside", "-w -b1", false},      {"a branch beside", "-w .%", false},
        {"another weed beside", "-w -w", false},  {"only a diagonal neighbour", "-w #\n# .", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ObstacleBoard game;
        game.Build(c.drawing);
        ASSERT_TRUE(game.Settle());
        // The boards start with zero, one or two weeds, so the growth is measured against the
        // count before it.
        const size_t before = WeedCount();
        Weed::Grow();
        EXPECT_EQ(WeedCount(), before + (c.grows ? 1u : 0u));
        ASSERT_TRUE(game.Settle());
        game.ExpectIdle();
    }
}

// The weed at (1, 0) has two neighbours, the sugar chip and the cell at (2, 0). If both were equal
// candidates, twenty draws would all miss the sugar chip only about once in a million (2^20).
TEST(Weed, NeverGrowsIntoASugarChip) {
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        ObstacleBoard game(seed);
        FieldAssistant& board = game.Build("- -w -");
        board.GetSugarChip(0, 0, game.Cell(0, 0).Object().GetPosition());
        ASSERT_TRUE(game.Settle());
        ASSERT_EQ(game.Cell(0, 0).GetChip()->chipType, "SugarChip");
        Weed::Grow();
        EXPECT_EQ(game.Cell(0, 0).GetBlock(), nullptr);
        EXPECT_NE(game.BlockerAt<Weed>(2, 0), nullptr);
    }
}

// A cell enters the draw once for each weed beside it. That makes three entries here, two of them
// for (1, 0), which gives it a chance of 2/3.
TEST(Weed, ACellBetweenTwoWeedsIsChosenTwiceAsOftenAsACellBesideOne) {
    ObstacleBoard game;
    // Candidates: (1, 0) from both weeds, (3, 0) from the right one.
    game.Build("-w - -w -");
    ASSERT_TRUE(game.Settle());
    constexpr int draws = 600;
    int between = 0;
    for (uint64_t seed = 1; seed <= draws; ++seed) {
        // A fixed seed for each draw makes the total repeatable, so the bounds at the end cannot
        // fail now and then.
        game.engine.GetEngine().GetRandom().Seed(seed);
        Weed::Grow();
        Weed* grown = game.BlockerAt<Weed>(1, 0);
        if (grown) {
            ++between;
        } else {
            grown = game.BlockerAt<Weed>(3, 0);
        }
        ASSERT_NE(grown, nullptr);
        // Cleared again for the next draw.
        grown->Object().Destroy();
        // Destroy alone only marks the weed; without this frame it would still occupy its cell in
        // the next draw.
        game.engine.StepFrame();
    }
    // Two thirds of the draws, within about four standard deviations (11.5).
    EXPECT_GT(between, 355);
    // 600 x 2/3 = 400 draws are expected, with a deviation of sqrt(600 x 2/3 x 1/3), about 11.5.
    // Four of these make 46, hence roughly 354 to 446.
    EXPECT_LT(between, 445);
}

TEST(Weed, LeavesTheRegistryWithItsBoard) {
    {
        ObstacleBoard game;
        game.Build("-w -w");
        EXPECT_EQ(WeedCount(), 2u);
        game.Build(". .");
        // The old board's weeds are counted after a frame, since destruction is deferred.
        game.engine.StepFrame();
        EXPECT_EQ(WeedCount(), 0u) << "a replaced board takes its weeds along";
        game.Build("-w .");
        EXPECT_EQ(WeedCount(), 1u);
    }
    // The board ends with the inner scope. A weed left in the static list would be counted by
    // whichever test runs next.
    EXPECT_EQ(WeedCount(), 0u);
}

}  // namespace
}  // namespace chipfall
