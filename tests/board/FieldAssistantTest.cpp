/*
 * Builds boards from text drawings and checks the scene and the session that result. The drawing's
 * top row becomes the highest y, and cells, walls and jellies are then looked up by coordinates or
 * by object name. Right after a build the chips are still flying in, so tests that need chips at
 * rest let the game settle first. Later tests add bombs, crush a stone and replace one board with
 * another. Removed objects are watched through Ref, which turns false once its object is gone.
 */
#include <gtest/gtest.h>

#include <set>

#include "board/Slot.h"
#include "board/SlotForChip.h"
#include "chips/Chip.h"
#include "chips/SimpleChip.h"
#include "obstacles/Jelly.h"
#include "platform/SceneObject.h"
#include "session/AnimationAssistant.h"
#include "support/GameBoard.h"

namespace chipfall {
namespace {

using testing::GameBoard;

// The given text is the top row, y = 8; eight plain rows follow it.
std::string NineByNine(const std::string& topRow = ". . . . . . . . .") {
    std::string drawing = topRow + "\n";
    for (int row = 1; row < 9; ++row) drawing += ". . . . . . . . .\n";
    return drawing;
}

TEST(BoardConstruction, NineByNineMakesEightyOneNamedCellsUnderTheRoot) {
    GameBoard game;
    FieldAssistant& board = game.Build(NineByNine("4 . . . . . . . ."), 5);
    SceneObject* root = game.GetScene().Find("Slots");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetChildCount(), 81u);
    // A set, so two cells with the same name would leave one of the 81 expected names missing.
    std::set<std::string> names;
    for (size_t i = 0; i < root->GetChildCount(); ++i) names.insert(root->GetChild(i).GetName());
    for (int x = 0; x < 9; ++x) {
        for (int y = 0; y < 9; ++y) {
            const std::string name = "Slot_" + std::to_string(x) + "x" + std::to_string(y);
            EXPECT_TRUE(names.count(name)) << name;
            EXPECT_EQ(game.GetScene().Find(name), &board.GetSlot(x, y)->Object());
        }
    }
    // Profile row 0 is the top row: its preset colour slot 3 lands in cell (0, 8).
    EXPECT_EQ(board.GetSlot(0, 8)->GetChip()->id, game.Session().colorMask[3]);
    // Cells are 0.7 apart and the board is centred on the origin: column 0 lies at (0 - 4) * 0.7 =
    // -2.8 and row 8 at (8 - 4) * 0.7 = 2.8.
    EXPECT_FLOAT_EQ(board.GetSlot(0, 0)->Object().GetPosition().x, -2.8f);
    EXPECT_FLOAT_EQ(board.GetSlot(8, 8)->Object().GetPosition().y, 2.8f);
}

TEST(BoardConstruction, ALevelStartsWithOneEventAndSettlesWithEveryCounterAtZero) {
    GameBoard game;
    // The callback changes the level profile before the board is built from it.
    game.Build(NineByNine(), 6, [](LevelProfile& level) { level.moveCount = 17; });
    SessionAssistant& session = game.Session();
    EXPECT_EQ(session.eventCount, 1);
    EXPECT_EQ(session.movesCount, 17);
    // Holds just after the build, before a frame has run: one count for each of the 9 * 9 chips.
    EXPECT_EQ(session.gravity, 81) << "every first chip is flying in from (0, 2, 0)";
    ASSERT_TRUE(game.Settle());
    EXPECT_EQ(session.animate + session.matching + session.gravity, 0);
    // Compared exactly, without a tolerance, so a landed chip has to sit on its cell's position
    // and not merely near it.
    Chip& chip = *game.Board().GetSlot(4, 0)->GetChip();
    EXPECT_EQ(chip.Object().GetPosition(), game.Board().GetSlot(4, 0)->Object().GetPosition());
}

TEST(BoardConstruction, HorizontalWallOfProfileRowZeroSitsBetweenTheTopTwoRows) {
    GameBoard game;
    FieldAssistant& board = game.Build(NineByNine(". . ._ . . . . . ."));
    // The wall is drawn under cell (2, 8) but takes its name and parent from the cell below it,
    // (2, 7). Its height is midway between the rows at 2.1 and 2.8, which is 2.45 = 0.7 * 3.5.
    SceneObject* wall = game.GetScene().Find("WallH_2x7");
    ASSERT_NE(wall, nullptr);
    EXPECT_EQ(wall->GetParent(), &board.GetSlot(2, 7)->Object());
    EXPECT_FLOAT_EQ(wall->GetPosition().y, 0.7f * 3.5f);
    EXPECT_FLOAT_EQ(wall->GetEulerAngles().z, -90);
    // The slot's own neighbour link is cut by the wall. Code that has to respect walls goes
    // through this link.
    EXPECT_EQ((*board.GetSlot(2, 7))[Side::Top], nullptr);
    // The neighbour lookup by coordinates ignores walls.
    EXPECT_EQ(board.GetNearSlot(2, 7, Side::Top), board.GetSlot(2, 8));
}

TEST(BoardConstruction, WallWithoutACellOnItsOtherSideRemovesItself) {
    GameBoard game;
    game.Build(R"(
        .| #
        .  .
    )");
    // The wall is built first and removes itself within the next frame, so it can still be found
    // right after the build.
    EXPECT_NE(game.GetScene().Find("WallV_0x1"), nullptr);
    game.engine.StepFrame();
    EXPECT_EQ(game.GetScene().Find("WallV_0x1"), nullptr);
}

TEST(BoardConstruction, CellContentsFollowTheirCodes) {
    GameBoard game;
    // From left to right: a branch over a preset chip, a block of level 2, a stone, an empty cell,
    // no cell at all, and jelly of level 2 under a random chip.
    FieldAssistant& board = game.Build(R"(
        1%  2b2  S  -  #  .j2
    )");
    EXPECT_NE(board.GetSlot(0, 0)->GetChip(), nullptr) << "a branch cell keeps its chip";
    EXPECT_EQ(board.GetSlot(1, 0)->GetChip(), nullptr) << "a block cell has no chip";
    EXPECT_EQ(board.GetSlot(2, 0)->GetChip()->Object().GetName(), "Stone");
    EXPECT_EQ(board.GetSlot(3, 0)->GetChip(), nullptr);
    EXPECT_EQ(board.GetSlot(4, 0), nullptr);
    EXPECT_EQ(game.GetScene().Find("Slot_4x0"), nullptr);
    Jelly* jelly = board.GetJelly(5, 0);
    ASSERT_NE(jelly, nullptr);
    EXPECT_EQ(jelly->level, 2);
    EXPECT_EQ(jelly->Object().GetName(), "Jelly_5x0");
    EXPECT_EQ(board.GetJelly(4, 0), nullptr);
}

TEST(BoardConstruction, PresetBombReplacesTheFirstChipInItsColourWithoutScoring) {
    GameBoard game;
    FieldAssistant& board = game.Build(R"(
        1p1 1p2 1p3 -p1
    )",
                                       6);
    // Preset code 1 stands for colour slot 0, and the session's mask turns that slot into the
    // colour id.
    const std::string colour = FieldAssistant::chipTypes[static_cast<size_t>(game.Session().colorMask[0])];
    EXPECT_EQ(board.GetSlot(0, 0)->GetChip()->Object().GetName(), "CrossBomb_" + colour);
    EXPECT_EQ(board.GetSlot(1, 0)->GetChip()->Object().GetName(), "Bomb_" + colour);
    // This name has no underscore before the colour, unlike the other two bombs.
    EXPECT_EQ(board.GetSlot(2, 0)->GetChip()->Object().GetName(), "ColorBomb" + colour);
    EXPECT_EQ(board.GetSlot(2, 0)->GetChip()->chipType, "ColorBomb");
    EXPECT_EQ(board.GetSlot(0, 0)->GetChip()->powerId, 1);
    EXPECT_EQ(board.GetSlot(3, 0)->GetChip()->chipType, "CrossBomb") << "an empty cell still gets its bomb";
    EXPECT_EQ(board.field->powerUps(1, 0), 2);
    ASSERT_TRUE(game.Settle());
    EXPECT_EQ(game.Session().score, 0);
    // All four cells hold bombs, so a plain chip of this colour could only be one that was not
    // removed.
    EXPECT_EQ(game.GetScene().Find("Chip_" + colour), nullptr) << "the replaced chips are gone";
}

TEST(BoardConstruction, AddPowerupOnAnEmptyCellTakesOneOfTheColoursInPlay) {
    // One board shows one colour, so the ids are gathered over 40 seeds until the whole range for
    // two colours has turned up.
    std::set<int> seen;
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        GameBoard game(seed);
        FieldAssistant& board = game.Build("- .", 2);
        Chip* bomb = board.AddPowerup(0, 0, Powerup::ColorBomb);
        ASSERT_NE(bomb, nullptr);
        EXPECT_EQ(bomb->Object().GetName(),
                  std::string("ColorBomb") + FieldAssistant::chipTypes[static_cast<size_t>(bomb->id)]);
        seen.insert(bomb->id);
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1})) << "colour ids straight from the range, not through the mask";
}

TEST(BoardConstruction, AddPowerupOfARandomChipEndsWhenEveryPlainChipIsBeingMatched) {
    GameBoard game;
    FieldAssistant& board = game.Build(". . .");
    ASSERT_TRUE(game.Settle());
    // With every plain chip marked there is no candidate left, and the call has to return null
    // instead of drawing again without end.
    for (SimpleChip* chip : game.GetScene().FindBehaviours<SimpleChip>()) chip->mMatching = true;
    EXPECT_EQ(board.AddPowerup(Powerup::SimpleBomb), nullptr);
    // Frees one chip, the second in the list, which is the one in cell (1, 0). The random pick
    // then has a single possible result.
    game.GetScene().FindBehaviours<SimpleChip>()[1]->mMatching = false;
    Chip* bomb = board.AddPowerup(Powerup::SimpleBomb);
    ASSERT_NE(bomb, nullptr);
    EXPECT_EQ(bomb->chipType, "SimpleBomb");
    EXPECT_EQ(board.GetSlot(1, 0)->GetChip(), bomb);
    for (SimpleChip* chip : game.GetScene().FindBehaviours<SimpleChip>()) chip->mMatching = false;
}

TEST(BoardConstruction, AddPowerupOfARandomChipLeavesChipsInASwapOrOnTheirWayOut) {
    // The pick is random, so one lucky seed would prove little. Ignoring the chips' state would
    // hit cell (2, 0) about once in four.
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        GameBoard game(seed);
        FieldAssistant& board = game.Build(". . . .");
        ASSERT_TRUE(game.Settle());
        // The two chips of a running swap, and one already being destroyed.
        Ref<Chip> left = board.GetSlot(0, 0)->GetChip();
        Ref<Chip> right = board.GetSlot(1, 0)->GetChip();
        AnimationAssistant::main->SwapTwoItem(left.Get(), right.Get());
        // The swap has to be under way before a bomb is asked for; the assertion below confirms
        // it.
        game.engine.StepFrame();
        ASSERT_TRUE(AnimationAssistant::main->IsSwapping(*left));
        Chip& leaving = *board.GetSlot(3, 0)->GetChip();
        // Set by hand to stand for a chip on its way out, and cleared at the end of the loop.
        leaving.destroing = true;
        Chip* bomb = board.AddPowerup(Powerup::SimpleBomb);
        ASSERT_NE(bomb, nullptr);
        EXPECT_EQ(board.GetSlot(2, 0)->GetChip(), bomb) << "only the chip at rest was free";
        game.engine.StepFrame();
        // A bomb put in place of a swapping chip would destroy that chip, and its Ref would be
        // false by now.
        EXPECT_TRUE(left && right) << "the swapped chips are still there";
        leaving.destroing = false;
    }
}

TEST(BoardConstruction, AddPowerupOfARandomChipFindsNoneWhenEveryChipIsInASwap) {
    GameBoard game;
    FieldAssistant& board = game.Build(". .");
    ASSERT_TRUE(game.Settle());
    AnimationAssistant::main->SwapTwoItem(board.GetSlot(0, 0)->GetChip(), board.GetSlot(1, 0)->GetChip());
    game.engine.StepFrame();
    EXPECT_EQ(board.AddPowerup(Powerup::CrossBomb), nullptr);
    ASSERT_TRUE(game.Settle());
    EXPECT_NE(board.AddPowerup(Powerup::CrossBomb), nullptr) << "once the swap is over";
}

TEST(BoardConstruction, BlockCrushWithRadiusBreaksAStoneBehindAWall) {
    GameBoard game;
    FieldAssistant& board = game.Build(".| S");
    ASSERT_TRUE(game.Settle());
    Ref<Chip> stone = board.GetSlot(1, 0)->GetChip();
    // The last argument decides whether neighbours are hit as well. The wall between the two cells
    // does not shield the stone from it.
    board.BlockCrush(0, 0, false);
    EXPECT_FALSE(stone->destroing) << "without radius only the cell itself is hit";
    board.BlockCrush(0, 0, true);
    EXPECT_TRUE(stone->destroing);
    // The flag is set within the call, but the crush effect appears over the following frames. The
    // stone itself is gone once the board has settled.
    game.engine.StepFrames(6);
    EXPECT_NE(game.GetScene().FindAll("StoneCrush").size(), 0u);
    ASSERT_TRUE(game.Settle());
    EXPECT_FALSE(stone) << "the stone broke and left the board";
}

TEST(BoardConstruction, LookupsOutsideTheBoardAndBeforeIt) {
    GameBoard game;
    // The size can be asked for before a board exists and is then zero.
    EXPECT_EQ(FieldAssistant::width(), 0);
    EXPECT_EQ(FieldAssistant::height(), 0);
    FieldAssistant& board = game.Build(". .\n. .");
    EXPECT_EQ(FieldAssistant::width(), 2);
    EXPECT_EQ(board.GetNearSlot(0, 0, Side::Left), nullptr);
    EXPECT_EQ(board.GetSlot(2, 0), nullptr);
    EXPECT_EQ(board.GetBlock(-1, 0), nullptr);
    board.JellyCrush(0, 0);  // no jelly there: nothing happens
}

TEST(BoardConstruction, ANewBoardReplacesTheOldOneAtTheEndOfTheFrame) {
    GameBoard game;
    game.Build(". . .");
    Ref<SceneObject> oldRoot(game.GetScene().Find("Slots"));
    // Built in the same frame as the first board, while its three chips are still in flight and
    // counted in gravity. Those counts have to be returned, or gravity would not come back to
    // zero.
    game.Build(". .");
    game.engine.StepFrame();
    EXPECT_FALSE(oldRoot);
    EXPECT_EQ(game.GetScene().FindAll("Slots").size(), 1u);
    EXPECT_EQ(game.GetScene().Find("Slots")->GetChildCount(), 2u);
    ASSERT_TRUE(game.Settle());
    EXPECT_EQ(game.Session().gravity, 0) << "chips of the removed board gave their counts back";
}

}  // namespace
}  // namespace chipfall
