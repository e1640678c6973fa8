/*
 * Tests the board as plain grids, before objects exist for it: reading it from text, drawing the
 * first chips and mapping preset codes to colours. A chip code is 0 for random, 1 to 6 for a
 * colour slot and -1 for none, and FirstChipGeneration replaces colour codes with entries of the
 * colour mask. Since the draws are random, most rules are checked over many fixed seeds, so a
 * failure names a seed that repeats it. Expected boards are written in colour slots, which keeps
 * them independent of the mask.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "backends/headless/HeadlessEngine.h"
#include "board/Field.h"
#include "platform/Random.h"
#include "session/SessionAssistant.h"
#include "support/BoardText.h"

namespace chipfall {
namespace {

using testing::BoardText;

std::string Cell(int x, int y) {
    return "cell (" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

// The chip count has to be known before generation, as it limits which colours may be drawn.
Field Generate(std::string_view drawing, int chipCount, Random& random) {
    Field field = BoardText::ToField(drawing, chipCount, random);
    field.FirstChipGeneration();
    return field;
}

std::vector<std::string> LayoutRows(std::string_view layout) {
    std::vector<std::string> rows;
    std::istringstream lines{std::string(layout)};
    for (std::string line; std::getline(lines, line);) {
        // Spaces are dropped and blank lines skipped, so a layout may be spaced out for reading
        // without changing its size.
        std::string row;
        for (char c : line) {
            if (c != ' ') row += c;
        }
        if (!row.empty()) rows.push_back(row);
    }
    return rows;
}

// Checks a generated field against a layout drawn in colour slots, top row first, one character a
// cell: # no cell (and no chip), - no chip, S stone, 0-5 the colour the mask gives that slot,
// ? any of the colours in play (the first chipCount entries of the mask).
void ExpectLayout(const Field& field, std::string_view layout) {
    const std::vector<std::string> rows = LayoutRows(layout);
    ASSERT_EQ(rows.size(), static_cast<size_t>(field.height));
    const auto& mask = field.GetColorMask();
    // The end of the colours in play, not their start: with chipCount 3 the range is mask[0] to
    // mask[2].
    const auto inPlay = mask.begin() + field.chipCount;
    for (int y = 0; y < field.height; ++y) {
        // The layout lists its top row first while y grows upwards, so in a field of height 3 the
        // cell row y = 2 is read from row 0.
        const std::string& row = rows[static_cast<size_t>(field.height - 1 - y)];
        ASSERT_EQ(row.size(), static_cast<size_t>(field.width));
        for (int x = 0; x < field.width; ++x) {
            const char want = row[static_cast<size_t>(x)];
            const int got = field.chips(x, y);
            SCOPED_TRACE(Cell(x, y) + ", layout '" + want + "', field\n" + BoardText::ChipsOf(field));
            if (want == '#') {
                EXPECT_FALSE(field.slots(x, y));
                EXPECT_EQ(got, -1);
            } else if (want == '-') {
                EXPECT_EQ(got, -1);
            } else if (want == 'S') {
                EXPECT_EQ(got, Field::stoneCode);
            } else if (want == '?') {
                // A colour outside the range makes find return its end, so inequality means that
                // the colour is in play.
                EXPECT_NE(std::find(mask.begin(), inPlay, got), inPlay);
            } else {
                // The digit is a slot, not a colour: '3' expects whatever mask[3] holds.
                EXPECT_EQ(got, mask[static_cast<size_t>(want - '0')]);
            }
        }
    }
}

// True if following the mask from slot 0 visits all six slots before coming back. {1, 2, 3, 4, 5,
// 0} returns at step 6 and passes; {1, 0, 3, 4, 5, 2} is a permutation too, but returns at step 2
// and fails.
bool IsSixCycle(const std::array<int32_t, 6>& mask) {
    std::array<int32_t, 6> sorted = mask;
    std::sort(sorted.begin(), sorted.end());
    // Also keeps the walk below in bounds, since each entry is now known to be 0 to 5.
    if (sorted != std::array<int32_t, 6>{0, 1, 2, 3, 4, 5}) return false;
    int slot = 0;
    for (int step = 1; step <= 6; ++step) {
        slot = mask[static_cast<size_t>(slot)];
        if (slot == 0) return step == 6;
    }
    return false;
}

TEST(FieldGrids, EveryGridIsTheBoardSizeAndStartsEmpty) {
    Random random;
    Field field(3, 2, random);
    EXPECT_EQ(field.width, 3);
    EXPECT_EQ(field.height, 2);
    for (int x = 0; x < 3; ++x) {
        for (int y = 0; y < 2; ++y) {
            SCOPED_TRACE(Cell(x, y));
            EXPECT_FALSE(field.slots(x, y));
            EXPECT_FALSE(field.generator(x, y));
            EXPECT_FALSE(field.sugarDrop(x, y));
            EXPECT_FALSE(field.wallsH(x, y));
            EXPECT_FALSE(field.wallsV(x, y));
            EXPECT_EQ(field.teleport(x, y), 0);
            EXPECT_EQ(field.chips(x, y), 0);
            EXPECT_EQ(field.powerUps(x, y), 0);
            EXPECT_EQ(field.blocks(x, y), 0);
            EXPECT_EQ(field.jellies(x, y), 0);
        }
    }
    // Direct access to a grid throws outside the board. The wall grids have the size of the board
    // as well, so row 2 of a field two cells high is already outside.
    EXPECT_THROW(field.chips(3, 0), std::out_of_range);
    EXPECT_THROW(field.slots(-1, 0), std::out_of_range);
    EXPECT_THROW(field.wallsH(0, 2), std::out_of_range);
    EXPECT_THROW(field.blocks(0, -1), std::out_of_range);
}

TEST(FieldLookups, OutsideTheBoardIsNoCellAndNoChip) {
    Random random;
    Field field(3, 2, random);
    for (int x = 0; x < 3; ++x) {
        for (int y = 0; y < 2; ++y) {
            field.slots(x, y) = true;
            field.chips(x, y) = 4;
        }
    }
    EXPECT_TRUE(field.GetSlot(2, 1));
    EXPECT_EQ(field.GetChip(2, 1), 4);
    const std::vector<std::pair<int, int>> outside = {{-1, 0}, {3, 0}, {0, -1}, {0, 2}, {-5, 9}};
    // One cell beyond each side, and one far off in both directions.
    for (const auto& [x, y] : outside) {
        SCOPED_TRACE(Cell(x, y));
        EXPECT_FALSE(field.GetSlot(x, y));
        // Outside the board the lookup gives 0 and not the -1 of an empty cell, so it cannot tell
        // whether a cell exists. That takes GetSlot.
        EXPECT_EQ(field.GetChip(x, y), 0);
    }
}

// A board drawn as text reaches the field the right way up: profile row 0 is the top row.
TEST(FieldFromText, RowsAreTurnedTheRightWayUp) {
    Random random;
    // The suffixes are b for a block and its level, j for jelly, p for a bomb, t for a teleport
    // target, % for a branch, _ for a wall below, | for a wall to the right and ^ for a generator.
    const LevelProfile level = BoardText::ToProfile(R"(
        1_  .b2j3  #
        S|  -%p1   .t14^
    )");
    EXPECT_EQ(level.width, 3);
    EXPECT_EQ(level.height, 2);
    Field field = BoardText::ToField(level, random);
    EXPECT_EQ(field.chips(0, 1), 1);
    EXPECT_EQ(field.chips(0, 0), Field::stoneCode);
    EXPECT_EQ(field.blocks(1, 1), 2);
    EXPECT_EQ(field.jellies(1, 1), 3);
    EXPECT_FALSE(field.slots(2, 1));
    EXPECT_TRUE(field.slots(2, 0));
    EXPECT_EQ(field.chips(1, 0), -1);
    // A branch is stored in the block grid as 5, next to the levels of ordinary blocks.
    EXPECT_EQ(field.blocks(1, 0), 5);
    EXPECT_EQ(field.powerUps(1, 0), 1);
    EXPECT_EQ(field.teleport(2, 0), 14);
    EXPECT_TRUE(field.wallsV(0, 0));
    // The wall is drawn at cell (0, 1) but stored at (0, 0), the cell beneath it.
    EXPECT_TRUE(field.wallsH(0, 0)) << "the wall under the top-left cell";
    EXPECT_TRUE(field.generator(2, 0));
    EXPECT_FALSE(field.generator(0, 1)) << "drawn generators replace the default top row";
    // Refused are an unknown character, rows of unequal length and a block level above 3.
    EXPECT_THROW(BoardText::ToProfile(". x"), std::invalid_argument);
    EXPECT_THROW(BoardText::ToProfile(". .\n."), std::invalid_argument);
    EXPECT_THROW(BoardText::ToProfile(".b4"), std::invalid_argument);
}

TEST(FieldNewRandomChip, AnEmptyMarkedCellIsLeftAloneAndDrawsNothing) {
    Random random(7);
    Field field(1, 1, random);
    field.chipCount = 6;
    field.chips(0, 0) = -1;
    field.NewRandomChip(0, 0, true);
    EXPECT_EQ(field.chips(0, 0), -1);
    // A second generator with the same seed shows whether a number was used up: the next values
    // agree only if the call drew nothing.
    Random untouched(7);
    EXPECT_EQ(random.NextUInt(), untouched.NextUInt());
}

// The middle of a 3 x 3 field whose four neighbours hold every code 1-4.
class FieldCrowdedCell : public ::testing::TestWithParam<bool> {
protected:
    // These are codes before the mask is applied. With chipCount 4 the neighbours above, right,
    // below and left take every code the middle cell could draw.
    static void Crowd(Field& field) {
        field.chipCount = 4;
        field.chips(1, 2) = 1;
        field.chips(2, 1) = 2;
        field.chips(1, 0) = 3;
        field.chips(0, 1) = 4;
    }
};

// With no free code the redraw would never end; the cell keeps one more draw instead. Without
// `unmatching` the first draw stands, neighbours or not.
TEST_P(FieldCrowdedCell, EndsWithAPredictableDraw) {
    const bool unmatching = GetParam();
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Random random(seed);
        Field field(3, 3, random);
        Crowd(field);
        field.NewRandomChip(1, 1, unmatching);
        // Repeats the draws of the field from the same seed. The upper end of Range is exclusive,
        // so (1, 5) gives the codes 1 to 4.
        Random reference(seed);
        const int first = reference.Range(1, 5);
        const int second = reference.Range(1, 5);
        // The first draw is certain to equal some neighbour. With unmatching it is therefore
        // rejected, and the second one stands although it matches as well.
        EXPECT_EQ(field.chips(1, 1), unmatching ? second : first);
    }
}

INSTANTIATE_TEST_SUITE_P(Unmatching, FieldCrowdedCell, ::testing::Bool());

// One colour only: every random cell after the first has its only code taken by a neighbour.
TEST(FieldGeneration, OneColourBoardEnds) {
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        Random random(seed);
        Field field = Generate(". . .\n. . .\n. . .", 1, random);
        // Code 1 is the only one to draw, so each cell shows the colour of slot 0 even though its
        // neighbours do too.
        ExpectLayout(field, "0 0 0\n0 0 0\n0 0 0");
    }
}

TEST(FieldGeneration, CellWithEveryCodeAroundItEnds) {
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        Random random(seed);
        // The middle cell has no free code left, so its colour may be any of the four. The test is
        // mainly that generation comes to an end.
        Field field = Generate(". 1 .\n2 . 3\n. 4 .", 4, random);
        ExpectLayout(field, "? 0 ?\n1 ? 2\n? 3 ?");
    }
}

struct NoMatchCase {
    const char* name;
    const char* drawing;
    int chipCount;
};

class FieldRandomChips : public ::testing::TestWithParam<NoMatchCase> {};

// Every '.' of the drawing is a random chip; none may equal any orthogonal neighbour, presets,
// stones and other random chips alike.
TEST_P(FieldRandomChips, NeverEqualAnOrthogonalNeighbour) {
    const NoMatchCase& param = GetParam();
    const LevelProfile level = BoardText::ToProfile(param.drawing);
    for (uint64_t seed = 1; seed <= 300; ++seed) {
        Random random(seed);
        Field field = BoardText::ToField(level, random);
        // Set after the conversion from text but before generation, which reads it.
        field.chipCount = param.chipCount;
        field.FirstChipGeneration();
        const auto& mask = field.GetColorMask();
        for (int x = 0; x < field.width; ++x) {
            for (int y = 0; y < field.height; ++y) {
                // The profile counts rows from the top and the field from the bottom.
                const int r = field.height - 1 - y;
                const int block = level.GetBlock(x, r);
                // Keeps the random cells alone: a slot, chip code 0, and either no block or a
                // branch (5), under which a chip survives. Other blocks clear their cell, so there
                // is no colour to check.
                if (!level.GetSlot(x, r) || level.GetChip(x, r) != 0 || (block != 0 && block != 5)) continue;
                const int colour = field.chips(x, y);
                SCOPED_TRACE("seed " + std::to_string(seed) + ", " + Cell(x, y) + "\n" +
                             BoardText::ChipsOf(field));
                EXPECT_NE(std::find(mask.begin(), mask.begin() + param.chipCount, colour),
                          mask.begin() + param.chipCount);
                // The comparison uses colours, while generation keeps codes apart. The mask gives
                // each slot its own colour, so different codes stay different.
                for (auto [dx, dy] : {std::pair{0, 1}, {1, 0}, {0, -1}, {-1, 0}}) {
                    // Direct access throws outside the board, so cells on the edge skip the
                    // missing neighbours.
                    if (!field.chips.Contains(x + dx, y + dy)) continue;
                    EXPECT_NE(colour, field.chips(x + dx, y + dy)) << "neighbour " << Cell(x + dx, y + dy);
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Boards, FieldRandomChips,
                         ::testing::Values(NoMatchCase{"TwoCellsTwoColours", ". .", 2},
                                           NoMatchCase{"AllRandomThreeColours",
                                                       ". . . . . . .\n. . . . . . .\n. . . . . . .\n"
                                                       ". . . . . . .\n. . . . . . .\n. . . . . . .",
                                                       3},
                                           NoMatchCase{"AllRandomSixColours",
                                                       ". . . . .\n. . . . .\n. . . . .\n. . . . .", 6},
                                           NoMatchCase{"PresetsStonesAndHoles",
                                                       ". 1 . 2 .\n3 . S . 4\n. 5 # 1 .\n"
                                                       ". . 2b1 . 3\n4 .% . 5 .",
                                                       5}),
                         [](const auto& info) { return std::string(info.param.name); });

// The layout uses the alphabet of ExpectLayout, while the drawing uses that of BoardText: a preset
// 1 in the drawing is slot 0 in the layout.
struct LayoutCase {
    const char* name;
    const char* drawing;
    int chipCount;
    const char* layout;
};

class FieldLayouts : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(FieldLayouts, MatchOverManySeeds) {
    const LayoutCase& param = GetParam();
    for (uint64_t seed = 1; seed <= 50; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Random random(seed);
        // A failed size assertion leaves ExpectLayout but not this loop, so the remaining seeds
        // are still tried.
        ExpectLayout(Generate(param.drawing, param.chipCount, random), param.layout);
    }
}

// The last case has two colours in play but presets up to 6: chipCount limits the random draws,
// not the presets, and all six slots go through the mask. In the stone case a lone chip between
// two stones gets the only colour there is.
INSTANTIATE_TEST_SUITE_P(
    EdgeCases, FieldLayouts,
    ::testing::Values(
        // Presets 1 on the left and 2 below leave the middle cell only the third colour.
        LayoutCase{"OnlyFreeCodeIsTaken", "- . -\n1 . .\n- 2 -", 3, "- ? -\n0 2 ?\n- 1 -"},
        // Blocks of every level and weeds clear their cell; a branch keeps its chip (a stone too),
        // and its -1 becomes a random chip.
        LayoutCase{"BlockersClearButBranchesKeep", "4b1 4b2 4b3 4w 4% -% S%", 6, "- - - - 3 ? S"},
        LayoutCase{"CellsWithoutSlotHoldNoChip", "# 1 #\n. S .", 2, "# 0 #\n? S ?"},
        LayoutCase{"StoneStaysAndAnyCodeMayTouchIt", "S . S", 1, "S 0 S"},
        LayoutCase{"PresetSlotsMapThroughTheMask", "1 2 3 4 5 6", 2, "0 1 2 3 4 5"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FieldGeneration, TwoCellsOfTwoColoursShowBothColoursInPlay) {
    for (uint64_t seed = 1; seed <= 50; ++seed) {
        Random random(seed);
        Field field = Generate(". .", 2, random);
        const auto& mask = field.GetColorMask();
        // The two cells are neighbours and must differ, so with two colours in play both have to
        // appear, in either order.
        const std::set<int> shown = {field.chips(0, 0), field.chips(1, 0)};
        EXPECT_EQ(shown, (std::set<int>{mask[0], mask[1]})) << "seed " << seed;
    }
}

TEST(FieldGeneration, NegativeCodesOtherThanMinusOneStayEmptyEvenUnderABranch) {
    Random random;
    LevelProfile level = BoardText::ToProfile(". . .");
    // Set on the profile itself, since a drawing writes an empty cell as -1.
    level.SetChip(0, 0, -2);
    level.SetChip(1, 0, -3);
    // A branch turns -1 into a random chip, but it must leave -3 as it is.
    level.SetBlock(1, 0, 5);
    Field field = BoardText::ToField(level, random);
    field.FirstChipGeneration();
    EXPECT_EQ(field.chips(0, 0), -2);
    EXPECT_EQ(field.chips(1, 0), -3);
}

TEST(FieldGeneration, PresetSlotsNeverShowTheirOwnColour) {
    for (uint64_t seed = 1; seed <= 200; ++seed) {
        Random random(seed);
        Field field = Generate("1 6", 6, random);
        // Follows from the mask being a single cycle of six: no slot maps to itself, so preset 1
        // is never colour 0 and preset 6 never colour 5.
        EXPECT_NE(field.chips(0, 0), 0) << "seed " << seed;
        EXPECT_NE(field.chips(1, 0), 5) << "seed " << seed;
    }
}

TEST(FieldColourMask, IsAlwaysASixCycleAndEveryCycleAppears) {
    std::set<std::array<int32_t, 6>> seen;
    // With 120 possible cycles, 3000 seeds give about 25 boards for each, enough for all of them
    // to turn up.
    for (uint64_t seed = 1; seed <= 3000; ++seed) {
        Random random(seed);
        const Field field = Generate(".", 6, random);
        ASSERT_TRUE(IsSixCycle(field.GetColorMask())) << "seed " << seed;
        seen.insert(field.GetColorMask());
    }
    // Starting the cycle at slot 0, the other five can follow in any order: 5 * 4 * 3 * 2 * 1 =
    // 120.
    EXPECT_EQ(seen.size(), 120u) << "there are 5! cyclic orders of six colours";
}

TEST(FieldColourMask, WithoutASessionTheFieldKeepsIt) {
    // Guards the premise: a session left over from another test would take part in the generation.
    ASSERT_EQ(SessionAssistant::main, nullptr);
    Random random(3);
    const Field field = Generate("1", 6, random);
    EXPECT_TRUE(IsSixCycle(field.GetColorMask()));
    EXPECT_EQ(field.chips(0, 0), field.GetColorMask()[0]);
}

TEST(FieldColourMask, BecomesTheSessionsMask) {
    HeadlessEngine engine;
    // Created before the field is generated, because generation looks for the session through
    // main.
    SessionAssistant& session = engine.GetScene().CreateObject("Session").AddBehaviour<SessionAssistant>();
    ASSERT_EQ(SessionAssistant::main, &session);
    Field field = Generate("1 2", 6, engine.GetEngine().GetRandom());
    EXPECT_EQ(session.colorMask, field.GetColorMask());
    EXPECT_TRUE(IsSixCycle(session.colorMask));
    // Code 2 is slot 1, so the chip's colour can be read from the session's copy of the mask.
    EXPECT_EQ(field.chips(1, 0), session.colorMask[1]);
}

class FieldInvalidCodes : public ::testing::TestWithParam<int> {};

TEST_P(FieldInvalidCodes, FailNamingTheCell) {
    const int code = GetParam();
    Random random;
    LevelProfile level = BoardText::ToProfile(". .\n. .");
    // Profile row 0 becomes y = 1 on this board of height 2, and the error has to name the cell in
    // board coordinates.
    level.SetChip(1, 0, code);  // the top-right cell, board (1, 1)
    Field field = BoardText::ToField(level, random);
    try {
        field.FirstChipGeneration();
        ADD_FAILURE() << "code " << code << " was accepted";
    } catch (const std::out_of_range& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("(1, 1)"), std::string::npos) << message;
        // The message gives the code as written in the level, so a faulty level can be corrected
        // from the text alone.
        EXPECT_NE(message.find("code " + std::to_string(code)), std::string::npos) << message;
    }
}

TEST_P(FieldInvalidCodes, AreHarmlessWhereNoChipCanBe) {
    const int code = GetParam();
    Random random;
    LevelProfile level = BoardText::ToProfile("#  .b1");
    // The first cell has no slot and the second lies under a block. Both are cleared to no chip,
    // so the invalid code is not looked up in the mask.
    level.SetChip(0, 0, code);
    level.SetChip(1, 0, code);
    Field field = BoardText::ToField(level, random);
    EXPECT_NO_THROW(field.FirstChipGeneration());
    EXPECT_EQ(BoardText::ChipsOf(field), "# -");
}

// Each code runs through both tests above: refused where a chip would stand, ignored where none
// can.
INSTANTIATE_TEST_SUITE_P(Codes, FieldInvalidCodes, ::testing::Values(7, 8, 10, 11, 99));

}  // namespace
}  // namespace chipfall
