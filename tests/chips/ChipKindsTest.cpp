/*
 * Crushes chips of several templates on a small board and follows what each does until it has
 * gone, stopped or been collected. A destroyed chip first holds one count in `session->matching`
 * while it stays in its cell; after that the plain chip is thrown, the sugar drop falls and the
 * stone shrinks away. The steps between checks are frame counts that match the length of these
 * phases, so they depend on the 60 frames a second the engine is stepped at. However a chip ends,
 * the session's counters have to be back at zero.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "chips/ChipScene.h"
#include "chips/SetSortingLayer.h"
#include "chips/SimpleChip.h"
#include "chips/StoneChip.h"
#include "chips/SugarChip.h"
#include "platform/Animation.h"
#include "platform/SceneObject.h"
#include "platform/SpriteRenderer.h"

namespace chipfall::testing {
namespace {

// A chip from Crushed comes back in the frame of its destruction, so a following Step(n) counts
// from the start of the crush phase. Its reference is good only while the object lives; tests that
// step past the removal watch a Ref.
class ChipKinds : public ChipScene {
protected:
    // Destroys a resting chip of the template `key`, made destroyable first (the sugar drop is not).
    Chip& Crushed(const std::string& key, int x = 0, int y = 0) {
        Chip& chip = Resting(key, x, y);
        chip.destroyable = true;
        chip.DestroyChip();
        return chip;
    }
};

// A stone reports the same type as a coloured chip, so chipType alone cannot tell the two apart.
TEST_F(ChipKinds, EachKindNamesItsChipType) {
    const std::pair<const char*, const char*> table[] = {
        {"Plain", "None"},          {"SimpleChip", "SimpleChip"}, {"Stone", "SimpleChip"},
        {"Sugar", "SugarChip"},     {"SimpleBomb", "SimpleBomb"}, {"CrossBomb", "CrossBomb"},
        {"ColorBomb", "ColorBomb"},
    };
    for (auto [key, type] : table) {
        SCOPED_TRACE(key);
        EXPECT_EQ(SpawnLoose(key, {}).chipType, type);
    }
}

TEST_F(ChipKinds, MatchingMovesTheSessionCounterOnlyOnAChange) {
    Board({"."});
    SimpleChip& kind = *Resting("SimpleChip", 0, 0).Object().GetBehaviour<SimpleChip>();
    kind.matching(true);
    kind.matching(true);
    EXPECT_TRUE(kind.matching());
    // Looked at between the two pairs of calls: a counter that moved on every call would read 2
    // here, yet would also end at 0.
    EXPECT_EQ(session->matching, 1);
    kind.matching(false);
    kind.matching(false);
    EXPECT_FALSE(kind.matching());
    EXPECT_EQ(session->matching, 0);
}

TEST_F(ChipKinds, TheCrushPhaseHoldsOneMatchingCountWithTheChipStillInItsCell) {
    struct Case {
        const char* key;
        int crushFrames;  // 0.1 s or 0.2 s at 60 frames a second
    };
    const Case cases[] = {{"SimpleChip", 6}, {"Stone", 6}, {"Sugar", 12}};
    Board({"."});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Sounds add up over the cases, so the hit is measured against the number played before
        // this one.
        const size_t crushes = Played("ChipCrush");
        Chip& chip = Crushed(c.key);
        Ref<SceneObject> object = &chip.Object();
        EXPECT_TRUE(chip.destroing);
        EXPECT_EQ(Played("ChipCrush"), crushes + 1);
        int frames = 0;
        // The loop ends in the frame the count drops, which makes `frames` the length of the
        // phase: 0.1 s gives 6, 0.2 s gives 12. A count never taken gives 0 and one never released
        // gives 100, so both fail the comparison.
        while (session->matching == 1 && frames < 100) {
            EXPECT_EQ(Cell(0, 0).GetChip(), &chip);
            Step();
            ++frames;
        }
        EXPECT_EQ(frames, c.crushFrames);
        EXPECT_EQ(session->matching, 0);
        EXPECT_EQ(Cell(0, 0).GetChip(), nullptr);
        ASSERT_TRUE(object);
        EXPECT_FALSE(chip.parentSlot);
        // What follows holds no count and ends below the board or with the stone's animation.
        ASSERT_TRUE(engine.StepUntil([&] { return !object || object->GetPosition().y <= -10; }, 600));
        EXPECT_EQ(Counters(), 0);
        // A stone is gone by now, but a chip that ended the wait by passing y = -10 still exists
        // and must not reach into the next case.
        if (object) object->Destroy();
        Step();
    }
}

TEST_F(ChipKinds, RemovingAChipInItsCrushPhaseGivesTheCountBack) {
    Board({"."});
    for (const char* key : {"SimpleChip", "Stone", "Sugar"}) {
        SCOPED_TRACE(key);
        Chip& chip = Crushed(key);
        // Two frames lie inside the shortest crush phase of 6, so each kind still holds its count
        // when its object is removed.
        Step(2);
        ASSERT_EQ(session->matching, 1);
        chip.Object().Destroy();
        Step();
        EXPECT_EQ(Counters(), 0);
        EXPECT_EQ(Cell(0, 0).GetChip(), nullptr);
    }
}

TEST_F(ChipKinds, APlainChipFliesOffTheBoardInFrontAndIsRemoved) {
    Board({"."});
    Chip& chip = Crushed("SimpleChip");
    SceneObject& object = chip.Object();
    SceneObject& shine = *object.FindChild("Shine");
    Step(6);
    EXPECT_EQ(object.GetBehaviour<SpriteRenderer>()->sortingLayerName, "Foreground");
    EXPECT_EQ(shine.GetBehaviour<SetSortingLayer>()->sortingLayerName, "Foreground");
    EXPECT_EQ(shine.GetBehaviour<SpriteRenderer>()->sortingLayerName, "Foreground");
    EXPECT_EQ(shine.GetBehaviour<SpriteRenderer>()->sortingOrder, 1);
    Step(10);
    EXPECT_GT(object.GetLocalScale().x, 1);
    // The plain reference cannot tell when the object is gone; the Ref turns false then.
    Ref<SceneObject> handle = &object;
    ASSERT_TRUE(engine.StepUntil([&] { return !handle; }, 600));
}

TEST_F(ChipKinds, AnImpulseTheChipStillCarriesAddsToItsThrow) {
    Board({"."});
    Chip& chip = Crushed("SimpleChip");
    // Given after the destruction, so the push is still there when the crush phase ends 6 frames
    // later and the throw takes it over.
    chip.impulse = {30, 0, 0};
    Step(6);
    EXPECT_EQ(chip.impulse, Vector3{});
    // Read only once the flight has begun, so the difference over one further frame is the
    // flight's speed times dt.
    const float x = chip.Object().GetPosition().x;
    Step();
    // The throw's own x is at most 3 either way; the push makes it at least 27 to the right.
    EXPECT_GE(chip.Object().GetPosition().x - x, 27 * dt);
}

TEST_F(ChipKinds, AChipThrownHarderThanItsFallCanPullEndsItsFlightOutOfSight) {
    // Pushes from many blasts add up on a chip in its crush phase; the fall's speed is capped at 40.
    const struct {
        const char* name;
        Vector3 push;
    } cases[] = {{"straight up", {0, 60, 0}}, {"up and to the side", {-80, 45, 0}}};
    Board({"."});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Chip& chip = Resting("SimpleChip", 0, 0);
        // Shaking when it is crushed, it counts as moving until its object goes.
        chip.impulse = {3, 0, 0};
        Step();
        ASSERT_EQ(session->gravity, 1);
        chip.DestroyChip();
        // Replaces what is left of the shake. A push of 60 up against a fall of at most 40 leaves
        // 20 upwards for good, so this chip never drops below the board and its flight has to end
        // another way.
        chip.impulse = c.push;
        Ref<SceneObject> object = &chip.Object();
        ASSERT_TRUE(engine.StepUntil([&] { return !object; }, 600)) << "the flight never ended";
        EXPECT_EQ(Counters(), 0);
    }
}

TEST_F(ChipKinds, ASugarDropBringsOnlyItsOwnPictureToTheFrontAndStopsBelowTheBoard) {
    Board({"."});
    Chip& sugar = Crushed("Sugar");
    SceneObject& shine = *sugar.Object().FindChild("Shine");
    // The drop's crush phase lasts 12 frames, twice the plain chip's, and its picture is looked at
    // only when that is over.
    Step(12);
    EXPECT_EQ(sugar.Object().GetBehaviour<SpriteRenderer>()->sortingLayerName, "Foreground");
    EXPECT_EQ(shine.GetBehaviour<SpriteRenderer>()->sortingLayerName, "Chips");
    Ref<SceneObject> handle = &sugar.Object();
    ASSERT_TRUE(engine.StepUntil([&] { return handle->GetPosition().y <= -10; }, 600));
    const Vector3 below = handle->GetPosition();
    // Below the board the flight is over; whether the drop's object lingers there does not matter.
    Step(30);
    if (handle) {
        EXPECT_EQ(handle->GetPosition(), below);
    }
    EXPECT_EQ(Counters(), 0);
}

TEST_F(ChipKinds, ASugarDropIsCollectedOnceWhenItRestsOnASugarExit) {
    Board({".", "v"});
    // Two wanted drops leave room for a mistaken second collection to show as 0.
    session->targetSugarDropsCount = 2;
    Chip& sugar = Spawn("Sugar", At(0, 3), 0, 0);
    for (int frame = 0; frame < 600 && sugar.move; ++frame) {
        EXPECT_EQ(session->targetSugarDropsCount, 2);
        EXPECT_FALSE(sugar.destroyable);
        // While it falls, matches and bombs cannot take it.
        sugar.DestroyChip();
        EXPECT_FALSE(sugar.destroing);
        Step();
    }
    // The loop also stops at its 600-frame cap, so this makes sure that the drop really landed.
    EXPECT_FALSE(sugar.move);
    EXPECT_TRUE(sugar.destroing);
    EXPECT_EQ(session->targetSugarDropsCount, 1);
    // Well past the 12 frames of the crush phase, so a repeated collection would have happened by
    // now.
    Step(60);
    EXPECT_EQ(session->targetSugarDropsCount, 1);
    EXPECT_EQ(Counters(), 0);
}

TEST_F(ChipKinds, ASugarDropRestingOffTheExitsStays) {
    Board({".", "v"});
    session->targetSugarDropsCount = 1;
    // The last string of the drawing is row 0, so the exit lies one cell below this drop.
    Chip& sugar = Resting("Sugar", 0, 1);
    Step(30);
    EXPECT_FALSE(sugar.destroing);
    EXPECT_EQ(session->targetSugarDropsCount, 1);
    EXPECT_EQ(Cell(0, 1).GetChip(), &sugar);
}

TEST_F(ChipKinds, AStoneShrinksLeavesItsCrushEffectAndGoesWhenItsAnimationEnds) {
    Board({".", "."});
    Chip& stone = Crushed("Stone", 0, 1);
    Animation& animation = *stone.Object().GetBehaviour<Animation>();
    EXPECT_TRUE(animation.IsPlaying("Minimizing"));
    Ref<SceneObject> object = &stone.Object();
    Step(5);
    // The effect comes with the end of the crush phase, in the sixth frame and not at the
    // destruction.
    EXPECT_EQ(scene.Find("StoneCrush"), nullptr);
    Step();
    SceneObject* effect = scene.Find("StoneCrush");
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->GetPosition(), At(0, 1));
    // The 0.3 s animation outlives the 0.1 s crush phase.
    ASSERT_TRUE(object);
    EXPECT_TRUE(animation.IsPlaying("Minimizing"));
    ASSERT_TRUE(engine.StepUntil([&] { return !object; }, 60));
}

// The reverse order of the test above: a clip of 0.05 s is over after about 3 frames, while the
// crush phase lasts 6. The object must outlive its clip until the cell is released, and then go in
// that same frame, as no animation is left to wait for.
TEST_F(ChipKinds, AStoneWhoseAnimationHasEndedGoesWhenItLeavesItsCell) {
    Board({"."});
    Chip& stone = Resting("Stone", 0, 0);
    auto quick = std::make_shared<AnimationClip>();
    quick->name = "Minimizing";
    quick->length = 0.05f;
    stone.Object().GetBehaviour<Animation>()->clips = {quick};
    stone.DestroyChip();
    Ref<SceneObject> object = &stone.Object();
    Step(5);
    ASSERT_TRUE(object);
    EXPECT_EQ(session->matching, 1);
    Step();
    EXPECT_EQ(session->matching, 0);
    EXPECT_FALSE(object);
}

}  // namespace
}  // namespace chipfall::testing
