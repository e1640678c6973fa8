/*
 * Checks how cells are linked to their neighbours and how they hold chips. The boards are built
 * from drawings whose last row is y = 0, and the cells are then asked for neighbours, for a chip
 * above them, or to take over a chip. Walls and missing cells both show as a null neighbour.
 * Holding a chip is recorded in several places at once, in the cell, the chip, the scene tree and
 * the grid of chip ids, and the tests require these to agree after each move.
 */
#include <gtest/gtest.h>

#include "board/Slot.h"
#include "board/SlotForChip.h"
#include "board/Utils.h"
#include "chips/Chip.h"
#include "platform/SceneObject.h"
#include "support/GameBoard.h"

namespace chipfall {
namespace {

using testing::GameBoard;

// A 5 x 5 board of random chips; walls are drawn where a case needs them.
constexpr const char* openBoard = R"(
    . . . . .
    . . . . .
    . . . . .
    . . . . .
    . . . . .
)";

// Tells whether a cell has a neighbour on the given side. Where it has one, the neighbour's
// opposite side must lead back, so each linked pair is checked in both directions.
bool Linked(const FieldAssistant& board, int x, int y, Side side) {
    Slot* from = board.GetSlot(x, y);
    Slot* to = (*from)[side];
    if (to) {
        EXPECT_EQ((*to)[Utils::MirrorSide(side)], from) << "links are symmetric";
    }
    return to != nullptr;
}

TEST(Slot, CornerCellHasOnlyItsThreeInwardNeighbours) {
    GameBoard game;
    FieldAssistant& board = game.Build(openBoard);
    Slot& corner = *board.GetSlot(0, 0);
    for (Side side : {Side::Bottom, Side::Left, Side::BottomLeft, Side::BottomRight, Side::TopLeft}) {
        EXPECT_EQ(corner[side], nullptr) << ToString(side);
    }
    EXPECT_EQ(corner[Side::Top], board.GetSlot(0, 1));
    EXPECT_EQ(corner[Side::Right], board.GetSlot(1, 0));
    EXPECT_EQ(corner[Side::TopRight], board.GetSlot(1, 1));
    // Null is no direction, so asking for it throws, whereas a real side without a neighbour gives
    // a null pointer.
    EXPECT_THROW(corner[Side::Null], std::out_of_range);
}

TEST(Slot, WallsCutDiagonalsOnlyWhereOneCellHasBothWallsOfTheCorner) {
    struct Case {
        const char* name;
        const char* drawing;
        bool diagonal22to33;  // (2, 2) and (3, 3)
        bool diagonal32to23;  // (3, 2) and (2, 3)
    };
    // Board row 2 is the middle drawing row; "_" on a cell is a wall under it.
    const Case cases[] = {
        {"vertical wall between (2,2) and (3,2) alone", R"(
            . . . . .
            . . . . .
            . . .| . .
            . . . . .
            . . . . .)",
         true, true},
        {"plus a horizontal wall between (2,2) and (2,3)", R"(
            . . . . .
            . . ._ . .
            . . .| . .
            . . . . .
            . . . . .)",
         false, true},
        {"horizontal wall between (3,2) and (3,3) with the vertical one", R"(
            . . . . .
            . . . ._ .
            . . .| . .
            . . . . .
            . . . . .)",
         true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameBoard game;
        FieldAssistant& board = game.Build(c.drawing);
        EXPECT_FALSE(Linked(board, 2, 2, Side::Right));
        EXPECT_EQ(Linked(board, 2, 2, Side::TopRight), c.diagonal22to33);
        EXPECT_EQ(Linked(board, 3, 2, Side::TopLeft), c.diagonal32to23);
        // Row 1 lies just below the vertical wall and must stay linked across the same columns.
        EXPECT_TRUE(Linked(board, 2, 1, Side::Right)) << "the wall is one cell long";
    }
}

TEST(Slot, ChipShadowLooksUpTheColumnUntilAChipAGapOrAWall) {
    GameBoard game;
    FieldAssistant& board = game.Build(R"(
        . . .
        - -_ .
        - - .
    )");
    ASSERT_TRUE(game.Settle());
    // Column 0: two empty cells under a chip.
    EXPECT_TRUE(board.GetSlot(0, 0)->GetChipShadow());
    board.GetSlot(0, 1)->gravity = false;
    // The chip at the top of the column is still there; only the cell between has changed.
    EXPECT_FALSE(board.GetSlot(0, 0)->GetChipShadow()) << "a cell without gravity stops the walk";
    // Column 1: a wall under the middle cell.
    EXPECT_FALSE(board.GetSlot(1, 0)->GetChipShadow());
    // The wall lies under this cell, so the way up to the chip at y = 2 is open.
    EXPECT_TRUE(board.GetSlot(1, 1)->GetChipShadow());
}

TEST(Slot, SetChipMovesTheChipAndKeepsTheChipGrid) {
    GameBoard game;
    FieldAssistant& board = game.Build(R"(
        1 2
        - 3
    )");
    ASSERT_TRUE(game.Settle());
    Slot& a = *board.GetSlot(0, 1);
    Slot& empty = *board.GetSlot(0, 0);
    Chip& chip = *a.GetChip();

    empty.SetChip(chip);
    EXPECT_EQ(a.GetChip(), nullptr);
    // -1 marks a cell without a chip in the grid. The old entry has to be cleared along with the
    // new one being set, or the chip would be listed twice.
    EXPECT_EQ(board.field->chips(0, 1), -1);
    EXPECT_EQ(board.field->chips(0, 0), chip.id);
    EXPECT_EQ(chip.parentSlot.Get(), empty.slotForChip);
    EXPECT_EQ(chip.Object().GetParent(), &empty.Object());

    // Into a cell that holds another chip: that one is left without holder and grid entry.
    Slot& occupied = *board.GetSlot(1, 0);
    Chip& other = *occupied.GetChip();
    occupied.SetChip(chip);
    EXPECT_EQ(occupied.GetChip(), &chip);
    EXPECT_EQ(other.parentSlot.Get(), nullptr);
    EXPECT_EQ(board.field->chips(1, 0), chip.id);
    // The chip's second move clears the cell it came from, just as the first one did.
    EXPECT_EQ(board.field->chips(0, 0), -1);
}

TEST(Slot, CrushChipOnAnEmptyHolderDoesNothing) {
    GameBoard game;
    FieldAssistant& board = game.Build("- .");
    board.GetSlot(0, 0)->CrushChip();
    EXPECT_EQ(board.GetSlot(0, 0)->GetChip(), nullptr);
}

}  // namespace
}  // namespace chipfall
