/*
 * Drives blocks through hits on small drawn boards and checks the block's level, its picture, its
 * number in the board description and the count of crush effects. Hits come from resolved matches
 * or straight from BlockCrush, and the event counter decides which of them count: one per block
 * and event. Removal has two stages: the last hit gives the cell back to gravity at once, and the
 * object leaves with the next frame.
 */
#include <gtest/gtest.h>

#include "board/ContentAssistant.h"
#include "obstacles/ObstacleBoard.h"
#include "platform/Animation.h"

namespace chipfall {
namespace {

using testing::ObstacleBoard;

// A level-2 block in the inner corner of an L: two of the five matched chips are its straight
// neighbours, (0, 1) and (1, 0).
constexpr const char* lShapeAroundABlock = R"(
    1  2    3
    1  -b2  4
    1  1    1
)";

TEST(Block, InTheInnerCornerOfAnLLosesOneLevelForTheWholeMatch) {
    ObstacleBoard game;
    game.Build(lShapeAroundABlock);
    ASSERT_TRUE(game.Settle());
    Block* block = game.BlockerAt<Block>(1, 1);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(ObstacleBoard::Picture(block->Object()), "block_2");
    const size_t effects = game.Copies("BlockCrush");

    // No frame is stepped between the match and the checks that follow, so they see what the hit
    // itself does; the shake is over only after settling.
    ASSERT_TRUE(game.ResolveRichestMatch());
    EXPECT_EQ(block->level, 1);
    EXPECT_EQ(game.Copies("BlockCrush"), effects + 1) << "one hit, one effect";
    EXPECT_EQ(game.Board().field->blocks(1, 1), 1);
    EXPECT_EQ(ObstacleBoard::Picture(block->Object()), "block_1");
    EXPECT_TRUE(block->Object().GetBehaviour<Animation>()->IsPlaying("BlockCrush"));
    EXPECT_FALSE(game.Cell(1, 1).gravity) << "a block that stays keeps the cell";
    ASSERT_TRUE(game.Settle());
    EXPECT_EQ(game.BlockerAt<Block>(1, 1), block);
    EXPECT_EQ(block->Object().GetLocalPosition().x, 0) << "the shake ends where it started";
    game.ExpectIdle();
}

// The rows of 1 and of 4 both touch the block at (1, 1). No frame passes between the two calls,
// yet each match opens its own event, so the level goes 3, 2, 1.
TEST(Block, NextToTwoMatchesOfOneFrameLosesALevelForEach) {
    ObstacleBoard game;
    game.Build(R"(
        1  1    1
        2  -b3  3
        4  4    4
    )");
    ASSERT_TRUE(game.Settle());
    Block& block = *game.BlockerAt<Block>(1, 1);
    ASSERT_TRUE(game.ResolveRichestMatch());
    ASSERT_TRUE(game.ResolveRichestMatch());
    EXPECT_EQ(block.level, 1);
    EXPECT_EQ(game.Board().field->blocks(1, 1), 1);
    ASSERT_TRUE(game.Settle());
    game.ExpectIdle();
}

TEST(Block, TakesAtMostOneHitPerEvent) {
    struct Case {
        const char* name;
        std::vector<int> hitsPerEvent;  // hits delivered in each of a row of new events
        int level;
    };
    // The block starts at level 3 each time. In the last row the first event takes it to 2, the
    // empty event changes nothing, and the two hits of the third event count once, which leaves 1.
    const Case cases[] = {
        {"three hits in one event", {3}, 2},
        {"two events", {1, 1}, 1},
        {"an event without a hit in between", {1, 0, 2}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ObstacleBoard game;
        game.Build(". -b3 .");
        const size_t effects = game.Copies("BlockCrush");
        int hits = 0;
        for (int count : c.hitsPerEvent) {
            game.NewEvent();
            for (int i = 0; i < count; ++i) game.Board().BlockCrush(1, 0, false);
            // Counts events with a hit, not hits: {1, 0, 2} expects 2 effects.
            hits += count > 0 ? 1 : 0;
        }
        Block& block = *game.BlockerAt<Block>(1, 0);
        EXPECT_EQ(block.level, c.level);
        EXPECT_EQ(game.Board().field->blocks(1, 0), c.level);
        EXPECT_EQ(game.Copies("BlockCrush"), effects + static_cast<size_t>(hits));
    }
}

TEST(Block, CreatedDuringAnEventIgnoresEveryHitOfThatEvent) {
    ObstacleBoard game;
    FieldAssistant& board = game.Build(". - .");
    // The event must open before the block exists, so that the block is born inside it.
    game.NewEvent();
    Slot& cell = game.Cell(1, 0);
    Block& block = ContentAssistant::main->GetItem<Block>("Block", cell.Object().GetPosition());
    block.Object().SetParent(&cell.Object());
    // The link runs both ways: the cell holds the block, and the block holds its slot.
    cell.SetBlock(&block);
    block.slot = &cell;
    block.level = 2;
    block.Initialize();
    board.BlockCrush(1, 0, false);
    // A hit spreading from the neighbouring cell is ignored just like the direct one.
    board.BlockCrush(0, 0, true);
    EXPECT_EQ(block.level, 2);
    game.HitInNewEvent(0, 0, true);
    EXPECT_EQ(block.level, 1) << "the next event hits it";
}

TEST(Block, OnItsLastLevelGoesAndGivesTheCellBackToGravity) {
    ObstacleBoard game;
    // The block sits in the generator cell on top of the column.
    FieldAssistant& board = game.Build(R"(
        -b1
        .
    )");
    ASSERT_TRUE(game.Settle());
    // A Ref turns false once its object is destroyed, where a raw pointer would dangle.
    Ref<SceneObject> object = &game.BlockerAt<Block>(0, 1)->Object();
    EXPECT_EQ(object->GetName(), "Block_0x1");
    EXPECT_EQ(object->GetParent(), &game.Cell(0, 1).Object());
    EXPECT_TRUE(game.Cell(0, 1).GetShadow()) << "a cell with a blocker is in shadow";

    // The hit lands on the cell below, and the radius carries it up to the block.
    game.HitInNewEvent(0, 0, true);
    EXPECT_EQ(board.field->blocks(0, 1), 0);
    EXPECT_TRUE(game.Cell(0, 1).gravity);
    EXPECT_TRUE(object->IsDestroying());
    // Destruction is deferred: the object is only marked until a frame has been stepped.
    game.engine.StepFrame();
    EXPECT_FALSE(object);
    EXPECT_EQ(game.Cell(0, 1).GetBlock(), nullptr);
    ASSERT_TRUE(game.Settle());
    EXPECT_NE(game.Cell(0, 1).GetChip(), nullptr) << "the generator fills the freed cell";
    game.ExpectIdle();
}

// Between its last hit and the next frame the block still stands in its cell, so a later event
// reaches it: the level goes from 1 to 0 and then to -1, and the board description follows.
TEST(Block, HitAgainBeforeItsRemovalOnlyCountsOnBelowZero) {
    ObstacleBoard game;
    FieldAssistant& board = game.Build("-b1 .");
    Block& block = *game.BlockerAt<Block>(0, 0);
    game.HitInNewEvent(0, 0, false);
    // Taken after the first hit, so only the effect of the second one is counted.
    const size_t effects = game.Copies("BlockCrush");
    game.HitInNewEvent(1, 0, true);
    EXPECT_EQ(block.level, -1);
    EXPECT_EQ(board.field->blocks(0, 0), -1);
    EXPECT_EQ(game.Copies("BlockCrush"), effects + 1);
    EXPECT_EQ(ObstacleBoard::Picture(block.Object()), "block_1");
    // This frame removes the block, so the reference to it must not be used from here on.
    game.engine.StepFrame();
    EXPECT_EQ(game.Cell(0, 0).GetBlock(), nullptr);
    ASSERT_TRUE(game.Settle());
    game.ExpectIdle();
}

}  // namespace
}  // namespace chipfall
