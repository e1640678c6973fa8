/*
 * Steps single chips and compares their position, speed and flags with the motion's own
 * arithmetic. A chip with a holder falls towards it, gaining 10 units a second each second up to a
 * limit, while one with an impulse shakes about its rest point on a spring. Either way it holds
 * one count in `session->gravity` from the start of the motion until it rests or is removed. The
 * tests give a chip its holder through Spawn or SetChip and then step, since the motion happens in
 * the frames and not in those calls. Some write `matching` or `isPlaying` themselves to hold chips
 * still.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "chips/ChipScene.h"
#include "platform/SceneObject.h"

namespace chipfall::testing {
namespace {

class ChipMotion : public ChipScene {
protected:
    Vector3 PositionOf(const Chip& chip) const { return chip.Object().GetPosition(); }
    // Steps until the chip is at rest; the number of frames it took, or -1.
    int StepUntilAtRest(const Chip& chip, int maxFrames = 600) {
        // Steps before it looks: a resting chip given a new holder or an impulse sets `move` only
        // in its next frame, so a check up front would report rest at once.
        for (int frame = 1; frame <= maxFrames; ++frame) {
            Step();
            if (!chip.move) return frame;
        }
        return -1;
    }
};

TEST_F(ChipMotion, AChipCreatedOnItsHolderSettlesInItsFirstFrame) {
    Board({"."});
    Chip& chip = Spawn("Plain", At(0, 0), 0, 0);
    // A new chip counts as moving before its first frame, so even one created in place takes a
    // gravity count and must return it.
    EXPECT_TRUE(chip.move);
    EXPECT_FLOAT_EQ(chip.velocity, 1);
    EXPECT_EQ(session->gravity, 1);

    Step();
    EXPECT_FALSE(chip.move);
    EXPECT_EQ(chip.velocity, 0);
    EXPECT_EQ(chip.movementID, 1);
    EXPECT_EQ(session->gravity, 0);
    EXPECT_EQ(Played("ChipHit"), 1u);
}

TEST_F(ChipMotion, StartSpeedOfANewChipAndOfARestingChipWhoseHolderChanges) {
    Board({".", "."});
    Chip& fresh = Spawn("Plain", At(0, 4), 0, 1);
    Step();
    // The speed rises before the chip moves: with dt = 1/60 it is 1 + 1/6, about 1.167, and the
    // first step covers about 0.019.
    EXPECT_FLOAT_EQ(fresh.velocity, 1 + 10 * dt);
    EXPECT_FLOAT_EQ(PositionOf(fresh).y, At(0, 4).y - fresh.velocity * dt);
    ASSERT_GT(StepUntilAtRest(fresh), 0);
    EXPECT_EQ(PositionOf(fresh), At(0, 1));

    Cell(0, 0).SetChip(fresh);
    Step();
    EXPECT_TRUE(fresh.move);
    EXPECT_EQ(session->gravity, 1);
    // A chip that was at rest starts at 2 instead of 1, so its first frame runs at about 2.167.
    EXPECT_FLOAT_EQ(fresh.velocity, 2 + 10 * dt);
    EXPECT_FLOAT_EQ(PositionOf(fresh).y, At(0, 1).y - fresh.velocity * dt);
}

TEST_F(ChipMotion, ALongFallReachesTheSpeedLimitAndNeverPassesIt) {
    Board({"."});
    Chip& chip = Spawn("Plain", At(0, 40), 0, 0);
    float fastest = 0;
    for (int frame = 0; frame < 600 && chip.move; ++frame) {
        Step();
        fastest = std::max(fastest, chip.velocity);
    }
    EXPECT_FALSE(chip.move);
    // Equality with the highest speed seen shows both that the limit was reached and that it was
    // not passed.
    EXPECT_FLOAT_EQ(fastest, Chip::velocityLimit);
    EXPECT_EQ(PositionOf(chip), At(0, 0));
    EXPECT_EQ(session->gravity, 0);
    EXPECT_EQ(Played("ChipHit"), 1u);
}

TEST_F(ChipMotion, AChipWithinOneStepOfItsHolderLandsExactlyOnItAndArrivesTheFrameAfter) {
    Board({"."});
    const Vector3 holder = At(0, 0);
    Chip& chip = Spawn("Plain", holder + Vector3{0.01f, 2, 0}, 0, 0);
    Step();
    // The sideways gap of 0.01 is smaller than the first step of about 0.019, so x is closed
    // exactly while y still has most of its 2 units to go.
    EXPECT_EQ(PositionOf(chip).x, holder.x);
    EXPECT_GT(PositionOf(chip).y, holder.y);

    chip.Object().SetPosition(holder + Vector3{0, 0.01f, 0});
    const int reactionsBefore = Cell(0, 0).Object().GetBehaviour<GravityProbe>()->reactions;
    Step();
    EXPECT_EQ(PositionOf(chip), holder);
    // Reaching the holder and coming to rest are separate frames. In between the cell's gravity
    // reacts once, which gives it the chance to pass the chip on before it stops.
    EXPECT_TRUE(chip.move);
    EXPECT_EQ(Cell(0, 0).Object().GetBehaviour<GravityProbe>()->reactions, reactionsBefore + 1);
    Step();
    EXPECT_FALSE(chip.move);
    EXPECT_EQ(session->gravity, 0);
}

TEST_F(ChipMotion, ADiagonalSlideMovesAsFastAsAStraightFall) {
    const Vector3 offsets[] = {{0, 2, 0}, {2, 2, 0}, {-2, 2, 0}, {2, 0, 0}, {-1.5f, -1.5f, 0}};
    Board({"."});
    for (Vector3 offset : offsets) {
        SCOPED_TRACE(::testing::Message() << "offset " << offset.x << ", " << offset.y);
        Chip& chip = Spawn("Plain", At(0, 0) + offset, 0, 0);
        Step();
        const float travelled = Vector3::Distance(PositionOf(chip), At(0, 0) + offset);
        // The step is about 0.0194 long in any direction; full speed on each axis at once would
        // make the diagonals about 0.0275.
        EXPECT_NEAR(travelled, (1 + 10 * dt) * dt, 1e-6f);
        EXPECT_NEAR(chip.moveVector.Magnitude(), chip.velocity, 1e-5f);
        // Clears the only cell for the next offset.
        chip.HideChip();
        Step();
    }
}

TEST_F(ChipMotion, AChipPassedOnByGravityKeepsItsSpeedAndDoesNotStopInBetween) {
    Board({".", "."});
    Cell(0, 1).Object().GetBehaviour<GravityProbe>()->passTo = &Cell(0, 0);
    // Only 0.005 above the upper holder, less than one step, so the chip reaches it in the first
    // frame.
    const Vector3 start = At(0, 1) + Vector3{0, 0.005f, 0};
    Chip& chip = Spawn("Plain", start, 0, 1);
    Step();
    // It reached the upper holder, was handed down, and went on from where the step began.
    EXPECT_EQ(chip.parentSlot.Get(), Cell(0, 0).slotForChip);
    EXPECT_FLOAT_EQ(PositionOf(chip).y, start.y - chip.velocity * dt);
    EXPECT_TRUE(chip.move);
    const float speed = chip.velocity;
    Step();
    // The speed goes on growing by 1/6 a frame; a stop in between would have started it again from
    // 2.
    EXPECT_FLOAT_EQ(chip.velocity, speed + 10 * dt);
    ASSERT_GT(StepUntilAtRest(chip), 0);
    EXPECT_EQ(PositionOf(chip), At(0, 0));
    EXPECT_EQ(Played("ChipHit"), 1u);
    EXPECT_EQ(session->gravity, 0);
}

TEST_F(ChipMotion, AShakeSpringsBackToTheRestPointAndEndsWithAHit) {
    Board({"."});
    Chip& chip = Resting("Plain", 0, 0);
    ASSERT_EQ(Played("ChipHit"), 1u);
    const Vector3 push{3, 1, 0};
    chip.impulse = push;
    Step();
    EXPECT_TRUE(chip.move);
    EXPECT_EQ(session->gravity, 1);
    EXPECT_EQ(chip.impulsParent, At(0, 0));
    // One frame: the push moves it, the spring pulls it back by dt of the way, and the pull is
    // added to the impulse whole, not scaled by dt.
    const Vector3 moved = push * (dt * (1 - dt));
    // For x, with dt = 1/60, the chip ends about 0.049 from its rest point and the impulse falls
    // from 3 to (2.95 - 0.049) * 0.9, about 2.61.
    const Vector3 impulse = (push * (1 - dt) - moved) * (1 - 6 * dt);
    EXPECT_NEAR(PositionOf(chip).x - At(0, 0).x, moved.x, 1e-6f);
    EXPECT_NEAR(PositionOf(chip).y - At(0, 0).y, moved.y, 1e-6f);
    EXPECT_NEAR(chip.impulse.x, impulse.x, 1e-5f);
    EXPECT_NEAR(chip.impulse.y, impulse.y, 1e-5f);

    float farthest = 0;
    int frames = 0;
    for (; frames < 600 && chip.move; ++frames) {
        farthest = std::max(farthest, Vector3::Distance(PositionOf(chip), At(0, 0)));
        Step();
    }
    EXPECT_FALSE(chip.move);
    EXPECT_GT(farthest, 0.02f);
    EXPECT_EQ(PositionOf(chip), At(0, 0));
    EXPECT_EQ(chip.impulse, Vector3{});
    // While the chip shakes this field holds the rest point; a z of -1 afterwards shows that none
    // is held any more.
    EXPECT_EQ(chip.impulsParent.z, -1);
    EXPECT_EQ(session->gravity, 0);
    // One hit from the first landing and one from the end of the shake.
    EXPECT_EQ(Played("ChipHit"), 2u);
}

TEST_F(ChipMotion, AnImpulseWithoutHolderOrRestPointWaitsForAHolder) {
    Board({"."});
    const Vector3 loose{3, 3, 0};
    Chip& chip = SpawnLoose("Plain", loose);
    Step();
    chip.impulse = {3, 0, 0};
    Step(10);
    EXPECT_EQ(PositionOf(chip), loose);
    // With nothing to spring back to, the push is kept whole and does not fade over the ten
    // frames.
    EXPECT_EQ(chip.impulse, (Vector3{3, 0, 0}));
    EXPECT_FALSE(chip.move);

    Cell(0, 0).SetChip(chip);
    Step();
    EXPECT_TRUE(chip.move);
    EXPECT_EQ(chip.impulsParent, At(0, 0));
    // The chip springs back from (3, 3) instead of falling, closing only part of the remaining way
    // each frame, so it gets a higher cap than the usual 600.
    ASSERT_GT(StepUntilAtRest(chip, 2000), 0);
    EXPECT_EQ(PositionOf(chip), At(0, 0));
    EXPECT_EQ(session->gravity, 0);
}

TEST_F(ChipMotion, WhileChipsAreCrushedRestingChipsStayButFallingOnesFall) {
    Board({"..", ".."});
    Chip& resting = Resting("Plain", 1, 1);
    Chip& falling = Spawn("Plain", At(0, 6), 0, 0);
    Step();
    // Set by hand, as if one chip were in its crush phase; nothing here will lower it again until
    // the test does.
    session->matching = 1;
    // The new holder would normally start a fall in the next frame. The count only holds back
    // chips at rest, so the other one, already in the air, goes on.
    Cell(1, 0).SetChip(resting);
    const float fallingFrom = PositionOf(falling).y;
    Step(5);
    EXPECT_EQ(PositionOf(resting), At(1, 1));
    EXPECT_FALSE(resting.move);
    EXPECT_LT(PositionOf(falling).y, fallingFrom);
    EXPECT_TRUE(falling.move);

    session->matching = 0;
    Step();
    EXPECT_TRUE(resting.move);
    EXPECT_LT(PositionOf(resting).y, At(1, 1).y);
}

TEST_F(ChipMotion, NothingMovesWhileTheSessionIsNotPlayingOrTheChipIsDestroyed) {
    struct Case {
        const char* name;
        bool playing;
        bool destroing;
    };
    const Case cases[] = {{"not playing", false, false}, {"destroyed", true, true}};
    Board({"."});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Chip& chip = Spawn("Plain", At(0, 3), 0, 0);
        session->isPlaying = c.playing;
        chip.destroing = c.destroing;
        Step(5);
        EXPECT_EQ(PositionOf(chip), At(0, 3));
        // Exactly the starting speed: five frames of falling would have raised it to about 1.83,
        // so the acceleration is held as well as the position.
        EXPECT_EQ(chip.velocity, 1);
        session->isPlaying = true;
        // The chip took its gravity count when it was created and never landed, so its removal has
        // to return it.
        chip.Object().Destroy();
        Step();
        EXPECT_EQ(session->gravity, 0);
    }
}

TEST_F(ChipMotion, RemovingAMovingChipGivesItsGravityCountBack) {
    struct Case {
        const char* name;
        Vector3 impulse;
        Vector3 offset;
    };
    const Case cases[] = {{"falling", {}, {0, 3, 0}}, {"shaking", {4, 0, 0}, {}}};
    Board({"."});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Chip& chip = Resting("Plain", 0, 0);
        // Lifted 3 units off its holder, the resting chip starts to fall again; in the shaking
        // case the offset is zero and the impulse alone sets it moving.
        chip.Object().SetPosition(At(0, 0) + c.offset);
        chip.impulse = c.impulse;
        Step(3);
        ASSERT_TRUE(chip.move);
        ASSERT_EQ(session->gravity, 1);
        chip.Object().Destroy();
        Step();
        EXPECT_EQ(session->gravity, 0);
        EXPECT_EQ(Cell(0, 0).GetChip(), nullptr);
    }
}

}  // namespace
}  // namespace chipfall::testing
