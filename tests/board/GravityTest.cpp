#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "board/Slot.h"
#include "board/SlotForChip.h"
#include "board/SlotGravity.h"
#include "board/SlotTeleport.h"
#include "chips/Chip.h"
#include "obstacles/BlockInterface.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "support/GameBoard.h"

namespace chipfall {
namespace {

using testing::GameBoard;

// Stands in for a block, weed or branch: gravity reads only the cell's `block` and `gravity`.
class TestBlocker : public BehaviourOf<TestBlocker, BlockInterface> {
public:
    void BlockCrush() override {}
    bool CanBeCrushedByNearSlot() override { return false; }
};

void PlaceBlocker(FieldAssistant& board, int x, int y) {
    Slot& slot = *board.GetSlot(x, y);
    slot.SetBlock(&slot.Object().AddBehaviour<TestBlocker>());
    slot.gravity = false;
    SlotGravity::Reshading();
}

void RemoveBlocker(FieldAssistant& board, int x, int y) {
    Slot& slot = *board.GetSlot(x, y);
    slot.Object().RemoveBehaviour(*slot.GetBlock());
    slot.SetBlock(nullptr);
    slot.gravity = true;
    SlotGravity::Reshading();
}

// Boards without a ^ get no generators at all (the profile would make the top row generators),
// so that whatever moves on them is the chips already there.
FieldAssistant& Build(GameBoard& game, const std::string& drawing, int chipCount = 6,
                      const std::function<void(LevelProfile&)>& configure = {}) {
    const bool generatorsDrawn = drawing.find('^') != std::string::npos;
    return game.Build(drawing, chipCount, [&](LevelProfile& level) {
        if (!generatorsDrawn) {
            for (int x = 0; x < level.width; ++x) {
                for (int r = 0; r < level.height; ++r) level.SetGenerator(x, r, false);
            }
        }
        if (configure) configure(level);
    });
}

Chip* ChipAt(FieldAssistant& board, int x, int y) {
    return board.GetSlot(x, y)->GetChip();
}

// The state a settled board must be in: nothing counted as busy, every chip resting on its own
// cell, holder and chip linked both ways, and the chip grid showing each holder's chip.
void ExpectSettledAndMirrored(GameBoard& game) {
    SessionAssistant& session = game.Session();
    EXPECT_EQ(session.gravity, 0);
    EXPECT_EQ(session.animate, 0);
    EXPECT_EQ(session.matching, 0);
    FieldAssistant& board = game.Board();
    size_t held = 0;
    for (int x = 0; x < board.field->width; ++x) {
        for (int y = 0; y < board.field->height; ++y) {
            Slot* slot = board.GetSlot(x, y);
            if (!slot) continue;
            Chip* chip = slot->GetChip();
            if (!chip) continue;
            ++held;
            SCOPED_TRACE("cell " + std::to_string(x) + "x" + std::to_string(y));
            EXPECT_EQ(board.field->chips(x, y), chip->id);
            EXPECT_EQ(chip->parentSlot.Get(), slot->slotForChip);
            EXPECT_EQ(chip->Object().GetPosition(), slot->Object().GetPosition()) << "a chip lands exactly";
            EXPECT_FALSE(chip->move);
        }
    }
    size_t live = 0;
    for (Chip* chip : game.GetScene().FindBehaviours<Chip>()) live += chip->destroing ? 0 : 1;
    EXPECT_EQ(live, held) << "every chip on the board belongs to a cell";
}

TEST(SlotGravity, ShadowIsWhetherTheColumnAboveReachesASource) {
    GameBoard game;
    // (1,1) has a wall under it, (2,2) is no cell, the generator (3,2) gets a blocker, and the
    // teleport in (4,0) sends its chips to (0,1). The target's column is built before the
    // teleport, so its cells take their shadow before the teleport marks its target.
    FieldAssistant& board = Build(game, R"(
        -   .^   #   -^   .^
        .   ._   .   .    .
        .   .    .   .    .t13
    )");
    PlaceBlocker(board, 3, 2);
    game.engine.StepFrame();
    ASSERT_TRUE(board.GetSlot(0, 1)->teleportTarget);
    const struct {
        int x, y;
        bool shadow;
        const char* why;
    } cases[] = {
        {0, 2, true, "the top row with no source"},
        {0, 1, false, "a teleport target is a source"},
        {0, 0, false, "under a teleport target"},
        {1, 2, false, "a generator is a source"},
        {1, 1, false, "under a generator"},
        {1, 0, true, "a wall cuts the column"},
        {2, 1, true, "no cell above"},
        {2, 0, true, "no cell further up"},
        {3, 2, true, "a generator with a blocker is no source"},
        {3, 0, true, "under a blocker"},
        {4, 0, false, "a teleport cell under a generator"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(board.GetSlot(c.x, c.y)->GetShadow(), c.shadow) << c.x << "x" << c.y << ": " << c.why;
    }
    RemoveBlocker(board, 3, 2);
    for (int y = 0; y < 3; ++y)
        EXPECT_FALSE(board.GetSlot(3, y)->GetShadow()) << "3x" << y << " after reshading";
}

TEST(SlotGravity, ChipsFallStraightDownOneCellPerStepAndLandExactly) {
    GameBoard game;
    FieldAssistant& board = Build(game, ".\n.\n.\n.");
    ASSERT_TRUE(game.Settle());
    Chip* second = ChipAt(board, 0, 2);
    Chip* top = ChipAt(board, 0, 3);
    ChipAt(board, 0, 0)->HideChip();
    ChipAt(board, 0, 1)->HideChip();

    game.engine.StepFrame();
    EXPECT_EQ(ChipAt(board, 0, 1), second) << "handed down at the next step of its cell";
    EXPECT_EQ(ChipAt(board, 0, 0), nullptr) << "one cell per step";
    game.engine.StepFrame();
    EXPECT_EQ(ChipAt(board, 0, 2), top) << "the chip above follows at the latest in the next frame";

    ASSERT_TRUE(game.Settle());
    EXPECT_EQ(ChipAt(board, 0, 0), second) << "handed on without a stop on arrival";
    EXPECT_EQ(ChipAt(board, 0, 1), top);
    EXPECT_EQ(ChipAt(board, 0, 2), nullptr);
    EXPECT_EQ(ChipAt(board, 0, 3), nullptr);
    EXPECT_EQ(board.field->chips(0, 3), -1) << "a cell whose chip moved on shows no chip";
    ExpectSettledAndMirrored(game);
}

// Two columns: the chip in (0,1) rests on (0,0) and may slide down-right into (1,0), which lies
// under a blocked (1,1) unless a case says otherwise.
TEST(SlotGravity, DiagonalSlidesFillOnlyCellsInShadowThatNothingAboveCanFill) {
    enum class Ends { UpperLeftChip, ChipFromAbove, NewChip, Nothing };
    const struct {
        const char* name;
        const char* drawing;
        std::vector<int2> blockers;
        Ends inLowerRight;
    } cases[] = {
        {"open corner", ". -\n. -", {{1, 1}}, Ends::UpperLeftChip},
        {"wall between the lower pair: round the upper side", ". -\n.| -", {{1, 1}}, Ends::UpperLeftChip},
        {"wall between the upper pair: round the lower side", ".| -\n. -", {{1, 1}}, Ends::UpperLeftChip},
        {"walls on both sides of the corner", ".| -\n.| -", {{1, 1}}, Ends::Nothing},
        {"resting on a blocker", ". -\n- -", {{1, 1}, {0, 0}}, Ends::Nothing},
        {"resting on a wall", "._ -\n. -", {{1, 1}}, Ends::Nothing},
        {"a chip above can still fall in", ". .\n. -", {}, Ends::ChipFromAbove},
        {"under an open generator: not in shadow", ". -^\n. -", {}, Ends::NewChip},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameBoard game;
        FieldAssistant& board = Build(game, c.drawing);
        for (int2 at : c.blockers) PlaceBlocker(board, at.x, at.y);
        // The level's own chips; anything else on the board came from a generator.
        std::set<Chip*> first;
        for (Chip* chip : game.GetScene().FindBehaviours<Chip>()) first.insert(chip);
        Chip* upperLeft = ChipAt(board, 0, 1);
        Chip* upperRight = ChipAt(board, 1, 1);
        // They fly in from above the board; the slide is judged once all has come to rest.
        ASSERT_TRUE(game.Settle());
        Chip* lowerRight = ChipAt(board, 1, 0);
        switch (c.inLowerRight) {
            case Ends::UpperLeftChip:
                EXPECT_EQ(lowerRight, upperLeft);
                EXPECT_EQ(ChipAt(board, 0, 1), nullptr);
                break;
            case Ends::ChipFromAbove:
                EXPECT_EQ(lowerRight, upperRight);
                EXPECT_EQ(ChipAt(board, 0, 1), upperLeft);
                break;
            case Ends::NewChip:
                ASSERT_NE(lowerRight, nullptr);
                EXPECT_FALSE(first.count(lowerRight));
                EXPECT_EQ(ChipAt(board, 0, 1), upperLeft);
                break;
            case Ends::Nothing:
                EXPECT_EQ(lowerRight, nullptr);
                EXPECT_EQ(ChipAt(board, 0, 1), upperLeft);
                break;
        }
        ExpectSettledAndMirrored(game);
    }
}

TEST(SlotGravity, WhenBothDiagonalsQualifyTheDrawPicksTheSide) {
    std::set<int> sides;
    for (uint64_t seed = 1; seed <= 16; ++seed) {
        GameBoard game(seed);
        FieldAssistant& board = Build(game, "- . -\n- . -");
        PlaceBlocker(board, 0, 1);
        PlaceBlocker(board, 2, 1);
        Chip* upper = ChipAt(board, 1, 1);
        ASSERT_TRUE(game.Settle());
        ASSERT_NE(ChipAt(board, 1, 1), upper) << "the resting chip slid";
        const int side = ChipAt(board, 0, 0) == upper ? 0 : 2;
        EXPECT_EQ(ChipAt(board, side, 0), upper);
        EXPECT_EQ(ChipAt(board, 2 - side, 0), nullptr) << "the chip went to one side only";
        ExpectSettledAndMirrored(game);
        sides.insert(side);
    }
    EXPECT_EQ(sides, (std::set<int>{0, 2}));
}

TEST(SlotTeleport, ConvertIDtoPositionCountsRowsOfTwelveFromTheTop) {
    GameBoard game;
    Build(game, ".\n.\n.\n.\n.");
    const struct {
        int id;
        int2 position;
    } cases[] = {{1, {0, 4}}, {12, {11, 4}}, {13, {0, 3}}, {26, {1, 2}}, {61, {0, -1}}};
    for (const auto& c : cases) {
        EXPECT_EQ(SlotTeleport::ConvertIDtoPosition(c.id), c.position) << c.id;
    }
}

TEST(SlotTeleport, ATeleportToAMissingCellNeverFires) {
    GameBoard game;
    FieldAssistant& board = Build(game, ".t2 #");
    Chip* chip = ChipAt(board, 0, 0);
    ASSERT_TRUE(game.Settle());
    EXPECT_EQ(board.GetSlot(0, 0)->Object().GetBehaviour<SlotTeleport>()->target.Get(), nullptr);
    EXPECT_EQ(ChipAt(board, 0, 0), chip);
}

TEST(SlotTeleport, SendsAChipOnlyOnceItHasArrived) {
    GameBoard game;
    // (1,0) sends to (0,1). Column 0 is not in shadow although it was built before the teleport,
    // so the chip resting in (1,1) does not slide into it: it goes through the teleport too.
    FieldAssistant& board = Build(game, R"(
        -   .^
        -   .t1
    )");
    Chip* first = ChipAt(board, 1, 0);
    Chip* second = ChipAt(board, 1, 1);
    const Vector3 teleportCell = board.GetSlot(1, 0)->Object().GetPosition();
    bool arrived = false;
    for (int frame = 0; frame < 600 && first->parentSlot.Get() == board.GetSlot(1, 0)->slotForChip; ++frame) {
        arrived = arrived || Chip::SamePosition(first->Object().GetPosition(), teleportCell);
        game.engine.StepFrame();
    }
    EXPECT_TRUE(arrived) << "the chip left the teleport cell before it had arrived there";
    ASSERT_TRUE(game.Settle());
    EXPECT_EQ(ChipAt(board, 0, 0), first);
    EXPECT_EQ(ChipAt(board, 0, 1), second);
    ExpectSettledAndMirrored(game);
}

TEST(SlotTeleport, WaitsWhileItsTargetHoldsAChip) {
    GameBoard game;
    // (0,0) sends to (1,1), which is full until the chip under it is taken away.
    FieldAssistant& board = Build(game, R"(
        .    .
        .t2  .
    )");
    ASSERT_TRUE(game.Settle());
    Chip* waiting = ChipAt(board, 0, 0);
    Chip* above = ChipAt(board, 0, 1);
    Chip* inTarget = ChipAt(board, 1, 1);
    game.engine.StepFrames(30);
    EXPECT_EQ(ChipAt(board, 0, 0), waiting);

    ChipAt(board, 1, 0)->HideChip();
    ASSERT_TRUE(game.Settle());
    EXPECT_EQ(ChipAt(board, 1, 0), inTarget);
    EXPECT_EQ(ChipAt(board, 1, 1), waiting) << "sent once the target was free";
    EXPECT_EQ(ChipAt(board, 0, 0), above) << "and the next chip waits in its turn";
    ExpectSettledAndMirrored(game);
}

TEST(SlotTeleport, SendsNothingIntoATargetThatHoldsABlockerUntilTheBlockerGoes) {
    GameBoard game;
    // (0,0) sends to (2,1), where a blocker stands; the hole keeps anything from sliding across.
    FieldAssistant& board = Build(game, R"(
        -    #  -
        .t3  #  .
    )");
    PlaceBlocker(board, 2, 1);
    Chip* waiting = ChipAt(board, 0, 0);
    bool inside = false;
    game.engine.StepUntil(
        [&] {
            inside = inside || ChipAt(board, 2, 1);
            return false;
        },
        90);
    EXPECT_FALSE(inside) << "a chip was sent inside the blocker";
    EXPECT_EQ(ChipAt(board, 0, 0), waiting);

    RemoveBlocker(board, 2, 1);
    ASSERT_TRUE(game.Settle());
    EXPECT_EQ(ChipAt(board, 2, 1), waiting) << "sent once the blocker has gone";
    EXPECT_EQ(ChipAt(board, 0, 0), nullptr);
    ExpectSettledAndMirrored(game);
}

// A teleport hands a chip on without making it fall, so a quiet board alone does not show that
// chips have stopped going round: at rest means no chip has changed cells for a second either.
bool RunUntilAtRest(GameBoard& game, const std::function<void()>& afterFrame, int maxFrames = 3000) {
    auto holders = [&] {
        std::vector<SlotForChip*> now;
        for (Chip* chip : game.GetScene().FindBehaviours<Chip>()) now.push_back(chip->parentSlot.Get());
        return now;
    };
    std::vector<SlotForChip*> last = holders();
    double still = 0;
    for (int frame = 0; frame < maxFrames; ++frame) {
        game.engine.StepFrame();
        afterFrame();
        std::vector<SlotForChip*> now = holders();
        still = now == last && game.Session().CanIWait() ? still + game.engine.GetStep() : 0;
        last = now;
        if (still >= 1.0) return true;
    }
    return false;
}

TEST(SlotTeleport, ChipsSentRoundALoopComeToRest) {
    const struct {
        const char* name;
        const char* drawing;
    } cases[] = {
        {"two teleports into each other", ".t2 -t1"},
        // Down column 0, across to the top of column 1, down, and back to the top of column 0.
        {"a loop through the falls of two columns", "-    -\n.t2  .t1"},
        // The target's chip rests on (0,0) and slides back down into the teleport cell (1,0).
        {"a teleport whose target slides back into it", "-  -\n.  .t1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameBoard game;
        Build(game, c.drawing);
        std::set<std::pair<Chip*, Slot*>> visited;
        const bool atRest = RunUntilAtRest(game, [&] {
            for (Chip* chip : game.GetScene().FindBehaviours<Chip>()) {
                if (SlotForChip* holder = chip->parentSlot.Get()) visited.emplace(chip, holder->slot);
            }
        });
        EXPECT_TRUE(atRest) << "the chips went round for ever";
        if (!atRest) continue;
        EXPECT_GT(visited.size(), game.GetScene().FindBehaviours<Chip>().size()) << "chips did go through";
        ExpectSettledAndMirrored(game);

        // A new board event lets every chip through each teleport once more, and no more.
        game.Session().EventCounter();
        EXPECT_TRUE(RunUntilAtRest(game, [] {})) << "and then came to rest again";
        ExpectSettledAndMirrored(game);
    }
}

TEST(SlotGenerator, CreatesNothingUnderABlocker) {
    GameBoard game;
    FieldAssistant& board = Build(game, "-^\n.\n.");
    PlaceBlocker(board, 0, 2);
    game.engine.StepFrames(60);
    EXPECT_EQ(ChipAt(board, 0, 2), nullptr);
    EXPECT_EQ(game.GetScene().FindBehaviours<Chip>().size(), 2u);

    RemoveBlocker(board, 0, 2);
    game.engine.StepFrame();
    EXPECT_NE(ChipAt(board, 0, 2), nullptr) << "the supply resumes once the blocker is gone";
}

TEST(SlotGenerator, CreationsAreAtLeastTheDelayApartInGameTime) {
    GameBoard game;
    FieldAssistant& board = Build(game, "-^\n-\n-\n-\n-");
    Time& time = game.engine.GetEngine().GetTime();
    // A new chip in the generator cell is a creation (by handle: a new chip may reuse the address
    // of one taken away).
    Ref<Chip> last;
    std::vector<double> created;
    auto watch = [&] {
        Chip* chip = ChipAt(board, 0, 4);
        if (!chip || chip == last.Get()) return;
        last = chip;
        created.push_back(time.GetTime());
    };
    for (int frame = 0; frame < 300 && created.size() < 5; ++frame) {
        game.engine.StepFrame();
        watch();
    }
    ASSERT_EQ(created.size(), 5u);
    for (size_t i = 1; i < created.size(); ++i) {
        EXPECT_GE(created[i] - created[i - 1], 0.15 - 1e-4) << "creation " << i;
    }
    EXPECT_LT(created[1] - created[0], 0.2) << "an emptied generator refills as soon as the delay allows";

    // Paused right after a creation: the generator cell is emptied again and again, but game time
    // stands still, so nothing new appears until the game goes on.
    time.SetTimeScale(0);
    const size_t before = created.size();
    for (int frame = 0; frame < 60; ++frame) {
        if (Chip* chip = ChipAt(board, 0, 4)) chip->HideChip();
        game.engine.StepFrame();
        watch();
    }
    EXPECT_EQ(created.size(), before);
    time.SetTimeScale(1);
    for (int frame = 0; frame < 30 && created.size() == before; ++frame) {
        game.engine.StepFrame();
        watch();
    }
    EXPECT_EQ(created.size(), before + 1);
}

TEST(SlotGenerator, StonePortionDecidesBetweenStonesAndColouredChips) {
    for (float portion : {0.0f, 1.0f}) {
        SCOPED_TRACE(portion);
        GameBoard game;
        Build(game, "-^ -^ -^\n- - -\n- - -", 6, [&](LevelProfile& level) { level.stonePortion = portion; });
        ASSERT_TRUE(game.Settle());
        int stones = 0, coloured = 0;
        for (Chip* chip : game.GetScene().FindBehaviours<Chip>()) {
            if (chip->Object().GetName() == "Stone") ++stones;
            if (chip->id >= 0 && chip->id < 6) ++coloured;
        }
        EXPECT_EQ(stones, portion == 1.0f ? 9 : 0);
        EXPECT_EQ(coloured, portion == 1.0f ? 0 : 9);
        ExpectSettledAndMirrored(game);
    }
}

TEST(SlotGenerator, SugarChipsComeOnlyAfterTheFirstSwapAndWhileTheTaskLasts) {
    const struct {
        const char* name;
        bool firstChipGeneration;
        int task;
        int sugar;
        int taskAfter;
    } cases[] = {
        {"before the first swap the task waits", true, 2, 0, 2},
        {"after it, one sugar chip per task", false, 2, 2, 0},
        {"no task, no sugar", false, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameBoard game;
        FieldAssistant& board = Build(game, "-^\n-\n-\n-");
        game.Session().firstChipGeneration = c.firstChipGeneration;
        game.Session().creatingSugarTask = c.task;
        ASSERT_TRUE(game.Settle());
        int sugar = 0;
        for (Chip* chip : game.GetScene().FindBehaviours<Chip>())
            sugar += chip->chipType == "SugarChip" ? 1 : 0;
        EXPECT_EQ(sugar, c.sugar);
        EXPECT_EQ(game.Session().creatingSugarTask, c.taskAfter);
        // The first chips created fall furthest: sugar fills the column from the bottom.
        for (int y = 0; y < 4; ++y) {
            ASSERT_NE(ChipAt(board, 0, y), nullptr);
            EXPECT_EQ(ChipAt(board, 0, y)->chipType == "SugarChip", y < c.sugar) << "cell 0x" << y;
        }
    }
}

TEST(Gravity, ARefilledBoardSettlesWithTheChipGridMirroringTheHolders) {
    GameBoard game;
    // Generators along the top; a teleport from the bottom of column 0 to the part of column 5
    // under a missing cell; a wall and a blocker for the chips to slide round.
    FieldAssistant& board = game.Build(R"(
        .     .  .   .  .  -
        .     .  .   .  .  #
        .     .  ._  .  .  .
        .     .  .   .  .  .
        .     .  .   .  .  .
        .t30  .  .   .  .  .
    )");
    ASSERT_TRUE(game.Settle());
    PlaceBlocker(board, 3, 3);
    for (int x = 0; x < 6; ++x) {
        for (int y = 0; y < 4; ++y) {
            if (Chip* chip = ChipAt(board, x, y)) chip->HideChip();
        }
    }
    ASSERT_TRUE(game.Settle(1.0, 3000));
    ExpectSettledAndMirrored(game);
    for (int x = 0; x < 6; ++x) {
        for (int y = 0; y < 6; ++y) {
            Slot* slot = board.GetSlot(x, y);
            if (slot && slot->gravity) {
                EXPECT_NE(slot->GetChip(), nullptr) << x << "x" << y << " was refilled";
            }
        }
    }
}

}  // namespace
}  // namespace chipfall
