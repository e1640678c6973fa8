/*
 * Swaps two bombs on a real board and follows the combination from the swap to the board at rest.
 * MixBoard draws the board, starts the resolution loop and steps until the one effect has opened;
 * the tests then check what it strikes, makes, counts and plays. Most finish with ExpectAllClear,
 * because an effect holds a `matching` count while it works and has to give it back. The later
 * tests disturb an effect halfway, by a hit, by switching it off and by rebuilding the board, and
 * the last one mixes a pair that has no effect.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "chips/BombMixEffect.h"
#include "chips/ColorMixEffect.h"
#include "chips/CrossCrossMixEffect.h"
#include "chips/Lightning.h"
#include "chips/SimpleBomb.h"
#include "chips/SimpleChip.h"
#include "chips/SimpleCrossMixEffect.h"
#include "chips/SimpleSimpleMixEffect.h"
#include "session/SwapBoard.h"

namespace chipfall {
namespace {

using testing::SwapBoard;

// A settled board with the resolution loop running and the combination sounds audible, on which
// two bombs are swapped through the animator.
class MixBoard : public SwapBoard {
public:
    // Gives the three combination sounds one clip each, named like the entry, so that Played can
    // be asked for them by name. The loop takes the entries by reference because it must change
    // the static table itself.
    explicit MixBoard(bool generators = true) : generators_(generators) {
        for (AudioAssistant::Sound& entry : AudioAssistant::data) {
            if (entry.name != "BombCrush" && entry.name != "CrossBombCrush" && entry.name != "ColorBombCrush")
                continue;
            auto clip = std::make_shared<AudioClip>();
            clip->name = entry.name;
            entry.clips = {clip};
        }
    }

    // Without generators, the callback turns them off over the largest possible field, so it need
    // not know the size of the drawing. Cells emptied later then get no new chips from above.
    void Begin(std::string_view drawing) {
        Start(drawing, [this](LevelProfile& level) {
            if (generators_) return;
            for (int x = 0; x < LevelProfile::maxSize; ++x) {
                for (int y = 0; y < LevelProfile::maxSize; ++y) level.SetGenerator(x, y, false);
            }
        });
        Session().StartRoutine(Session().FindingSolutionsRoutine());
    }

    // The first cell is the pressed bomb and the second its partner. The order matters to callers,
    // since the effect appears in the partner's cell.
    void SwapCells(int ax, int ay, int bx, int by) {
        Animator().SwapTwoItem(&ChipAt(ax, ay), &ChipAt(bx, by));
    }

    std::vector<BombMixEffect*> Effects() { return GetScene().FindBehaviours<BombMixEffect>(); }

    // Steps until the one effect on the board has opened (holds its `matching` count).
    BombMixEffect* StepUntilOpened(int cap = 600) {
        // Stays null when the cap runs out before an effect opens, so callers check the result
        // before using it. Two effects at once do not count as opened either.
        BombMixEffect* opened = nullptr;
        engine.StepUntil(
            [&] {
                const std::vector<BombMixEffect*> effects = Effects();
                if (effects.size() == 1 && effects.front()->HoldsMatching()) opened = effects.front();
                return opened != nullptr;
            },
            cap);
        return opened;
    }

    // Settles the board after the effect and checks that nothing of it is left behind.
    void ExpectAllClear() {
        // A failed ASSERT leaves only this helper, not the test that called it. The counters are
        // read after the board has settled: above zero, something kept its count; below zero, it
        // was given back twice.
        ASSERT_TRUE(Settle(1.5, 4000)) << "the board never came to rest";
        EXPECT_TRUE(Effects().empty()) << "the effect removed itself";
        EXPECT_EQ(Session().animate, 0);
        EXPECT_EQ(Session().matching, 0);
        EXPECT_EQ(Session().gravity, 0);
    }

private:
    bool generators_;
};

// Five by five random chips; the middle row holds two bombs side by side at (1, 2) and (2, 2).
std::string TwoBombs(int left, int right) {
    // The number is the preset code of the bomb: TwoBombs(2, 1) draws the middle row as ". .p2 .p1
    // . .", a simple bomb left of a cross bomb.
    const std::string l = ".p" + std::to_string(left);
    const std::string r = ".p" + std::to_string(right);
    return ". . . . .\n. . . . .\n. " + l + " " + r + " . .\n. . . . .\n. . . . .\n";
}

struct PairCase {
    int left;  // preset bomb code: 1 cross, 2 simple, 3 colour
    int right;
    const char* effect;
    const char* sound;
};

class BombMixPairs : public ::testing::TestWithParam<PairCase> {};

// Each pair of the table is played twice, each time on a fresh board, so the six rows make twelve
// swaps.
TEST_P(BombMixPairs, EitherBombSwappedOntoTheOtherGivesTheEffectOfThePair) {
    const PairCase& c = GetParam();
    for (const bool pressLeft : {true, false}) {
        SCOPED_TRACE(pressLeft ? "left bomb pressed" : "right bomb pressed");
        MixBoard game;
        game.Begin(TwoBombs(c.left, c.right));
        const int moves = game.Session().movesCount;
        const int events = game.Session().eventCount;
        // The combination takes the cell of the bomb that was not pressed.
        const int bx = pressLeft ? 2 : 1;
        // Taken before the swap. Chips change places but the cell stays, so its address can be
        // compared with the effect's parent slot afterwards.
        SlotForChip& partnerCell = game.HolderAt(bx, 2);
        if (pressLeft) {
            game.SwapCells(1, 2, 2, 2);
        } else {
            game.SwapCells(2, 2, 1, 2);
        }
        BombMixEffect* effect = game.StepUntilOpened();
        ASSERT_NE(effect, nullptr) << "no " << c.effect << " opened";
        EXPECT_EQ(effect->Object().GetName(), c.effect);
        EXPECT_EQ(effect->GetChip()->parentSlot.Get(), &partnerCell);
        EXPECT_EQ(game.Session().movesCount, moves - 1);
        EXPECT_EQ(game.Session().eventCount, events + 1) << "the combination is one event";
        EXPECT_GE(game.Played(c.sound), 1u) << c.sound;
        // The cast gives null for the three pairs without a colour bomb, and the check is skipped
        // there. For the others the target is the partner's kind, for example colour with simple
        // spreads simple bombs.
        if (auto* colour = dynamic_cast<ColorMixEffect*>(effect)) {
            const std::string name = c.effect;
            const Powerup expected = name == "ColorColorMixEffect"    ? Powerup::ColorBomb
                                     : name == "SimpleColorMixEffect" ? Powerup::SimpleBomb
                                                                      : Powerup::CrossBomb;
            EXPECT_EQ(colour->targetBomb, expected);
        }
        game.ExpectAllClear();
    }
}

INSTANTIATE_TEST_SUITE_P(CombinationTable, BombMixPairs,
                         ::testing::Values(PairCase{1, 1, "CrossCrossMixEffect", "CrossBombCrush"},
                                           PairCase{2, 2, "SimpleSimpleMixEffect", "BombCrush"},
                                           PairCase{3, 3, "ColorColorMixEffect", "ColorBombCrush"},
                                           PairCase{1, 2, "SimpleCrossMixEffect", "CrossBombCrush"},
                                           PairCase{1, 3, "CrossColorMixEffect", "ColorBombCrush"},
                                           PairCase{2, 3, "SimpleColorMixEffect", "ColorBombCrush"}));

TEST(BombMix, TwoSimpleBombsAtTheEdgeClearTheDiscCellsThatExist) {
    MixBoard game;
    // Two simple bombs in the bottom left corner of a 6 x 5 board; the effect lands on (0, 0).
    game.Begin(R"(
        . . . . . .
        . . . . . .
        . . . . . .
        . . . . . .
        .p2 .p2 . . . .
    )");
    game.SwapCells(1, 0, 0, 0);
    BombMixEffect* effect = game.StepUntilOpened();
    ASSERT_NE(effect, nullptr);
    ASSERT_EQ(effect->GetChip()->parentSlot.Get(), &game.HolderAt(0, 0));
    // The column of the pressed bomb has fallen by one before the effect opened; the disc hits at
    // once, and the crushed chips are still in their cells in this frame.
    int crushed = 0;
    for (int x = 0; x < 6; ++x) {
        for (int y = 0; y < 5; ++y) {
            // A disc of radius 3 around (0, 0), cut off by the board's edges: (2, 2) gives 8 and
            // is hit, (3, 1) gives 10 and is spared. By column that is 4 + 3 + 3 + 1 = 11 cells,
            // or 10 without the effect's own.
            const bool inDisc = x * x + y * y <= 9;
            const Chip& chip = game.ChipAt(x, y);
            EXPECT_EQ(chip.destroing, inDisc) << "cell " << x << ", " << y;
            if (inDisc && &chip != effect->GetChip()) ++crushed;
        }
    }
    EXPECT_TRUE(effect->GetChip()->destroing) << "its own cell is in the disc";
    EXPECT_EQ(crushed, 10);
    EXPECT_EQ(game.Session().matching, 1 + crushed) << "the effect and the chips in their crush phase";
    game.ExpectAllClear();
}

TEST(BombMix, AColourCombinationMakesOneBombPerColourOnTheBoard) {
    // No cell is random, so the colour mask comes out the same for the same drawing and seed:
    // a first board tells which colour slots show colour ids 0 and 3.
    const auto drawing = [](int p, int q) {
        const std::string P = std::to_string(p), Q = std::to_string(q);
        return P + " " + Q + " " + P + " " + Q + "\n" + Q + " " + P + " " + Q + " " + P + "\n" + P + "p2 " +
               Q + "p3 " + P + " " + Q + "\n";
    };
    // The digit s + 1 in a drawing stands for entry s of the colour mask, so the slots found on
    // the probe board are raised by one when the real board is drawn.
    int slotOf0 = -1, slotOf3 = -1;
    {
        MixBoard probe(false);
        probe.Begin(drawing(1, 2));
        for (int s = 0; s < 6; ++s) {
            if (probe.Session().colorMask[static_cast<size_t>(s)] == 0) slotOf0 = s;
            if (probe.Session().colorMask[static_cast<size_t>(s)] == 3) slotOf3 = s;
        }
    }
    MixBoard game(false);
    game.Begin(drawing(slotOf0 + 1, slotOf3 + 1));
    std::set<int> colours;
    for (SimpleChip* chip : game.GetScene().FindBehaviours<SimpleChip>()) colours.insert(chip->chip->id);
    // Guards the rest of the test: had a slot not been found, or the mask come out differently,
    // the bomb count below would mean nothing.
    ASSERT_EQ(colours, (std::set<int>{0, 3}));

    // The bottom row starts with a simple bomb and a colour bomb, so this swap gives the effect
    // that spreads simple bombs.
    game.SwapCells(0, 0, 1, 0);
    ASSERT_NE(game.StepUntilOpened(), nullptr);
    const int openedAt = game.Session().eventCount;
    std::set<const SimpleBomb*> made;
    std::set<int> madeColours;
    size_t lightnings = 0;
    game.engine.StepUntil(
        [&] {
            // Looked at while the game is stepping, because the new bombs are gone by the time the
            // effect is. The insert succeeds only the first time a bomb is seen, so each one gives
            // its colour once.
            for (SimpleBomb* bomb : game.GetScene().FindBehaviours<SimpleBomb>()) {
                if (made.insert(bomb).second) madeColours.insert(bomb->chip->id);
            }
            // Keeps the highest number seen at one time, so two means that both lightnings were
            // there together, one for each colour.
            lightnings = std::max(lightnings, game.GetScene().FindBehaviours<Lightning>().size());
            return game.Effects().empty();
        },
        600);
    EXPECT_EQ(made.size(), 2u);
    EXPECT_EQ(madeColours, (std::set<int>{0, 3}));
    EXPECT_EQ(lightnings, 2u);
    EXPECT_EQ(game.Session().eventCount, openedAt + 1) << "one more event before the bombs go off";
    game.ExpectAllClear();
    EXPECT_TRUE(game.GetScene().FindBehaviours<SimpleBomb>().empty())
        << "the new bombs are past their birth event when the effect sets them off";
}

TEST(BombMix, TwoCrossBombsClearTheirRowColumnAndDiagonals) {
    // The bombs lie in the top row with no generators, so nothing falls into the pressed bomb's
    // cell and the board stays as it is until the effect strikes from (2, 4).
    MixBoard game(false);
    game.Begin(R"(
        . .p1 .p1 . .
        . . . . .
        . . . . .
        . . . . .
        . . . . .
    )");
    game.SwapCells(1, 4, 2, 4);
    ASSERT_NE(game.StepUntilOpened(), nullptr);
    // Remembers the chips themselves, as the cells may hold others or none by the time of the
    // check. A Ref turns false once its chip is gone.
    std::vector<std::vector<Ref<Chip>>> before(5, std::vector<Ref<Chip>>(5));
    for (int x = 0; x < 5; ++x) {
        for (int y = 0; y < 5; ++y) before[x][y] = game.Board().GetSlot(x, y)->GetChip();
    }
    game.engine.StepFrames(60);  // past the first wait and the eleven waves
    for (int x = 0; x < 5; ++x) {
        for (int y = 0; y < 5; ++y) {
            if (y == 4 && (x == 1 || x == 2)) continue;  // the pressed bomb's empty cell, the effect
            // The column, the row and the two diagonals through (2, 4), for example (1, 3) by x -
            // y = -2 and (3, 3) by x + y = 6. They cover 13 cells; with two skipped above, 11 are
            // expected struck and the other 12 untouched.
            const bool onStar = x == 2 || y == 4 || x - y == -2 || x + y == 6;
            ASSERT_TRUE(before[x][y]) << x << ", " << y;
            EXPECT_EQ(before[x][y]->destroing, onStar) << "cell " << x << ", " << y;
        }
    }
    game.ExpectAllClear();
}

TEST(BombMix, AnEffectStruckFromOutsideRunsToItsOwnEnd) {
    MixBoard game;
    game.Begin(TwoBombs(2, 1));
    game.SwapCells(1, 2, 2, 2);
    BombMixEffect* effect = game.StepUntilOpened();
    ASSERT_NE(effect, nullptr);
    Ref<BombMixEffect> held = effect;
    // Hits the effect's chip as a neighbouring blast would, while the effect still has work to do.
    // It must survive the next frame with its count held, or the board could go on before the
    // combination is over.
    effect->GetChip()->DestroyChip();
    game.engine.StepFrame();
    ASSERT_TRUE(held) << "the lock keeps it";
    EXPECT_TRUE(held->HoldsMatching());
    game.ExpectAllClear();
}

TEST(BombMix, AnEffectCutShortGivesItsCountBackAndLeaves) {
    MixBoard game;
    game.Begin(TwoBombs(2, 2));
    game.SwapCells(1, 2, 2, 2);
    BombMixEffect* effect = game.StepUntilOpened();
    ASSERT_NE(effect, nullptr);
    Ref<BombMixEffect> held = effect;
    // Read while the effect holds its share, so switching the object off must lower it by exactly
    // one.
    const int matching = game.Session().matching;
    effect->Object().SetActive(false);
    EXPECT_EQ(game.Session().matching, matching - 1);
    effect->Object().SetActive(true);
    game.engine.StepFrame();
    EXPECT_FALSE(held) << "re-enabled, it does not strike twice but removes itself";
    game.ExpectAllClear();
}

TEST(BombMix, ABoardRebuiltUnderAnEffectLeavesTheNewLevelsCountAlone) {
    MixBoard game;
    game.Begin(TwoBombs(1, 2));
    game.SwapCells(1, 2, 2, 2);
    ASSERT_NE(game.StepUntilOpened(), nullptr);
    // The effect is still holding a count when its board goes away. If the new level counts from
    // 0, giving the old share back late would bring it to -1, which the check below catches.
    game.Board().CreateField();
    game.engine.StepFrame();
    EXPECT_TRUE(game.Effects().empty());
    EXPECT_GE(game.Session().matching, 0);
    game.ExpectAllClear();
}

TEST(BombMix, APairOffTheTableMixesNothing) {
    MixBoard game;
    game.Begin(TwoBombs(2, 1));
    const size_t objects = game.GetScene().FindBehaviours<Chip>().size();
    // Called directly, without a swap. The number of chips staying the same shows that no effect
    // chip was made and that the one in the given cell was not removed.
    BombMixEffect::Mix("SimpleBomb", "SimpleChip", game.HolderAt(0, 0));
    EXPECT_TRUE(game.Effects().empty());
    EXPECT_EQ(game.GetScene().FindBehaviours<Chip>().size(), objects);
}

}  // namespace
}  // namespace chipfall
