/*
 * Checks how a level is decided: when each kind of goal is met, what happens when moves or time
 * run out, and how what is left of the limit turns into bonus bombs. Most tests start a drawn
 * level, set the session's counters directly instead of playing, and step the clock until a flag,
 * a page or a stored value shows the outcome. Goal and limit report separately, through
 * targetRoutineIsOver and limitationRoutineIsOver. A limit spent with the goal still open raises
 * wait and shows an offer, which Continue declines and an extra item accepts. The bonus tests skip
 * the session start and run just the resolving loop and the bonus routine.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "board/Side.h"
#include "session/LevelSession.h"

namespace chipfall {
namespace {

using testing::LevelSession;

// Nothing lines up; one swap would, so the board is never shuffled while a test waits on it.
constexpr const char* still = R"(
    2 3 4 5 6
    3 4 5 6 2
    4 4 5 4 3
)";

// Swapping the chips of cells (2, 0) and (3, 0) lines up three of colour slot 0 along the bottom
// row, over the only jelly. The one generator lies in a column the match leaves alone, so the
// columns just fall and nothing else lines up.
constexpr const char* lastMoveClearsTheJelly = R"(
    2  3 4 5 6^
    3  4 5 6 2
    1j 1 2 1 3
)";

void Moves(LevelProfile& level, int moves) {
    level.limitation = Limitation::Moves;
    level.moveCount = moves;
}

TEST(Goals, AScoreLevelEndsAtTheThirdStarWithMovesToSpare) {
    LevelSession play;
    play.Start(still, [](LevelProfile& level) {
        level.target = FieldTarget::Score;
        Moves(level, 3);
        level.thirdStarScore = 900;
    });
    play.Wait(3);
    play.Session().score = 600;
    play.Wait(2);
    EXPECT_FALSE(play.Session().targetRoutineIsOver) << "the first stars do not end a score level";
    play.Session().score = 900;
    // The goal is checked about once a second, so 1.2 s covers the next check with a little slack.
    // The same bound is used for the other goals below.
    ASSERT_TRUE(play.WaitFor([&] { return play.Session().targetRoutineIsOver; }, 1.2));
    EXPECT_TRUE(play.Session().reachedTheTarget);
    EXPECT_EQ(play.Session().movesCount, 3) << "the moves are still there to become bombs";
    // The level was decided by its score while the limit was still counting, so the win does not
    // come from running out of moves.
    EXPECT_FALSE(play.Session().limitationRoutineIsOver);
    ASSERT_TRUE(play.WaitForEnd());
    EXPECT_EQ(play.Stored("Complete_"), 1);
    EXPECT_EQ(play.Session().movesCount, 0) << "the bonus turned every move left into a bomb";
}

// When the moves run out before the third star, the last check of the score decides.
TEST(Goals, AScoreLevelWhoseMovesRunOutIsWonOnlyPastTheFirstStar) {
    // The first star's own score is enough: 100 of 100 wins and 99 loses.
    for (const int score : {99, 100}) {
        SCOPED_TRACE(score);
        LevelSession play;
        play.Start(still, [](LevelProfile& level) {
            level.target = FieldTarget::Score;
            Moves(level, 1);
            level.firstStarScore = 100;
        });
        // Score and moves change without a frame in between, so the limit does not see spent moves
        // together with the old score.
        play.Session().score = score;
        play.Session().movesCount = 0;
        // Short of the star, running out leads to the offer first, and the level is lost once that
        // is declined. With 100 points the level ends without an answer.
        if (score < 100) {
            ASSERT_TRUE(play.WaitForOffer());
            play.Session().Continue();
        }
        ASSERT_TRUE(play.WaitForEnd());
        EXPECT_EQ(play.Session().reachedTheTarget, score >= 100);
        EXPECT_EQ(play.Stored("Complete_"), score >= 100 ? 1 : 0);
    }
}

TEST(Goals, AJellyLevelWithoutJellyIsWonAtOnce) {
    LevelSession play;
    play.Start(still, [](LevelProfile& level) {
        level.target = FieldTarget::Jelly;
        Moves(level, 2);
    });
    // No frame has been stepped since Start, so the goal's first check must run within it.
    EXPECT_TRUE(play.Session().reachedTheTarget);
    EXPECT_TRUE(play.Session().targetRoutineIsOver);
    ASSERT_TRUE(play.WaitForEnd(10));
    EXPECT_EQ(play.Stored("Complete_"), 1);
}

TEST(Goals, BlockAndColourGoalsAreMetWhenNothingIsLeftToClear) {
    {
        LevelSession play;
        play.Start("2 3b 4 5 6\n3 4 5% 6 2\n4 4 5 4 3",
                   [](LevelProfile& level) { level.target = FieldTarget::Block; });
        // Longer than two checks, so a goal that ended too early would show here.
        play.Wait(2.5);
        EXPECT_FALSE(play.Session().targetRoutineIsOver);
        play.Session().EventCounter();
        // Rows are drawn from the top, so the b in the first of three rows is cell (1, 2). The %
        // in cell (2, 1) stays on the board.
        play.Board().BlockCrush(1, 2, false);
        ASSERT_TRUE(play.WaitFor([&] { return play.Session().targetRoutineIsOver; }, 1.2))
            << "the branch left over is no block";
        EXPECT_TRUE(play.Session().reachedTheTarget);
    }
    {
        LevelSession play;
        play.Start(still, [](LevelProfile& level) {
            level.target = FieldTarget::Color;
            level.SetTargetCount(0, 2);
            level.SetTargetCount(3, 1);
        });
        SessionAssistant& session = play.Session();
        // The profile counts targets by colour slot, the session by colour id; colorMask leads
        // from one to the other.
        const int first = session.colorMask[0];
        const int fourth = session.colorMask[3];
        EXPECT_EQ(session.countOfEachTargetCount[static_cast<size_t>(first)], 2)
            << "slot 0 mapped to its colour";
        // A count below zero is met but must not make up for another colour: the sum here is -3 +
        // 1 = -2, yet one chip of the fourth slot's colour is still wanted.
        session.countOfEachTargetCount[static_cast<size_t>(first)] = -3;
        play.Wait(2.5);
        EXPECT_FALSE(session.targetRoutineIsOver);
        session.countOfEachTargetCount[static_cast<size_t>(fourth)] = 0;
        // One check sees nothing left, the next one a quiet second later ends the goal.
        ASSERT_TRUE(play.WaitFor([&] { return session.reachedTheTarget; }, 1.2));
        EXPECT_FALSE(session.targetRoutineIsOver);
        ASSERT_TRUE(play.WaitFor([&] { return session.targetRoutineIsOver; }, 1.2));
    }
}

// With 3 drops and 30 moves the drops are asked for at the start, at 80 % and at 60 % of the moves.
TEST(Goals, SugarDropsAreReleasedAtThirtyTwentyFourAndEighteenMoves) {
    LevelSession play;
    play.Start(still, [](LevelProfile& level) {
        level.target = FieldTarget::SugarDrop;
        Moves(level, 30);
        level.targetSugarDropsCount = 3;
    });
    SessionAssistant& session = play.Session();
    EXPECT_EQ(session.targetSugarDropsCount, 3);
    EXPECT_EQ(session.creatingSugarTask, 1) << "the first drop at the first check";
    // The rows sit on both sides of each limit, which is inclusive: 30 × 0.8 = 24, so 25 moves
    // still ask for one drop and 24 for two; 30 × 0.6 = 18, so 19 ask for two and 18 for three. At
    // one move the request stays at the target of three.
    const struct {
        int moves;
        int requested;
    } steps[] = {{25, 1}, {24, 2}, {23, 2}, {19, 2}, {18, 3}, {1, 3}};
    for (const auto& step : steps) {
        session.movesCount = step.moves;
        // Just over a second, so that one check sees the new number of moves.
        play.Wait(1.1);
        EXPECT_EQ(session.creatingSugarTask, step.requested) << "at " << step.moves << " moves";
    }
    EXPECT_FALSE(session.targetRoutineIsOver);
    session.outOfLimit = true;
    play.Wait(2);
    EXPECT_FALSE(session.targetRoutineIsOver) << "the drops' goal leaves the limit to the limit routine";
    // The goal watches the session's own count of drops still wanted, which started as a copy of
    // the profile's number.
    session.targetSugarDropsCount = 0;
    ASSERT_TRUE(play.WaitFor([&] { return session.targetRoutineIsOver; }, 1.2));
    EXPECT_TRUE(session.reachedTheTarget);
}

// The last move's cascade meets the goal in the frame the limit's quiet wait ends: the level is won
// with no offer shown in between, and there are no moves left to become bombs.
TEST(Limits, AGoalMetByTheLastMovesCascadeShowsNoOfferAndGivesNoBonus) {
    for (const FieldTarget target : {FieldTarget::Jelly, FieldTarget::Score}) {
        SCOPED_TRACE(ToString(target));
        LevelSession play;
        play.Start(lastMoveClearsTheJelly, [&](LevelProfile& level) {
            level.target = target;
            Moves(level, 1);
            // A match of three scores 9, past the first star and far from the third. The score
            // goal therefore stays open until the moves run out, and the last check of the score
            // wins it.
            level.firstStarScore = 1;
            level.thirdStarScore = 100000;
        });
        // The swap has to start from a board at rest, after the first fill has landed.
        ASSERT_TRUE(play.Settle());
        // Turns the bottom row from 1 1 2 1 3 into 1 1 1 2 3, spending the single move.
        play.ChipAt(2, 0).Swap(Side::Right);
        // Both flags are gathered frame by frame, because an offer or a bomb that came and went
        // would leave no trace at the end.
        bool offered = false;
        bool bonus = false;
        const bool ended = play.WaitFor(
            [&] {
                offered = offered || play.Session().wait || play.Page() == "NoMoreMoves";
                // A match of three leaves no bomb of its own, so a powerup on the board could only
                // come from the bonus.
                bonus = bonus || !play.Session().FindPowerups().empty();
                return play.Ended();
            },
            20);
        ASSERT_TRUE(ended);
        EXPECT_FALSE(offered);
        EXPECT_EQ(play.Page(), "LastYouWin");
        EXPECT_FALSE(bonus);
        EXPECT_TRUE(play.Session().reachedTheTarget);
        EXPECT_EQ(play.Stored("Complete_"), 1);
    }
}

TEST(Limits, MovesGivenBackDuringTheQuietWaitPlayOnWithoutAnOffer) {
    LevelSession play;
    play.Start(still, [](LevelProfile& level) {
        level.target = FieldTarget::Jelly;
        // Nothing in this test hits the jelly, which keeps the goal open so that the limit alone
        // is at work.
        level.SetJelly(0, 0, 1);
        Moves(level, 1);
    });
    SessionAssistant& session = play.Session();
    session.movesCount = 0;
    // Time enough for the limit to start its quiet wait, but not to finish it: the move must come
    // back in the middle of it.
    play.Wait(0.6);
    session.movesCount = 1;
    // The quiet wait would have ended within this time and brought up the offer if the returned
    // move had gone unnoticed.
    play.Wait(3);
    EXPECT_FALSE(session.wait);
    EXPECT_FALSE(session.limitationRoutineIsOver);
    session.movesCount = 0;
    EXPECT_TRUE(play.WaitForOffer()) << "the limit counts on and offers once the move is spent";
}

TEST(Limits, TheMovesOfferWaitsForAnAnswerAndContinueEndsTheLevelLost) {
    LevelSession play;
    play.Start(still, [](LevelProfile& level) {
        level.target = FieldTarget::Jelly;
        level.SetJelly(0, 0, 1);
        Moves(level, 1);
    });
    SessionAssistant& session = play.Session();
    session.movesCount = 0;
    ASSERT_TRUE(play.WaitForOffer());
    EXPECT_EQ(play.Page(), "NoMoreMoves");
    play.Wait(5);
    EXPECT_TRUE(session.wait) << "the offer waits for the player";
    EXPECT_FALSE(session.limitationRoutineIsOver);
    session.Continue();
    // Closing the offer takes effect within Continue itself: the flag and the page are checked
    // before another frame is stepped.
    EXPECT_FALSE(session.wait);
    EXPECT_EQ(play.Page(), "Field");
    ASSERT_TRUE(play.WaitForEnd(5));
    EXPECT_EQ(play.Page(), "YouLose");
    EXPECT_TRUE(session.outOfLimit);
    EXPECT_FALSE(session.reachedTheTarget);
    EXPECT_EQ(play.Stored("Complete_"), 0) << "nothing is stored for a lost level";
}

// Lets the same tests run for both kinds of limit. The item is the inventory key of the extra that
// refills the limit, and the page is the offer shown when it runs out.
struct ExtraCase {
    const char* name;
    Limitation limitation;
    const char* item;
    const char* page;
};

class ExtraItems : public ::testing::TestWithParam<ExtraCase> {
protected:
    void SetUp() override {
        const ExtraCase& c = GetParam();
        play.Start(still, [&](LevelProfile& level) {
            level.target = FieldTarget::Jelly;
            level.SetJelly(0, 0, 1);
            level.limitation = c.limitation;
            // Both limits are set whichever one the case uses; Exhaust likewise clears both
            // counters.
            level.moveCount = 1;
            level.duraction = 1;
        });
        Exhaust();
    }
    // Spends the limit and waits for its offer. The ASSERT leaves just this helper: a failure in
    // SetUp keeps the test body from running, but a failure in a call from a test body lets that
    // test go on.
    void Exhaust() {
        session().movesCount = 0;
        session().timeLeft = 0;
        ASSERT_TRUE(play.WaitForOffer(2));
        EXPECT_EQ(play.Page(), GetParam().page);
    }
    void Take() {
        if (GetParam().limitation == Limitation::Moves) {
            session().AddExtraMoves();
        } else {
            session().AddExtraTime();
        }
    }
    // What one item gave: moves for a moves level, seconds for a time level.
    float Given() {
        // Exhaust left the counter at zero, so its present value is the gift itself.
        return GetParam().limitation == Limitation::Moves ? static_cast<float>(session().movesCount)
                                                          : session().timeLeft;
    }
    SessionAssistant& session() { return play.Session(); }

    LevelSession play;
};

TEST_P(ExtraItems, WithAZeroBalanceNothingChangesAndTheOfferStays) {
    play.Items().SetBalance(GetParam().item, 0);
    Take();
    EXPECT_TRUE(session().wait);
    EXPECT_EQ(Given(), 0);
    play.Wait(3);
    EXPECT_TRUE(session().wait);
    EXPECT_FALSE(session().limitationRoutineIsOver);
    EXPECT_EQ(play.Page(), GetParam().page) << "the offer stays";
}

TEST_P(ExtraItems, ADoubleTapTakesOneItemAndTheSameLimitCountsOn) {
    // Two items, so that a second tap that wrongly paid again would leave 0 instead of 1.
    play.Items().SetBalance(GetParam().item, 2);
    Take();
    Take();
    EXPECT_FALSE(session().wait);
    EXPECT_EQ(play.Items().GetBalance(GetParam().item), 1);
    const float given = GetParam().limitation == Limitation::Moves ? 5.0f : 15.0f;
    // No frame has passed since the item was taken, so the 15 seconds are still whole and can be
    // compared exactly.
    EXPECT_EQ(Given(), given);
    EXPECT_EQ(play.Page(), "Field");
    // A late answer must not end the level: after this, two seconds pass with about 13 of the 15
    // left, or with the five moves untouched.
    session().Continue();
    play.Wait(2);
    EXPECT_FALSE(session().limitationRoutineIsOver) << "an answer after the offer closed changes nothing";
    Exhaust();
    EXPECT_TRUE(session().wait) << "the same limit offers again when the gift is spent";
}

TEST_P(ExtraItems, NoItemIsTakenOnceTheLevelIsNotBeingPlayed) {
    // The inventory is filled so that the refusal can only come from the level no longer being
    // played.
    play.Items().SetBalance(GetParam().item, 2);
    session().isPlaying = false;
    Take();
    EXPECT_TRUE(session().wait);
    EXPECT_EQ(play.Items().GetBalance(GetParam().item), 2);
}

INSTANTIATE_TEST_SUITE_P(Limits, ExtraItems,
                         ::testing::Values(ExtraCase{"Moves", Limitation::Moves, "move", "NoMoreMoves"},
                                           ExtraCase{"Time", Limitation::Time, "time", "NoMoreTime"}),
                         [](const ::testing::TestParamInfo<ExtraCase>& info) { return info.param.name; });

TEST(Limits, TheClockCountsDownInTenthsUntilTheGoalIsMet) {
    LevelSession play;
    play.Start(still, [](LevelProfile& level) {
        level.target = FieldTarget::Score;
        level.limitation = Limitation::Time;
        level.duraction = 60;
        level.firstStarScore = 10;
        level.secondStarScore = 20;
        level.thirdStarScore = 50;
    });
    SessionAssistant& session = play.Session();
    play.Wait(2);
    // Two of 60 seconds are gone; the tolerance allows for the clock being about one tenth ahead
    // or behind.
    EXPECT_NEAR(session.timeLeft, 58, 0.15);
    session.score = 50;
    ASSERT_TRUE(play.WaitForEnd());
    EXPECT_TRUE(session.reachedTheTarget);
    EXPECT_FALSE(session.outOfLimit) << "time was left";
    EXPECT_FALSE(session.limitationRoutineIsOver) << "the limit was stopped once the level was decided";
    // Each bonus bomb takes a whole second, so a fraction left over carries the clock below zero.
    EXPECT_LE(session.timeLeft, 0) << "the seconds left went into the bonus";
}

// Bonus bombs go in batches of at most six, 0.1 s apart; each batch is fired after a pause of
// 0.5 s before the next one is placed.
struct BonusCase {
    const char* name;
    Limitation limitation;
    // In the units of the limit: whole moves, or seconds that may have a fraction.
    float left;
    std::vector<int> batches;
};

class Bonus : public ::testing::TestWithParam<BonusCase> {};

TEST_P(Bonus, TheLimitLeftBecomesBatchesOfBombsFiredInTurn) {
    const BonusCase& c = GetParam();
    testing::GameBoard play;
    play.engine.GetEngine().SetLog(nullptr);
    play.Build(
        ". . . . . . . .\n. . . . . . . .\n. . . . . . . .\n. . . . . . . .\n"
        ". . . . . . . .\n. . . . . . . .\n. . . . . . . .\n. . . . . . . .",
        5, [&](LevelProfile& level) {
            level.limitation = c.limitation;
            level.moveCount = 40;
            level.duraction = 40;
        });
    SessionAssistant& session = play.Session();
    // The bombs need the resolving loop for their cascades. No goal or limit routine is started,
    // so the counters change through the bonus alone.
    session.StartRoutine(session.FindingSolutionsRoutine());
    ASSERT_TRUE(play.Settle());
    if (c.limitation == Limitation::Moves) session.movesCount = static_cast<int>(c.left);
    if (c.limitation == Limitation::Time) session.timeLeft = c.left;
    const int movesBefore = session.movesCount;
    const float timeBefore = session.timeLeft;

    const RoutineId bonus = session.StartRoutine(session.BurnLastMovesToPowerups());
    // Bombs placed per batch; when the last one was placed and when a bomb first went off after it.
    std::vector<int> batches;
    // -1 stands for not yet, in both times.
    double lastPlaced = -1;
    double firstFired = -1;
    size_t bombs = 0;
    int counted = session.movesCount;
    auto& routines = play.engine.GetEngine().GetRoutines();
    // The cap of 7200 frames turns a bonus that does not end into a failed check below instead of
    // a hanging test.
    for (int frame = 0; frame < 60 * 120 && routines.IsRunning(bonus); ++frame) {
        play.engine.StepFrame();
        const double now = play.engine.GetTime().GetTime();
        // Placing adds a bomb and a cascade may add one; only a bomb going off takes one away.
        const size_t bombsNow = session.FindPowerups().size();
        if (bombsNow < bombs && firstFired < 0) firstFired = now;
        bombs = bombsNow;
        // A drop in movesCount marks a placed bomb even on a time level, as the bonus takes one
        // from both counters.
        if (session.movesCount == counted) continue;
        EXPECT_EQ(counted - session.movesCount, 1) << "one bomb per step";
        counted = session.movesCount;
        // Bombs of one batch are 0.1 s apart and batches at least 0.5 s, so a gap of more than 0.3
        // s means that a new batch has begun.
        if (batches.empty() || now - lastPlaced > 0.3) {
            if (!batches.empty()) {
                EXPECT_GE(firstFired - lastPlaced, 0.5) << "a batch is fired after a pause";
            }
            batches.push_back(0);
        } else {
            EXPECT_NEAR(now - lastPlaced, 0.1, 0.02) << "bombs of a batch come 0.1 s apart";
            EXPECT_LT(firstFired, 0) << "no bomb goes off while a batch is placed";
        }
        ++batches.back();
        lastPlaced = now;
        // Cleared with every placed bomb, so that firstFired is measured from the latest one.
        firstFired = -1;
    }
    ASSERT_FALSE(routines.IsRunning(bonus)) << "the bonus never ended";
    EXPECT_EQ(batches, c.batches);
    if (!batches.empty()) {
        // The loop checks a batch when the next one begins, which leaves the last one to be
        // checked here. Had no bomb gone off, firstFired would still be -1 and the difference
        // negative.
        EXPECT_GE(firstFired - lastPlaced, 0.5) << "the last batch is fired too";
    }
    EXPECT_TRUE(session.FindPowerups().empty());
    int placed = 0;
    for (int batch : batches) placed += batch;
    EXPECT_EQ(session.movesCount, movesBefore - placed) << "both count down, whatever the limit";
    // With 12.3 seconds left, 13 bombs are placed in batches of 6, 6 and 1, as a started second
    // counts as a whole one, and the clock ends at about -0.7.
    EXPECT_FLOAT_EQ(session.timeLeft, timeBefore - static_cast<float>(placed));
    EXPECT_EQ(placed, c.limitation == Limitation::Moves ? static_cast<int>(c.left)
                                                        : static_cast<int>(std::ceil(c.left)));
}

INSTANTIATE_TEST_SUITE_P(Goals, Bonus,
                         ::testing::Values(BonusCase{"SevenMoves", Limitation::Moves, 7, {6, 1}},
                                           BonusCase{
                                               "TwelvePointThreeSeconds", Limitation::Time, 12.3f, {6, 6, 1}},
                                           BonusCase{"NothingLeft", Limitation::Moves, 0, {}}),
                         [](const ::testing::TestParamInfo<BonusCase>& info) { return info.param.name; });

}  // namespace
}  // namespace chipfall
