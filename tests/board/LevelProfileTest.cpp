/*
 * Pins down the level description that the board is built from: its starting values, its 12 x 12
 * grids and the ways to duplicate it. The grids lie in flat arrays reached through pointers, and
 * the accessors turn a column and row into one index that is checked as a whole. Two kinds of
 * duplicate are kept apart: a clone shares the arrays of its source and takes over only part of
 * the scalars, while a copy, an assignment or a move gives the target arrays of its own. The cases
 * build their own profiles, and the one that touches the class-wide pointer puts it back.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "board/LevelProfile.h"

namespace chipfall {
namespace {

// Edge of the stored grids, which stays 12 whatever width and height say. Loops up to it also
// reach cells beyond a default 9 x 9 board.
constexpr int kMax = LevelProfile::maxSize;

TEST(LevelProfileDefaults, ScalarsOfANewProfile) {
    const LevelProfile profile;
    EXPECT_EQ(profile.levelID, 0);
    EXPECT_EQ(profile.level, 0);
    EXPECT_EQ(profile.width, 9);
    EXPECT_EQ(profile.height, 9);
    EXPECT_EQ(profile.chipCount, 6);
    EXPECT_EQ(profile.targetColorCount, 30);
    EXPECT_EQ(profile.targetSugarDropsCount, 0);
    EXPECT_EQ(profile.firstStarScore, 100);
    EXPECT_EQ(profile.secondStarScore, 200);
    EXPECT_EQ(profile.thirdStarScore, 300);
    EXPECT_EQ(profile.stonePortion, 0.0f);
    EXPECT_EQ(profile.target, FieldTarget::Score);
    EXPECT_EQ(profile.limitation, Limitation::Moves);
    EXPECT_EQ(profile.moveCount, 30);
    EXPECT_EQ(profile.duraction, 100);
    EXPECT_EQ(LevelProfile::maxSize, 12);
    // The target counts have six entries, so 0 to 5 are the valid indices.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(profile.GetTargetCount(i), 0) << "entry " << i;
}

// Every slot exists, generators run along the top row, sugar exits along row 11 (below a 9 x 9
// board, so none inside it), and every other grid is empty.
TEST(LevelProfileDefaults, GridsOfANewProfile) {
    const LevelProfile profile;
    for (int y = 0; y < kMax; ++y) {
        for (int x = 0; x < kMax; ++x) {
            // The 144 cells run through the same checks, so the trace is what tells which cell a
            // failure belongs to.
            SCOPED_TRACE("x " + std::to_string(x) + ", y " + std::to_string(y));
            EXPECT_TRUE(profile.GetSlot(x, y));
            // The comparison on the right is the expected value: true for the 12 cells of row 0
            // and false for the other 132.
            EXPECT_EQ(profile.GetGenerator(x, y), y == 0);
            EXPECT_EQ(profile.GetSugarDrop(x, y), y == kMax - 1);
            EXPECT_EQ(profile.GetTeleport(x, y), 0);
            EXPECT_EQ(profile.GetChip(x, y), 0);
            EXPECT_EQ(profile.GetJelly(x, y), 0);
            EXPECT_EQ(profile.GetBlock(x, y), 0);
            EXPECT_EQ(profile.GetPowerup(x, y), 0);
            EXPECT_FALSE(profile.GetWallV(x, y));
            EXPECT_FALSE(profile.GetWallH(x, y));
        }
    }
}

TEST(LevelProfileEnums, ValuesAndNames) {
    // The numbers are fixed as well as the names, so an enumerator inserted ahead of one of these
    // makes the check fail.
    EXPECT_EQ(static_cast<int32_t>(FieldTarget::SugarDrop), 4);
    EXPECT_EQ(static_cast<int32_t>(Limitation::Time), 1);
    EXPECT_EQ(static_cast<int32_t>(Powerup::SimpleBomb), 0);
    EXPECT_EQ(static_cast<int32_t>(Powerup::ColorBomb), 2);
    // Going to text and back catches a name that only one of the two functions knows, or that they
    // spell differently.
    for (FieldTarget target : {FieldTarget::Score, FieldTarget::Jelly, FieldTarget::Block, FieldTarget::Color,
                               FieldTarget::SugarDrop}) {
        EXPECT_EQ(ParseFieldTarget(ToString(target)), target);
    }
    for (Limitation limitation : {Limitation::Moves, Limitation::Time}) {
        EXPECT_EQ(ParseLimitation(ToString(limitation)), limitation);
    }
    for (Powerup powerup : {Powerup::SimpleBomb, Powerup::CrossBomb, Powerup::ColorBomb}) {
        EXPECT_EQ(ParsePowerup(ToString(powerup)), powerup);
    }
    EXPECT_EQ(ToString(FieldTarget::Color), "Color");
    // SugarDrop is 4, so 5 is a value without an enumerator. ToString answers it instead of
    // throwing.
    EXPECT_EQ(ToString(static_cast<FieldTarget>(5)), "");
    // Names are matched exactly. Lower case or a trailing space finds nothing, and the failure is
    // reported as nullopt, not as an exception.
    EXPECT_EQ(ParseFieldTarget("score"), std::nullopt);
    EXPECT_EQ(ParseLimitation("Moves "), std::nullopt);
    EXPECT_EQ(ParsePowerup(""), std::nullopt);
}

TEST(LevelProfileIndex, EntryIsXPlusTwelveTimesY) {
    LevelProfile profile;
    profile.SetChip(0, 1, 5);
    EXPECT_EQ(profile.GetChip(0, 1), 5);
    // Reads the array directly, past the accessor: 0 + 12 * 1 = 12. A setter and getter that
    // agreed on some other layout would pass the line above and fail here.
    EXPECT_EQ((*profile.chip)[12], 5);
    // Only the flat index is checked: column 13 of row 0 is column 1 of row 1.
    profile.SetJelly(13, 0, 2);
    EXPECT_EQ(profile.GetJelly(1, 1), 2);
    // The row makes up for the negative column: -1 + 12 * 1 = 11, which is the last cell of row 0.
    profile.SetWallH(-1, 1, true);
    EXPECT_TRUE(profile.GetWallH(11, 0));
    profile.SetTeleport(11, 11, 7);
    // 11 + 12 * 11 = 143, the highest valid index.
    EXPECT_EQ((*profile.teleport)[143], 7);
}

// Each accessor pair fails on the indices just outside the grid and leaves every array unchanged.
TEST(LevelProfileIndex, OutOfRangeFailsAndChangesNothing) {
    struct Case {
        int x;
        int y;
    };
    // The first four give the indices -1, -12, 144 and 144, on both sides of the valid 0 to 143.
    // The last two use the extremes of int; for the fifth, x + 12 * y no longer fits into 32 bits.
    // The lowest int is written as a subtraction because 2147483648 is not an int literal.
    const Case outside[] = {
        {-1, 0}, {0, -1}, {0, 12}, {12, 11}, {2147483647, 2147483647}, {-2147483647 - 1, 0}};
    LevelProfile profile;
    // The baseline has to be a copy, which owns its arrays. A clone would share them, and a stray
    // write would then change both sides of the comparison at the end.
    const LevelProfile before = profile;
    for (const Case& c : outside) {
        SCOPED_TRACE("x " + std::to_string(c.x) + ", y " + std::to_string(c.y));
        EXPECT_THROW(profile.GetSlot(c.x, c.y), std::out_of_range);
        // The setters are given values unlike the defaults: slots start true and get false, walls
        // start false and get true, number grids start at 0 and get 1. A write that got through
        // would therefore show in the final comparison.
        EXPECT_THROW(profile.SetSlot(c.x, c.y, false), std::out_of_range);
        EXPECT_THROW(profile.GetGenerator(c.x, c.y), std::out_of_range);
        EXPECT_THROW(profile.SetGenerator(c.x, c.y, false), std::out_of_range);
        EXPECT_THROW(profile.GetSugarDrop(c.x, c.y), std::out_of_range);
        EXPECT_THROW(profile.SetSugarDrop(c.x, c.y, true), std::out_of_range);
        EXPECT_THROW(profile.GetWallV(c.x, c.y), std::out_of_range);
        EXPECT_THROW(profile.SetWallV(c.x, c.y, true), std::out_of_range);
        EXPECT_THROW(profile.GetWallH(c.x, c.y), std::out_of_range);
        EXPECT_THROW(profile.SetWallH(c.x, c.y, true), std::out_of_range);
        EXPECT_THROW(profile.GetTeleport(c.x, c.y), std::out_of_range);
        EXPECT_THROW(profile.SetTeleport(c.x, c.y, 1), std::out_of_range);
        EXPECT_THROW(profile.GetChip(c.x, c.y), std::out_of_range);
        EXPECT_THROW(profile.SetChip(c.x, c.y, 1), std::out_of_range);
        EXPECT_THROW(profile.GetJelly(c.x, c.y), std::out_of_range);
        EXPECT_THROW(profile.SetJelly(c.x, c.y, 1), std::out_of_range);
        EXPECT_THROW(profile.GetBlock(c.x, c.y), std::out_of_range);
        EXPECT_THROW(profile.SetBlock(c.x, c.y, 1), std::out_of_range);
        EXPECT_THROW(profile.GetPowerup(c.x, c.y), std::out_of_range);
        EXPECT_THROW(profile.SetPowerup(c.x, c.y, 1), std::out_of_range);
    }
    // The two indices next to the valid range 0 to 5.
    for (int index : {-1, 6}) {
        EXPECT_THROW(profile.GetTargetCount(index), std::out_of_range);
        EXPECT_THROW(profile.SetTargetCount(index, 9), std::out_of_range);
    }
    // The last valid index still answers, so the bound is not one too tight.
    EXPECT_EQ(profile.GetTargetCount(5), 0);
    // The pointers are dereferenced to compare contents. The pointers themselves differ, since the
    // baseline has its own arrays.
    EXPECT_EQ(*profile.slot, *before.slot);
    EXPECT_EQ(*profile.generator, *before.generator);
    EXPECT_EQ(*profile.sugarDrop, *before.sugarDrop);
    EXPECT_EQ(*profile.wallV, *before.wallV);
    EXPECT_EQ(*profile.wallH, *before.wallH);
    EXPECT_EQ(*profile.teleport, *before.teleport);
    EXPECT_EQ(*profile.chip, *before.chip);
    EXPECT_EQ(*profile.jelly, *before.jelly);
    EXPECT_EQ(*profile.block, *before.block);
    EXPECT_EQ(*profile.powerup, *before.powerup);
    EXPECT_EQ(*profile.countOfEachTargetCount, *before.countOfEachTargetCount);
}

TEST(LevelProfileIndex, MessageNamesAccessorAndCell) {
    const LevelProfile profile;
    try {
        // 13 + 12 * 11 = 145, so the message has to show both coordinates and the index worked out
        // from them.
        profile.GetChip(13, 11);
        // Reached only if the call returns normally. Without it the test would pass without having
        // checked the message.
        FAIL() << "no exception";
    } catch (const std::out_of_range& error) {
        // what() returns a C string, so the characters are compared; EXPECT_EQ would compare two
        // addresses.
        EXPECT_STREQ(error.what(),
                     "LevelProfile::GetChip(x 13, y 11): index x + 12 * y = 145 is outside 0-143");
    }
    try {
        profile.GetTargetCount(6);
        FAIL() << "no exception";
    } catch (const std::out_of_range& error) {
        EXPECT_STREQ(error.what(), "LevelProfile::GetTargetCount(6): index is outside 0-5");
    }
}

// Gives every scalar a value other than its default, so a field that a clone or copy leaves out is
// noticed. The portion 0.25 is exact in binary, which lets the tests compare it with plain
// equality.
LevelProfile TimeLevel() {
    LevelProfile profile;
    profile.levelID = 17;
    profile.level = 4;
    profile.width = 7;
    profile.height = 8;
    profile.chipCount = 5;
    profile.targetColorCount = 12;
    profile.targetSugarDropsCount = 3;
    profile.firstStarScore = 1000;
    profile.secondStarScore = 2000;
    profile.thirdStarScore = 3000;
    profile.stonePortion = 0.25f;
    profile.target = FieldTarget::Jelly;
    profile.limitation = Limitation::Time;
    profile.moveCount = 21;
    profile.duraction = 90;
    profile.SetTargetCount(2, 8);
    return profile;
}

// A clone is a second view of the same cells: a write through either profile is seen through the
// other.
TEST(LevelProfileClone, SharesEveryArrayBothWays) {
    LevelProfile source = TimeLevel();
    const auto clone = source.GetClone();

    clone->SetJelly(2, 3, 1);
    EXPECT_EQ(source.GetJelly(2, 3), 1);
    source.SetChip(4, 5, 9);
    EXPECT_EQ(clone->GetChip(4, 5), 9);
    clone->SetTargetCount(0, 6);
    EXPECT_EQ(source.GetTargetCount(0), 6);

    // These compare the pointers, so equal contents in separate arrays would not be enough. All
    // eleven arrays are covered.
    EXPECT_EQ(clone->countOfEachTargetCount, source.countOfEachTargetCount);
    EXPECT_EQ(clone->slot, source.slot);
    EXPECT_EQ(clone->generator, source.generator);
    EXPECT_EQ(clone->teleport, source.teleport);
    EXPECT_EQ(clone->sugarDrop, source.sugarDrop);
    EXPECT_EQ(clone->chip, source.chip);
    EXPECT_EQ(clone->jelly, source.jelly);
    EXPECT_EQ(clone->block, source.block);
    EXPECT_EQ(clone->powerup, source.powerup);
    EXPECT_EQ(clone->wallV, source.wallV);
    EXPECT_EQ(clone->wallH, source.wallH);
}

TEST(LevelProfileClone, TakesOverScalarsByValueButNotIdStonesOrLimit) {
    LevelProfile source = TimeLevel();
    const auto clone = source.GetClone();

    EXPECT_EQ(clone->level, 4);
    EXPECT_EQ(clone->width, 7);
    EXPECT_EQ(clone->height, 8);
    EXPECT_EQ(clone->chipCount, 5);
    EXPECT_EQ(clone->targetColorCount, 12);
    EXPECT_EQ(clone->targetSugarDropsCount, 3);
    EXPECT_EQ(clone->firstStarScore, 1000);
    EXPECT_EQ(clone->secondStarScore, 2000);
    EXPECT_EQ(clone->thirdStarScore, 3000);
    EXPECT_EQ(clone->target, FieldTarget::Jelly);
    EXPECT_EQ(clone->moveCount, 21);
    EXPECT_EQ(clone->duraction, 90);
    // A clone of a Time level is a Moves level without stones and without the identifier.
    EXPECT_EQ(clone->levelID, 0);
    EXPECT_EQ(clone->stonePortion, 0.0f);
    // The duration of 90 came across but the kind of limit did not, so whoever needs a timed clone
    // has to set the limitation on it.
    EXPECT_EQ(clone->limitation, Limitation::Moves);

    // Scalars belong to each profile alone, unlike the arrays: the source keeps its width of 7 and
    // the clone its height of 8.
    clone->width = 3;
    source.height = 11;
    EXPECT_EQ(source.width, 7);
    EXPECT_EQ(clone->height, 8);
}

// Copying differs from cloning in both respects: identifier, stones and limit come along, and the
// arrays are duplicated.
TEST(LevelProfileCopy, CopyConstructionAndAssignmentAreDeep) {
    LevelProfile source = TimeLevel();
    source.SetBlock(1, 2, 3);

    LevelProfile copy(source);
    EXPECT_EQ(copy.levelID, 17);
    EXPECT_EQ(copy.stonePortion, 0.25f);
    EXPECT_EQ(copy.limitation, Limitation::Time);
    EXPECT_EQ(copy.duraction, 90);
    EXPECT_EQ(copy.GetBlock(1, 2), 3);
    EXPECT_EQ(copy.GetTargetCount(2), 8);
    EXPECT_NE(copy.block, source.block);
    copy.SetBlock(1, 2, 5);
    copy.SetTargetCount(2, 1);
    EXPECT_EQ(source.GetBlock(1, 2), 3);
    EXPECT_EQ(source.GetTargetCount(2), 8);

    // Assigning over a profile that shares its arrays with a clone leaves the clone alone.
    LevelProfile assigned;
    // Must be taken before the assignment, so that both profiles hold the same arrays when it
    // happens. The assignment then has to give its target new arrays; writing into the shared ones
    // would put the 3 into the clone too.
    const auto clone = assigned.GetClone();
    assigned = source;
    EXPECT_EQ(assigned.GetBlock(1, 2), 3);
    EXPECT_EQ(clone->GetBlock(1, 2), 0);
    assigned.SetSlot(0, 0, false);
    EXPECT_TRUE(clone->GetSlot(0, 0));
    EXPECT_TRUE(source.GetSlot(0, 0));

    // Moving copies too, so the source keeps its arrays.
    LevelProfile moved(std::move(source));
    EXPECT_EQ(moved.GetBlock(1, 2), 3);
    EXPECT_EQ(source.GetBlock(1, 2), 3);  // NOLINT(bugprone-use-after-move): moving is copying here
}

TEST(LevelProfileMain, IsClassWideAndOnlyPoints) {
    // The pointer is class-wide and outlives this test, so its earlier value is kept for the end.
    LevelProfile* const previous = LevelProfile::main;
    {
        LevelProfile owned;
        LevelProfile::main = &owned;
        owned.width = 5;
        // The width was set after the pointer, so seeing 5 shows that main refers to the object
        // itself and not to a copy.
        EXPECT_EQ(LevelProfile::main->width, 5);
    }
    // The profile it pointed to ended with the block above, so main must be set to something else
    // before anyone reads it.
    LevelProfile::main = previous;
}

}  // namespace
}  // namespace chipfall
