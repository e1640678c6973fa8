// Moves, hints and the shuffle on small boards drawn as text: which pairs are moves, which chips a
// hint flashes, when the board is shuffled, what a shuffle leaves behind, and how a shuffle ends
// when the level ends, the board is removed or the session's routines are stopped under it.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "board/FieldAssistant.h"
#include "board/Slot.h"
#include "board/SlotForChip.h"
#include "chips/Chip.h"
#include "platform/Animation.h"
#include "platform/Engine.h"
#include "platform/OverlaySink.h"
#include "platform/SceneObject.h"
#include "session/SessionAssistant.h"
#include "support/GameBoard.h"

namespace chipfall {
namespace {

using Move = SessionAssistant::Move;
using testing::GameBoard;

// Every cell of a board with the place it had when the board was built.
struct Place {
    // Points into the board that Build made last, and the entry is out of date once that board is
    // removed or replaced.
    Slot* slot;
    Vector3 position;
};

// Each test draws a board with Build, starts a session routine with Start, steps the engine by
// hand, and then compares the cells with the positions Build recorded. Nothing runs between two
// steps, so a check made right after a call sees only what that call did itself.
class MovesHintsShuffle : public ::testing::Test {
protected:
    // Builds the drawn board without generators, so that nothing refills or changes it, and lets
    // its first chips land. Digits are colour slots: equal digits are equal colours.
    void Build(std::string_view drawing) {
        game.Build(drawing, 6, [](LevelProfile& level) {
            for (int x = 0; x < LevelProfile::maxSize; ++x) {
                for (int y = 0; y < LevelProfile::maxSize; ++y) level.SetGenerator(x, y, false);
            }
        });
        ASSERT_TRUE(game.Settle());
        // Several tests build one board per case in a loop, so the cells of the previous case have
        // to go before the new ones are recorded. Holes have no slot and get no entry.
        places.clear();
        for (int x = 0; x < game.level.width; ++x) {
            for (int y = 0; y < game.level.height; ++y) {
                if (Slot* slot = game.Board().GetSlot(x, y))
                    places.push_back({slot, slot->Object().GetPosition()});
            }
        }
    }

    SessionAssistant& Session() { return game.Session(); }
    // The cell must exist, because the slot is used unchecked. The chip may be null when the cell
    // is empty.
    Chip* ChipAt(int x, int y) { return game.Board().GetSlot(x, y)->GetChip(); }
    bool Flashing(int x, int y) {
        Chip* chip = ChipAt(x, y);
        return chip && chip->Object().GetBehaviour<Animation>()->IsPlaying("Flashing");
    }
    // The session runs the routine, which is why StopAllRoutines can end it in the middle of a
    // shuffle.
    void Start(Routine routine) { Session().StartRoutine(std::move(routine)); }
    // Steps until the shuffle under way has ended, at most `frames` frames.
    bool UntilShuffled(int64_t frames = 2000) {
        // A shuffle that never began also counts as ended here, so tests check IsShuffling before
        // they wait.
        return game.engine.StepUntil([&] { return !Session().IsShuffling(); }, frames);
    }

    bool CellsInPlace() const {
        for (const Place& place : places) {
            if (place.slot->Object().GetPosition() != place.position) return false;
        }
        return true;
    }
    // A shuffle pulls the cells together at the origin, so the length of a position is its
    // distance from the gathering point. The small tolerance allows for rounding in the movement.
    bool CellsGathered() const {
        for (const Place& place : places) {
            if (place.slot->Object().GetPosition().Magnitude() > 1e-4f) return false;
        }
        return true;
    }
    // Every chip rests on its own cell.
    bool ChipsOnTheirCells() const {
        // Compares with the recorded place and not with where the cell is now, so a chip that sits
        // right on a displaced cell still fails. Empty cells pass.
        for (const Place& place : places) {
            const Chip* chip = place.slot->GetChip();
            if (chip && !Chip::SamePosition(chip->Object().GetPosition(), place.position)) return false;
        }
        return true;
    }
    // A shuffle raises shared counters while it works, and any that stayed above zero after it
    // ended would leave the session looking busy.
    void ExpectCountersAtZero() {
        EXPECT_EQ(Session().animate, 0);
        EXPECT_EQ(Session().matching, 0);
        EXPECT_EQ(Session().gravity, 0);
    }

    GameBoard game;
    std::vector<Place> places;
};

// 4 x 4 and three colours, but no swap makes a line: only a shuffle gives the player a move.
constexpr std::string_view noMoves = R"(
    1 2 3 1
    2 3 1 2
    3 1 2 3
    1 2 3 1
)";
// Five chips none of which has a neighbour: no exchange of chips can ever make a move.
constexpr std::string_view hopeless = R"(
    1 # 2
    # 1 #
    2 # 1
)";

struct PairCase {
    const char* name;
    const char* drawing;
    // The moves as (fromX, fromY, toX, toY), in search order, and whether each makes a line.
    std::vector<std::array<int, 4>> moves;
    // Runs parallel to moves, one entry for each. False marks a pair of bombs, which is a move
    // although it lines up nothing.
    std::vector<bool> lines;
};

TEST_F(MovesHintsShuffle, WhichPairsAreMoves) {
    // The left or lower cell of a pair comes first, and y counts up from the bottom row. In "1 1 2
    // 1" exchanging x 2 and 3 gives 1 1 1 2, hence (2,0)-(3,0). In the vertical drawing the last
    // line is y 0, so its 1 rises to y 1 and joins the two above, hence (0,0)-(0,1).
    const PairCase cases[] = {
        {"two bombs of different colours", "1p2 2p1", {{0, 0, 1, 0}}, {false}},
        {"two bombs of one colour", "1p2 1p1", {}, {}},
        {"a bomb beside a plain chip", "1p2 2", {}, {}},
        {"a swap that lines up three", "1 1 2 1", {{2, 0, 3, 0}}, {true}},
        {"the same swap across a wall", "1 1 2| 1", {}, {}},
        {"the same swap into a hole", "1 1 2 # 1", {}, {}},
        {"a vertical swap", "1\n1\n2\n1", {{0, 0, 0, 1}}, {true}},
        {"a vertical swap across a wall", "1\n1\n2_\n1", {}, {}},
        {"a swap out of a blocked cell", "1 1 2% 1", {}, {}},
    };
    for (const PairCase& c : cases) {
        SCOPED_TRACE(c.name);
        Build(c.drawing);
        const std::vector<Move> moves = Session().FindMoves();
        ASSERT_EQ(moves.size(), c.moves.size());
        for (size_t i = 0; i < moves.size(); ++i) {
            EXPECT_EQ(moves[i].fromX, c.moves[i][0]);
            EXPECT_EQ(moves[i].fromY, c.moves[i][1]);
            EXPECT_EQ(moves[i].toX, c.moves[i][2]);
            EXPECT_EQ(moves[i].toY, c.moves[i][3]);
            // A move carries a solution only when it makes a line, so its presence tells the two
            // kinds of move apart.
            EXPECT_EQ(moves[i].solution.has_value(), c.lines[i]);
        }
        EXPECT_EQ(moves, Session().FindMovesReference());
    }
}

TEST_F(MovesHintsShuffle, TwoBombsAsTheOnlyMoveAreNeitherShuffledNorHinted) {
    Build("1p2 2p1");
    const int events = Session().eventCount;
    Start(Session().ShowingHintRoutine());
    Start(Session().ShuffleRoutine());
    // Seven seconds is past the point, about five seconds in, at which a hint appears, so the
    // missing flash is a decision and not a matter of waiting.
    game.engine.StepSeconds(7);
    // The count on the overlay proves that the hint routine did search and found the bomb pair.
    // Without it the checks below would also pass if the routine had never got that far.
    const std::string* count = game.engine.GetEngine().GetOverlay().Find("Session", "Moves count");
    ASSERT_TRUE(count) << "no hint was looked for";
    EXPECT_EQ(*count, "1");
    EXPECT_FALSE(Flashing(0, 0));
    EXPECT_FALSE(Flashing(1, 0));
    // Every shuffle pass counts as an event, so an unchanged count means that no pass was made.
    EXPECT_EQ(Session().eventCount, events);
    EXPECT_TRUE(Session().isPlaying);
    EXPECT_TRUE(CellsInPlace());
}

TEST_F(MovesHintsShuffle, TwoBombsOfOneColourAreShuffled) {
    // Bombs of one colour are no move, and the 2 beside them completes no line, so the board has
    // no move at all and the routine must step in.
    Build("1p2 1p1 2");
    Start(Session().ShuffleRoutine());
    ASSERT_TRUE(game.engine.StepUntil([&] { return Session().IsShuffling(); }, 120));
    EXPECT_FALSE(Session().isPlaying);
}

struct HintCase {
    const char* name;
    const char* drawing;
    // The cells of the future line besides its origin and the chip that moves into it.
    std::vector<std::array<int, 2>> flashed;
    // The cell where the line will form around the incoming chip. In "1 2 1 1" the 1 at x 0 moves
    // to x 1, so x 1 is the origin and still holds the 2, which must not flash, while x 0, 2 and 3
    // do.
    std::array<int, 2> origin;
};

TEST_F(MovesHintsShuffle, AHintFlashesTheRestOfTheLineAndTheChipThatMovesIntoItUntilTheNextEvent) {
    const HintCase cases[] = {
        {"across", "1 2 1 1", {{0, 0}, {2, 0}, {3, 0}}, {1, 0}},
        {"along", "1\n1\n2\n1", {{0, 0}, {0, 2}, {0, 3}}, {0, 1}},
    };
    for (const HintCase& c : cases) {
        SCOPED_TRACE(c.name);
        Build(c.drawing);
        Start(Session().ShowingHintRoutine());
        // The two steps bracket the delay: nothing flashes at 4.8 seconds, and everything does by
        // 5.2.
        game.engine.StepSeconds(4.8);
        for (const auto& [x, y] : c.flashed) EXPECT_FALSE(Flashing(x, y)) << "too early";
        game.engine.StepSeconds(0.4);
        for (const auto& [x, y] : c.flashed) EXPECT_TRUE(Flashing(x, y)) << x << "," << y;
        EXPECT_FALSE(Flashing(c.origin[0], c.origin[1]));

        // Stands in for a change on the board, which makes the hint out of date and has to end the
        // flashing.
        Session().EventCounter();
        game.engine.StepSeconds(1);
        for (const auto& [x, y] : c.flashed) EXPECT_FALSE(Flashing(x, y)) << x << "," << y;
        // The hint routine would otherwise run on into the next case and flash chips by its own,
        // older timing.
        Session().StopAllRoutines();
    }
}

TEST_F(MovesHintsShuffle, AShuffleLeavesAMoveNoReadyMatchAndTheSugarAndBlockedChipsInTheirCells) {
    Build(R"(
        1 2 3 1
        2 3 1 2
        3 1% 2 3
        1 2 3 1
    )");
    Slot& sugarCell = *game.Board().GetSlot(3, 3);
    // The cell has to give up its colour chip before the sugar drop can take its place.
    sugarCell.GetChip()->HideChip();
    Chip& sugar = game.Board().GetSugarChip(3, 3, sugarCell.Object().GetPosition());
    ASSERT_TRUE(game.Settle());
    Chip* blocked = ChipAt(1, 1);
    // ShuffleRoutine acts only on a board without moves, so this has to hold with the sugar drop
    // already in place.
    ASSERT_TRUE(Session().FindMoves().empty());
    const int events = Session().eventCount;

    Start(Session().ShuffleRoutine());
    ASSERT_TRUE(game.engine.StepUntil([&] { return Session().IsShuffling(); }, 120));
    ASSERT_TRUE(UntilShuffled());
    EXPECT_GT(Session().eventCount, events) << "every pass is a board event";
    EXPECT_FALSE(Session().FindMoves().empty());
    EXPECT_TRUE(Session().FindSolutions().empty());
    EXPECT_EQ(sugarCell.GetChip(), &sugar);
    EXPECT_EQ(ChipAt(1, 1), blocked);
    EXPECT_TRUE(Session().isPlaying);
    EXPECT_TRUE(CellsInPlace());
    EXPECT_TRUE(ChipsOnTheirCells());
    ExpectCountersAtZero();
}

TEST_F(MovesHintsShuffle, TheShakeShufflesABoardThatHasMoves) {
    Build("1 2 1 1\n2 3 2 3\n3 1 3 2");
    // With moves present ShuffleRoutine would stay idle, so the shuffle below is due to the true
    // passed to Shuffle.
    ASSERT_FALSE(Session().FindMoves().empty());
    const int events = Session().eventCount;
    Start(Session().Shuffle(true));
    // No frame has been stepped yet: the shuffle is under way as soon as its routine is started.
    EXPECT_TRUE(Session().IsShuffling());
    ASSERT_TRUE(UntilShuffled());
    EXPECT_GE(Session().eventCount, events + 1);
    EXPECT_FALSE(Session().FindMoves().empty());
    EXPECT_TRUE(Session().FindSolutions().empty());
    EXPECT_TRUE(Session().isPlaying);
    EXPECT_TRUE(CellsInPlace());
    EXPECT_TRUE(ChipsOnTheirCells());
}

TEST_F(MovesHintsShuffle, ABoardThatCanNeverHaveAMoveIsLostAfter151Passes) {
    Build(hopeless);
    const int events = Session().eventCount;
    Start(Session().ShuffleRoutine());
    // The chips sit on cells that touch only at corners, so no pass can succeed and the shuffle
    // runs through all its attempts before it sets the flag.
    ASSERT_TRUE(game.engine.StepUntil([&] { return Session().lostByShuffle; }, 2000));
    EXPECT_EQ(Session().eventCount, events + 151);
    EXPECT_FALSE(Session().IsShuffling());
    EXPECT_FALSE(Session().isPlaying);
    EXPECT_TRUE(CellsGathered()) << "the end of the level takes the board away";
    // Nothing more: no second shuffle, no further pass.
    game.engine.StepSeconds(3);
    // ShuffleRoutine has not been stopped and the board still has no move, so the count would grow
    // if a lost level could be shuffled again.
    EXPECT_EQ(Session().eventCount, events + 151);
    ExpectCountersAtZero();
}

TEST_F(MovesHintsShuffle, NoShuffleStartsOnceTheLevelIsOver) {
    bool SessionAssistant::*const flags[] = {&SessionAssistant::targetRoutineIsOver,
                                             &SessionAssistant::limitationRoutineIsOver,
                                             &SessionAssistant::lostByShuffle};
    // Pointers to members let one body try each of the three flags that end a level. The board has
    // no moves, so either routine would start a shuffle if the flag did not hold it back.
    for (bool SessionAssistant::*flag : flags) {
        Build(noMoves);
        Session().*flag = true;
        const int events = Session().eventCount;
        Start(Session().ShuffleRoutine());
        Start(Session().Shuffle(true));
        game.engine.StepSeconds(3);
        EXPECT_FALSE(Session().IsShuffling());
        EXPECT_EQ(Session().eventCount, events);
        EXPECT_TRUE(Session().isPlaying);
        EXPECT_TRUE(CellsInPlace());
        Session().StopAllRoutines();
    }
}

TEST_F(MovesHintsShuffle, ALevelThatEndsDuringTheShuffleGetsItsBoardBackButNotItsPlay) {
    Build(hopeless);
    Start(Session().Shuffle(true));
    // A hopeless board keeps the shuffle busy, so it is certain to be still passing when the flag
    // is set.
    game.engine.StepSeconds(1);  // gathered, and passing
    ASSERT_TRUE(Session().IsShuffling());
    Session().limitationRoutineIsOver = true;
    // The short limit shows that the shuffle breaks off soon after the flag is set and does not
    // use up its remaining passes first.
    ASSERT_TRUE(UntilShuffled(60));
    EXPECT_TRUE(CellsInPlace());
    EXPECT_FALSE(Session().isPlaying);
    EXPECT_FALSE(Session().lostByShuffle);
}

TEST_F(MovesHintsShuffle, AShuffleStoppedFromOutsideSpreadsTheBoardBack) {
    struct StopCase {
        const char* name;
        double after;
        bool levelOver;
    };
    const StopCase cases[] = {
        {"while gathering", 0.1, false},
        {"while passing", 1.0, false},
        {"while passing, the level over", 1.0, true},
    };
    for (const StopCase& c : cases) {
        SCOPED_TRACE(c.name);
        Build(hopeless);
        Start(Session().Shuffle(true));
        game.engine.StepSeconds(c.after);
        ASSERT_TRUE(Session().IsShuffling());
        ASSERT_FALSE(CellsInPlace());
        // Set before the stop, because the shuffle's clean-up looks at it to decide whether play
        // resumes.
        Session().targetRoutineIsOver = c.levelOver;
        Session().StopAllRoutines();
        // Checked without stepping a frame: StopAllRoutines itself has to spread the cells and
        // restore play, since the stopped routine gets no further turn.
        EXPECT_FALSE(Session().IsShuffling());
        EXPECT_TRUE(CellsInPlace());
        EXPECT_EQ(Session().isPlaying, !c.levelOver);
        // Half a second more would reveal a movement left running that drags the cells away again.
        game.engine.StepSeconds(0.5);
        EXPECT_TRUE(CellsInPlace());
    }
}

TEST_F(MovesHintsShuffle, AShuffleWhoseBoardIsRemovedEndsWithoutTouchingIt) {
    struct RemoveCase {
        const char* name;
        double after;
        // A new board is built in the frame of the removal, as when the next level starts.
        bool rebuild;
    };
    const RemoveCase cases[] = {
        {"while gathering", 0.1, false},
        {"while passing", 1.0, false},
        {"while passing, a new board built at once", 1.0, true},
    };
    for (const RemoveCase& c : cases) {
        SCOPED_TRACE(c.name);
        Build(hopeless);
        Start(Session().Shuffle(true));
        game.engine.StepSeconds(c.after);
        ASSERT_TRUE(Session().IsShuffling());
        if (c.rebuild) {
            game.Board().CreateField();
        } else {
            game.Board().RemoveField();
        }
        // The shuffle has to notice within three frames that its board is gone, whatever stage it
        // had reached.
        ASSERT_TRUE(game.engine.StepUntil([&] { return !Session().IsShuffling(); }, 3));
        EXPECT_TRUE(game.Settle());
        EXPECT_EQ(Session().isPlaying, c.rebuild) << "a removed board is not played on";
        if (c.rebuild) {
            // The new board stands where it was built and nothing shuffles it.
            for (int x = 0; x < 3; ++x) {
                // The recorded places still name the cells of the old board, so the new ones are
                // compared with the position the board computes for each cell.
                for (int y = 0; y < 3; ++y) {
                    if (Slot* slot = game.Board().GetSlot(x, y)) {
                        EXPECT_EQ(slot->Object().GetPosition(), game.Board().CellPosition(x, y));
                    }
                }
            }
        }
        ExpectCountersAtZero();
        Session().StopAllRoutines();
    }
}

}  // namespace
}  // namespace chipfall
