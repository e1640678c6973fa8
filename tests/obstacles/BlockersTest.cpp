/*
 * Checks that blocks, weeds and branches get from a level description into the right cells, first
 * on a live board and then through a full scenario run. The first test looks at the links, flags
 * and numbers of the cells straight after the build, before anything moves. The second saves a
 * similar drawing as a level file, runs it and compares the report cell by cell.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "board/SlotGravity.h"
#include "content/LevelFile.h"
#include "content/Scenario.h"
#include "obstacles/ObstacleBoard.h"
#include "support/BoardText.h"

namespace chipfall {
namespace {

using testing::BoardText;
using testing::ObstacleBoard;

TEST(Blockers, BoardConstructionPlacesEachKindInItsCell) {
    ObstacleBoard game;
    FieldAssistant& board = game.Build(".b2 .w .% .b3j2");
    struct Case {
        int x;
        const char* name;
        int blocks;
        bool chip;
    };
    // The board description holds a block as its level, a weed as 4 and a branch as 5. Only the
    // branch shares its cell with a chip.
    const Case cases[] = {{0, "Block_0x0", 2, false},
                          {1, "Weed_1x0", 4, false},
                          {2, "Branch_2x0", 5, true},
                          {3, "Block_3x0", 3, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Slot& cell = game.Cell(c.x, 0);
        BlockInterface* blocker = cell.GetBlock();
        ASSERT_NE(blocker, nullptr);
        EXPECT_EQ(blocker->Object().GetName(), c.name);
        EXPECT_EQ(blocker->Object().GetParent(), &cell.Object());
        EXPECT_EQ(blocker->Object().GetPosition(), cell.Object().GetPosition());
        EXPECT_EQ(blocker->slot, &cell);
        EXPECT_FALSE(cell.gravity);
        EXPECT_EQ(board.field->blocks(c.x, 0), c.blocks);
        EXPECT_EQ(cell.GetChip() != nullptr, c.chip);
    }
    EXPECT_EQ(game.BlockerAt<Block>(3, 0)->level, 3);
    EXPECT_EQ(ObstacleBoard::Picture(game.BlockerAt<Block>(3, 0)->Object()), "block_3");
    // The registry lists weeds alone, so one entry is expected although the board has four
    // blockers.
    EXPECT_EQ(Weed::all, std::vector<Weed*>{game.BlockerAt<Weed>(1, 0)});
    EXPECT_FALSE(game.Cell(2, 0).slotGravity->IsEnabled());
    EXPECT_TRUE(game.Cell(1, 0).slotGravity->IsEnabled()) << "only a branch switches the cell's step off";
    for (int x = 0; x < 4; ++x) EXPECT_TRUE(game.Cell(x, 0).GetShadow()) << x;
    ASSERT_TRUE(game.Settle());
    game.ExpectIdle();
}

TEST(Blockers, TheRunReportNamesEachCellsBlockerAndJelly) {
    LevelProfile level = BoardText::ToProfile(".b2 .w 1% 2j3 3");
    level.chipCount = 4;
    const std::filesystem::path file =
        std::filesystem::path(::testing::TempDir()) / "chipfall_blockers_report.json";
    SaveLevelFile(level, file);
    ScenarioOptions options;
    options.level = file;
    ScenarioResult result = RunScenario(options);
    // Deleted before the first assertion, so a failing check leaves no file behind.
    std::filesystem::remove(file);
    ASSERT_TRUE(result.settled);
    const auto& cells = result.report["cells"];
    ASSERT_EQ(cells.size(), 5u);
    struct Case {
        nlohmann::ordered_json block;
        int blockLevel;
        int jelly;
    };
    // One row per drawn cell, from left to right. Only a block reports a level: a weed and a
    // branch give 0, and a cell without a blocker has a null name.
    const Case cases[] = {
        {"Block", 2, 0}, {"Weed", 0, 0}, {"Branch", 0, 0}, {nullptr, 0, 3}, {nullptr, 0, 0}};
    for (size_t x = 0; x < 5; ++x) {
        SCOPED_TRACE(x);
        EXPECT_EQ(cells[x]["block"], cases[x].block);
        EXPECT_EQ(cells[x]["blockLevel"], cases[x].blockLevel);
        EXPECT_EQ(cells[x]["jelly"], cases[x].jelly);
    }
    EXPECT_EQ(cells[2]["chipType"], "SimpleChip") << "the branch keeps its chip";
    // A settled run leaves no gravity count open.
    EXPECT_EQ(result.report["counters"]["gravity"], 0);
}

}  // namespace
}  // namespace chipfall
