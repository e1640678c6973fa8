// The game's move search against the analysis-based one on random boards: holes, walls, blocks,
// weeds and branches, stones and sugar drops, bombs of every kind, ready matches, emptied cells
// whose chip grid still names their last chip, and chips being destroyed. Each layout is built as
// a level once; its chips are then exchanged, recoloured, taken out and put back for many boards.
// A difference prints the seed, the board and both lists.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "board/Field.h"
#include "board/FieldAssistant.h"
#include "board/Slot.h"
#include "board/SlotForChip.h"
#include "chips/Chip.h"
#include "session/AnimationAssistant.h"
#include "session/MoveSearch.h"
#include "session/SessionAssistant.h"
#include "support/GameBoard.h"

namespace chipfall {
namespace {

using Move = SessionAssistant::Move;
using testing::GameBoard;

constexpr int layoutsPerSeed = 40;
constexpr int boardsPerLayout = 125;

class Dice {
public:
    explicit Dice(uint64_t seed) : engine_(seed) {}
    // Uniform over [a, b].
    int Between(int a, int b) { return std::uniform_int_distribution<int>(a, b)(engine_); }
    bool Chance(double p) { return std::bernoulli_distribution(p)(engine_); }

private:
    std::mt19937_64 engine_;
};

// A random level: its size, holes, walls, obstacles, stones and preset bombs; every chip preset,
// so that ready matches occur, and no generator, so that nothing refills an emptied cell.
LevelProfile RandomLayout(Dice& dice) {
    LevelProfile level;
    level.width = dice.Between(1, LevelProfile::maxSize);
    level.height = dice.Between(1, LevelProfile::maxSize);
    level.chipCount = dice.Between(3, 6);
    const double holes = dice.Between(0, 20) / 100.0;
    const double walls = dice.Between(0, 25) / 100.0;
    const double obstacles = dice.Between(0, 15) / 100.0;
    const double bombs = dice.Between(0, 25) / 100.0;
    for (int r = 0; r < LevelProfile::maxSize; ++r) {
        for (int c = 0; c < LevelProfile::maxSize; ++c) {
            level.SetGenerator(c, r, false);
            level.SetSlot(c, r, !dice.Chance(holes));
            level.SetChip(c, r, dice.Chance(0.05) ? Field::stoneCode : dice.Between(1, level.chipCount));
            if (dice.Chance(obstacles)) level.SetBlock(c, r, dice.Between(1, 5));
            if (level.GetChip(c, r) != Field::stoneCode && dice.Chance(bombs))
                level.SetPowerup(c, r, dice.Between(1, 3));
            level.SetWallV(c, r, dice.Chance(walls));
            level.SetWallH(c, r, dice.Chance(walls));
        }
    }
    return level;
}

// The board as text, top row first: per cell its chip ("-" none; the colour id, or S stone, U sugar,
// with s, x, c for a simple, cross or colour bomb and ! while destroyed), its grid id in brackets
// when the holder is empty or the id differs, B for a blocker, | and _ for walls on the right and
// above, and # for no cell.
std::string Describe(const FieldAssistant& builder) {
    const Field& field = *builder.field;
    std::ostringstream text;
    for (int y = field.height - 1; y >= 0; --y) {
        for (int x = 0; x < field.width; ++x) {
            std::string cell;
            const Slot* slot = builder.GetSlot(x, y);
            if (!field.slots(x, y) || !slot) {
                cell = "#";
            } else {
                const Chip* chip = slot->GetChip();
                if (!chip) {
                    cell = "-";
                } else if (chip->chipType == "SugarChip") {
                    cell = "U";
                } else if (chip->id < 0) {
                    cell = "S";
                } else {
                    cell = std::to_string(chip->id);
                    if (chip->chipType == "SimpleBomb") cell += "s";
                    if (chip->chipType == "CrossBomb") cell += "x";
                    if (chip->chipType == "ColorBomb") cell += "c";
                }
                if (chip && chip->destroing) cell += "!";
                if (!chip || chip->id != field.chips(x, y))
                    cell += "[" + std::to_string(field.chips(x, y)) + "]";
                if (field.blocks(x, y) >= 1) cell += "B";
            }
            if (field.wallsV(x, y)) cell += "|";
            if (field.wallsH(x, y)) cell += "_";
            text << cell << std::string(cell.size() < 9 ? 9 - cell.size() : 1, ' ');
        }
        text << '\n';
    }
    return text.str();
}

std::string Describe(const std::vector<Move>& moves) {
    std::ostringstream text;
    for (const Move& m : moves) {
        text << "(" << m.fromX << "," << m.fromY << ")-(" << m.toX << "," << m.toY << ") potencial "
             << m.potencial;
        if (m.solution) {
            const SessionAssistant::Solution& s = *m.solution;
            text << " solution at (" << s.x << "," << s.y << ") id " << s.id << " count " << s.count
                 << " potencial " << s.potencial << " h" << s.h << " v" << s.v << " +H" << s.posH << " -H"
                 << s.negH << " +V" << s.posV << " -V" << s.negV;
        }
        text << '\n';
    }
    return text.str();
}

// Changes the board in place, as play could leave it, without a frame: chips exchanged between
// cells, recoloured, taken out of their cells (whose grid entry keeps the chip's id) and put back
// into empty ones, a few marked as being destroyed.
class Shaker {
public:
    Shaker(FieldAssistant& builder, Dice& dice) : builder_(builder), dice_(dice) {}

    void Shake(int colours) {
        for (Chip* chip : destroyed_) chip->destroing = false;
        destroyed_.clear();
        std::vector<SlotForChip*> holders;
        const Field& field = *builder_.field;
        for (int x = 0; x < field.width; ++x) {
            for (int y = 0; y < field.height; ++y) {
                if (Slot* slot = builder_.GetSlot(x, y)) holders.push_back(slot->slotForChip);
            }
        }
        if (holders.empty()) return;
        const int last = static_cast<int>(holders.size()) - 1;
        for (int k = 0; k <= last; ++k) {
            Chip* a = holders[static_cast<size_t>(k)]->GetChip();
            Chip* b = holders[static_cast<size_t>(dice_.Between(0, last))]->GetChip();
            AnimationAssistant::main->SwapTwoItemNow(a, b);
        }
        for (SlotForChip* holder : holders) {
            Chip* chip = holder->GetChip();
            if (!chip && !parked_.empty() && dice_.Chance(0.5)) {
                Chip* back = parked_.back();
                parked_.pop_back();
                holder->SetChip(*back);
                continue;
            }
            if (!chip) continue;
            if (dice_.Chance(0.04)) {
                chip->ParentRemove();
                parked_.push_back(chip);
                continue;
            }
            if (chip->id >= 0 && dice_.Chance(0.3)) {
                chip->id = dice_.Between(0, colours - 1);
                holder->SetChip(*chip);  // the chip grid follows the new id
            }
            if (dice_.Chance(0.01)) {
                chip->destroing = true;
                destroyed_.push_back(chip);
            }
        }
    }

private:
    FieldAssistant& builder_;
    Dice& dice_;
    std::vector<Chip*> parked_;
    std::vector<Chip*> destroyed_;
};

class MoveSearchEquality : public ::testing::TestWithParam<uint64_t> {};

TEST_P(MoveSearchEquality, FindsExactlyTheMovesOfTheAnalysisOnRandomBoards) {
    const uint64_t seed = GetParam();
    Dice dice(seed);
    GameBoard game(seed);
    int boards = 0;
    int withMoves = 0;
    int bombPairs = 0;
    for (int layout = 0; layout < layoutsPerSeed; ++layout) {
        game.level = RandomLayout(dice);
        LevelProfile::main = &game.level;
        FieldAssistant& builder = game.Board();
        // The last layout's board goes in a frame of its own, before the next one is built.
        builder.RemoveField();
        game.engine.StepFrame();
        builder.CreateField();
        // A few sugar drops, replacing the chips of their cells.
        for (int i = dice.Between(0, 2); i > 0; --i) {
            const int x = dice.Between(0, game.level.width - 1);
            const int y = dice.Between(0, game.level.height - 1);
            Slot* slot = builder.GetSlot(x, y);
            if (!slot || slot->GetBlock()) continue;
            if (Chip* old = slot->GetChip()) old->HideChip();
            builder.GetSugarChip(x, y, slot->Object().GetPosition());
        }
        ASSERT_TRUE(game.Settle(0.1)) << "seed " << seed << ", layout " << layout;

        Shaker shaker(builder, dice);
        for (int b = 0; b < boardsPerLayout; ++b, ++boards) {
            if (b > 0) shaker.Shake(game.level.chipCount);
            const std::optional<std::vector<Move>> fast = SearchMoves(builder);
            ASSERT_TRUE(fast) << "the board at rest was not searched";
            const std::vector<Move> reference = game.Session().FindMovesReference();
            ASSERT_TRUE(*fast == reference)
                << "seed " << seed << ", layout " << layout << ", board " << b << "\n"
                << Describe(builder) << "fast:\n"
                << Describe(*fast) << "reference:\n"
                << Describe(reference);
            withMoves += reference.empty() ? 0 : 1;
            for (const Move& move : reference) bombPairs += move.solution ? 0 : 1;
        }
    }
    // The boards must exercise both answers and the bomb-pair rule, or the comparison proves little.
    EXPECT_GT(withMoves, boards / 2);
    EXPECT_LT(withMoves, boards);
    EXPECT_GT(bombPairs, 0);
}

// Four runs of 5000 boards, so that ctest can run them side by side.
INSTANTIATE_TEST_SUITE_P(Seeds, MoveSearchEquality, ::testing::Values(11u, 12u, 13u, 14u));

}  // namespace
}  // namespace chipfall
