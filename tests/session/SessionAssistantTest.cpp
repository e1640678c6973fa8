/*
 * Checks the session's counters and gates directly, without playing a level. Each test gets a
 * fresh headless engine with a session behaviour in its scene, writes session fields and reads
 * back what Reset() or the gate methods make of them. The current level is a static pointer, so
 * the fixture points it at its own profile before a test body runs and clears it afterwards,
 * leaving nothing aimed at a destroyed member.
 */
#include <gtest/gtest.h>

#include "backends/headless/HeadlessEngine.h"
#include "board/LevelProfile.h"
#include "session/SessionAssistant.h"

namespace chipfall {
namespace {

class Session : public ::testing::Test {
protected:
    void SetUp() override {
        level.moveCount = 25;
        level.duraction = 90;
        LevelProfile::main = &level;
    }
    void TearDown() override { LevelProfile::main = nullptr; }

    HeadlessEngine engine;
    LevelProfile level;
    // Built from engine, so it must stay declared after it: members are initialised in declaration
    // order.
    SessionAssistant& session = engine.GetScene().CreateObject("Session").AddBehaviour<SessionAssistant>();
};

TEST_F(Session, CreationSetsMainAndDestructionClearsIt) {
    EXPECT_EQ(SessionAssistant::main, &session);
    session.Object().Destroy();
    // The pointer is looked at only after a frame has passed, so the test does not demand that
    // Destroy() clears it on the spot.
    engine.StepFrame();
    EXPECT_EQ(SessionAssistant::main, nullptr);
}

TEST_F(Session, ResetPreparesALevelFromTheCurrentProfile) {
    session.animate = 2;
    session.matching = 1;
    session.gravity = 3;
    session.score = 500;
    session.eventCount = 40;
    session.isPlaying = false;
    session.firstChipGeneration = false;
    session.reachedTheTarget = true;
    session.countOfEachTargetCount = {1, 2, 3, 4, 5, 6};
    session.colorMask = {1, 2, 3, 4, 5, 0};
    session.targetSugarDropsCount = 4;
    session.wait = true;
    // Uses up one ID, so the 1 expected after Reset() shows the count starting again and not
    // merely a first call.
    session.GetMovementID();

    SessionAssistant::Reset();
    EXPECT_EQ(session.movesCount, 25);
    EXPECT_FLOAT_EQ(session.timeLeft, 90.0f);
    EXPECT_EQ(session.animate + session.matching + session.gravity, 0);
    EXPECT_EQ(session.score, 0);
    EXPECT_EQ(session.eventCount, 0);
    EXPECT_EQ(session.swapEvent, 0);
    EXPECT_TRUE(session.isPlaying);
    EXPECT_TRUE(session.firstChipGeneration);
    EXPECT_FALSE(session.reachedTheTarget);
    EXPECT_FALSE(session.outOfLimit);
    EXPECT_EQ(session.countOfEachTargetCount, (std::array<int, 6>{}));
    // Set by other rules before they are read; preparation leaves them alone.
    EXPECT_EQ(session.colorMask, (std::array<int, 6>{1, 2, 3, 4, 5, 0}));
    EXPECT_EQ(session.targetSugarDropsCount, 4);
    EXPECT_TRUE(session.wait);
    EXPECT_EQ(session.GetMovementID(), 1);
    EXPECT_EQ(session.GetMovementID(), 2);
}

TEST_F(Session, ResetWithoutALevelIsAClearError) {
    LevelProfile::main = nullptr;
    EXPECT_THROW(SessionAssistant::Reset(), std::logic_error);
}

TEST_F(Session, EventCounterAndSolutions) {
    SessionAssistant::Reset();
    session.EventCounter();
    session.EventCounter();
    EXPECT_EQ(session.eventCount, 2);
    SessionAssistant::Solution solution;
    solution.count = 3;
    session.AddSolution(solution);
    ASSERT_EQ(session.solutions.size(), 1u);
    EXPECT_EQ(session.solutions[0].count, 3);
    EXPECT_EQ(session.GetMovesCount(), 25);
}

TEST_F(Session, Gates) {
    struct Case {
        int animate, matching, gravity;
        bool canAnimate, canMatch, canGravity, canWait;
    };
    // Running gravity shuts the other three gates but keeps its own open, even beside animation or
    // matching: {1, 0, 2} passes CanIGravity() alone. Without gravity, a single busy kind admits
    // only itself, animation and matching together ({1, 1, 0}) admit nothing, and waiting needs
    // all three at zero.
    const Case cases[] = {
        {0, 0, 0, true, true, true, true},    {1, 0, 0, true, false, false, false},
        {0, 1, 0, false, true, false, false}, {0, 0, 1, false, false, true, false},
        {1, 0, 2, false, false, true, false}, {1, 1, 0, false, false, false, false},
        {0, 1, 1, false, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "animate " << c.animate << " matching " << c.matching << " gravity " << c.gravity);
        session.animate = c.animate;
        session.matching = c.matching;
        session.gravity = c.gravity;
        EXPECT_EQ(session.CanIAnimate(), c.canAnimate);
        EXPECT_EQ(session.CanIMatch(), c.canMatch);
        EXPECT_EQ(session.CanIGravity(), c.canGravity);
        EXPECT_EQ(session.CanIWait(), c.canWait);
    }
}

}  // namespace
}  // namespace chipfall
