/*
 * Checks the branch, a blocker that holds a chip in place. Only a hit on its own cell crushes it,
 * and it absorbs that hit, so the chip lives on to fall, to be matched again or to give way to a
 * bomb. Crushing sets the destroying flag at once; after the next frame the branch is out of the
 * cell, and gravity works there again. The tests deliver hits directly, through single matches and
 * through the session's own resolution loop.
 */
#include <gtest/gtest.h>

#include "board/SlotGravity.h"
#include "chips/Chip.h"
#include "obstacles/ObstacleBoard.h"

namespace chipfall {
namespace {

using testing::ObstacleBoard;

TEST(Branch, HoldsItsChipOverAnEmptyCellUntilItIsCrushed) {
    ObstacleBoard game;
    // The branch sits in the generator cell; the cell below starts empty.
    game.Build(R"(
        .%
        -
    )");
    ASSERT_TRUE(game.Settle());
    Branch* branch = game.BlockerAt<Branch>(0, 1);
    ASSERT_NE(branch, nullptr);
    EXPECT_EQ(branch->Object().GetName(), "Branch_0x1");
    EXPECT_FALSE(game.Cell(0, 1).gravity);
    EXPECT_FALSE(game.Cell(0, 1).slotGravity->IsEnabled());
    // Kept for its identity: the very same chip must turn up in the lower cell once the branch is
    // gone.
    Chip* chip = game.Cell(0, 1).GetChip();
    ASSERT_NE(chip, nullptr);
    EXPECT_EQ(game.Cell(0, 0).GetChip(), nullptr) << "the chip does not fall out of the branch";

    game.HitInNewEvent(0, 1, false);
    EXPECT_TRUE(branch->destroying);
    game.engine.StepFrame();
    EXPECT_EQ(game.Cell(0, 1).GetBlock(), nullptr);
    EXPECT_TRUE(game.Cell(0, 1).gravity);
    EXPECT_TRUE(game.Cell(0, 1).slotGravity->IsEnabled());
    ASSERT_TRUE(game.Settle());
    EXPECT_EQ(game.Cell(0, 0).GetChip(), chip) << "freed, the chip falls";
    EXPECT_NE(game.Cell(0, 1).GetChip(), nullptr) << "and the generator fills the cell again";
    game.ExpectIdle();
}

TEST(Branch, IsOnlyHurtInItsOwnCell) {
    struct Case {
        const char* name;
        int x;
        bool radius;
        bool crushed;
    };
    // With x = 1 and a radius the hit reaches the branch only as a neighbour; x = 0 is the
    // branch's own cell, where the radius makes no difference.
    const Case cases[] = {
        {"a match beside it", 1, true, false},
        {"a blast on its cell", 0, false, true},
        {"a match on its cell", 0, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ObstacleBoard game;
        game.Build(".% .");
        Branch& branch = *game.BlockerAt<Branch>(0, 0);
        const size_t effects = game.Copies("BranchCrush");
        game.HitInNewEvent(c.x, 0, c.radius);
        EXPECT_EQ(branch.destroying, c.crushed);
        EXPECT_EQ(game.Copies("BranchCrush"), effects + (c.crushed ? 1u : 0u));
        // Crushed, it reacts to no later event of the frame.
        game.HitInNewEvent(0, 0, false);
        // Each row ends with exactly one effect: a branch still whole is crushed by this second
        // hit (0 + 1), and one already crushed adds nothing (1 + 0).
        EXPECT_EQ(game.Copies("BranchCrush"), effects + 1);
    }
}

// The match runs along the middle row, so its chip at (0, 1) lies straight above the branch.
TEST(Branch, SurvivesAMatchBesideIt) {
    ObstacleBoard game;
    game.Build(R"(
        2   3  4
        1   1  1
        5%  6  2
    )");
    ASSERT_TRUE(game.Settle());
    Branch* branch = game.BlockerAt<Branch>(0, 0);
    Chip* held = game.Cell(0, 0).GetChip();
    ASSERT_TRUE(game.ResolveRichestMatch());
    EXPECT_FALSE(branch->destroying);
    ASSERT_TRUE(game.Settle());
    EXPECT_EQ(game.BlockerAt<Branch>(0, 0), branch);
    EXPECT_EQ(game.Cell(0, 0).GetChip(), held);
    game.ExpectIdle();
}

// A held chip still counts towards a match: without it the bottom row would have only two chips of
// one kind.
TEST(Branch, GoesWhenItsOwnChipIsMatchedAndLeavesTheChip) {
    ObstacleBoard game;
    game.Build(R"(
        2   3  4
        1%  1  1
    )");
    ASSERT_TRUE(game.Settle());
    Chip* held = game.Cell(0, 0).GetChip();
    Chip* free = game.Cell(1, 0).GetChip();
    ASSERT_TRUE(game.ResolveRichestMatch());
    EXPECT_TRUE(game.BlockerAt<Branch>(0, 0)->destroying);
    EXPECT_FALSE(held->destroing) << "the branch takes the hit for its chip";
    EXPECT_TRUE(free->destroing);
    game.engine.StepFrame();
    EXPECT_EQ(game.Cell(0, 0).GetBlock(), nullptr);
    EXPECT_EQ(game.Cell(0, 0).GetChip(), held);
    EXPECT_EQ(game.Board().field->blocks(0, 0), 5) << "a branch leaves the board description alone";
    ASSERT_TRUE(game.Settle());
    game.ExpectIdle();
}

TEST(Branch, ABombMadeInItsCellTakesThePlaceOfItsChip) {
    ObstacleBoard game;
    game.Build(R"(
        2   3  4  5
        1%  1  1  1
    )");
    ASSERT_TRUE(game.Settle());
    // A Ref, because the chip is expected to be gone by the end and a raw pointer could not show
    // that.
    Ref<Chip> held = game.Cell(0, 0).GetChip();
    // The chip in the branch moved last, so the match leaves its bomb there.
    held->movementID = game.Session().GetMovementID();
    ASSERT_TRUE(game.ResolveRichestMatch());
    // The bomb already holds the cell when the match call returns, before any frame is stepped.
    Chip* bomb = game.Cell(0, 0).GetChip();
    ASSERT_NE(bomb, nullptr);
    EXPECT_EQ(bomb->chipType, "SimpleBomb");
    ASSERT_TRUE(game.Settle());
    EXPECT_FALSE(held) << "the shielded chip does not linger beside the bomb";
    EXPECT_EQ(game.Cell(0, 0).GetChip(), bomb);
    EXPECT_EQ(game.Cell(0, 0).GetBlock(), nullptr);
    EXPECT_EQ(game.Session().score, 20) << "the four chips scored as a match of four";
    size_t live = 0;
    // The search also finds chips on their way out, so these are not counted; the board of 4 x 2
    // cells must come to 8.
    for (Chip* chip : game.GetScene().FindBehaviours<Chip>()) live += chip->destroing ? 0 : 1;
    EXPECT_EQ(live, 8u) << "every chip on the board belongs to a cell";
    game.ExpectIdle();
}

// With a branch on all three chips the match destroys none of them, so the same run is still there
// for the next search. The loop must let the frame end rather than find that run over and over.
TEST(Branch, ARunOfBranchChipsIsResolvedWithoutEnd) {
    ObstacleBoard game;
    game.Build(R"(
        2   3   2
        1%  1%  1%
    )");
    ASSERT_TRUE(game.Settle());
    std::vector<Ref<Chip>> held;
    for (int x = 0; x < 3; ++x) held.emplace_back(game.Cell(x, 0).GetChip());
    // Uses the session's own loop instead of ResolveRichestMatch, which resolves one match and
    // returns and so could not show whether the loop ends its frame.
    game.Session().StartRoutine(game.Session().FindingSolutionsRoutine());
    // The branches break and shield their chips in this frame; the frame ends all the same.
    game.engine.StepFrame();
    for (int x = 0; x < 3; ++x) {
        EXPECT_EQ(game.Cell(x, 0).GetBlock(), nullptr);
        ASSERT_TRUE(held[static_cast<size_t>(x)]);
        EXPECT_FALSE(held[static_cast<size_t>(x)]->destroing);
    }
    // Freed, the run is matched again like any other.
    ASSERT_TRUE(game.engine.StepUntil([&] { return held[0] && held[0]->destroing; }, 60));
    // Ends the loop started above, so it takes no further part while the board settles.
    game.Session().StopAllRoutines();
    ASSERT_TRUE(game.Settle());
    game.ExpectIdle();
}

}  // namespace
}  // namespace chipfall
