/*
 * Checks the timing of weed growth by stepping game time around simulated swaps and counting the
 * objects named New_Weed. The routine waits a second after its start, then lets each swap stand
 * for a second before it grows one weed, unless that swap crushed one. It ends when it finds no
 * weed left, which it notices at the start or after a swap.
 */
#include <gtest/gtest.h>

#include "obstacles/ObstacleBoard.h"
#include "platform/Engine.h"
#include "platform/RoutineScheduler.h"

namespace chipfall {
namespace {

using testing::ObstacleBoard;

// A board with the weed routine running on the session, as a level runs it; swaps are simulated
// by raising the session's swap counter, as a successful swap does.
class WeedRoutine : public ::testing::Test {
protected:
    // The board settles before the routine starts, so its first second is measured on a board at
    // rest.
    void Start(const char* drawing) {
        game.Build(drawing);
        ASSERT_TRUE(game.Settle());
        routine = game.Session().StartRoutine(Weed::IllnessRoutine());
    }
    bool Running() { return game.engine.GetEngine().GetRoutines().IsRunning(routine); }
    void Swap() { ++game.Session().swapEvent; }
    void Wait(double seconds) { game.engine.StepSeconds(seconds); }
    size_t Grown() { return game.GetScene().FindAll("New_Weed").size(); }

    ObstacleBoard game;
    RoutineId routine = 0;
};

TEST_F(WeedRoutine, EndsASecondAfterTheStartOnABoardWithoutWeeds) {
    Start(". . .");
    // 0.9 s falls just short of the first second, and 0.9 + 0.2 = 1.1 s lies just past it.
    Wait(0.9);
    EXPECT_TRUE(Running());
    Wait(0.2);
    EXPECT_FALSE(Running());
    Swap();
    Wait(3);
    EXPECT_EQ(Grown(), 0u);
}

TEST_F(WeedRoutine, GrowsOneWeedAfterEachQuietSuccessfulSwap) {
    Start("-w . . . .");
    // Carries the routine past its first second, so the swap is what it reacts to next.
    Wait(1.5);
    EXPECT_EQ(Grown(), 0u) << "no swap yet";
    Swap();
    Wait(0.9);
    EXPECT_EQ(Grown(), 0u) << "the swap has not stood for a second yet";
    Wait(0.6);
    EXPECT_EQ(Grown(), 1u);
    EXPECT_NE(game.BlockerAt<Weed>(1, 0), nullptr);
    Wait(3);
    EXPECT_EQ(Grown(), 1u) << "one growth per swap";
    Swap();
    Wait(1.5);
    EXPECT_EQ(Grown(), 2u);
    EXPECT_TRUE(Running());
    ASSERT_TRUE(game.Settle());
    game.ExpectIdle();
}

TEST_F(WeedRoutine, ASwapThatCrushedAWeedGrowsNothing) {
    Start("-w . . . -w");
    Wait(1.5);
    Swap();
    Wait(0.5);
    // The swap's matches reach the left weed within the second.
    game.HitInNewEvent(1, 0, true);
    Wait(3);
    EXPECT_EQ(Grown(), 0u);
    Swap();
    Wait(1.5);
    EXPECT_EQ(Grown(), 1u) << "the next swap without a crush grows one";
    // The left weed is gone, so (3, 0) is the only cell beside the one that remains at (4, 0).
    EXPECT_NE(game.BlockerAt<Weed>(3, 0), nullptr);
    ASSERT_TRUE(game.Settle());
    game.ExpectIdle();
}

TEST_F(WeedRoutine, EndsOnceTheLastWeedIsGone) {
    Start("-w .");
    Wait(1.5);
    game.HitInNewEvent(1, 0, true);
    Wait(0.5);
    EXPECT_TRUE(Running()) << "it waits for the next swap";
    Swap();
    Wait(1.5);
    EXPECT_FALSE(Running());
    EXPECT_EQ(Grown(), 0u);
}

}  // namespace
}  // namespace chipfall
