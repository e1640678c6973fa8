/*
 * Checks the lightning bolt drawn between two objects: the shape of its line, how its bends hold
 * while the ends move, and how it fades once an end is lost. A test creates a bolt and steps a
 * frame before it reads the line, since the positions are filled in as frames run. From then on
 * the moves and removals of the end objects drive the bolt, and its "LightningFadeOut" clip
 * decides when it leaves the scene.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "chips/ChipScene.h"
#include "chips/Lightning.h"
#include "platform/Animation.h"
#include "platform/LineRenderer.h"
#include "platform/SceneObject.h"

namespace chipfall::testing {
namespace {

// The end objects are members with initializers, so they exist before the constructor body places
// them. They lie 4 by 2 units apart, a distance of about 4.47.
class LightningBolt : public ChipScene {
protected:
    LightningBolt() {
        Board({"."});
        from.SetPosition({0, 0, 0});
        to.SetPosition({4, 2, 0});
    }

    // Each bend point's offset from its place on the straight line between the ends.
    std::vector<Vector3> Offsets(const Lightning& bolt) const {
        const LineRenderer& line = *bolt.line;
        const int count = line.GetPositionCount();
        const Vector3 a = line.GetPosition(0);
        const Vector3 b = line.GetPosition(count - 1);
        std::vector<Vector3> offsets;
        for (int k = 1; k < count - 1; ++k) {
            // Bend k of a line with `count` points belongs at k / (count - 1) of the way. With
            // five points that is 1/4, 2/4 and 3/4; the two ends are skipped.
            const float along = static_cast<float>(k) / static_cast<float>(count - 1);
            offsets.push_back(line.GetPosition(k) - Vector3::Lerp(a, b, along));
        }
        return offsets;
    }

    SceneObject& from = scene.CreateObject("From");
    SceneObject& to = scene.CreateObject("To");
    const Color tint{0.2f, 0.4f, 0.6f, 1};
};

TEST_F(LightningBolt, ThreeBendsMakeFivePointsJitteredAtTheQuarters) {
    Lightning& bolt = Lightning::CreateLightning(3, from, to, tint);
    Step();
    ASSERT_TRUE(bolt.line);
    const LineRenderer& line = *bolt.line;
    ASSERT_EQ(line.GetPositionCount(), 5);
    EXPECT_EQ(line.GetPosition(0), from.GetPosition());
    EXPECT_EQ(line.GetPosition(4), to.GetPosition());
    // A bend may stray by a tenth of the bolt's length on each axis, here about 0.447. The 1e-5
    // added below allows for float rounding.
    const float limit = 0.1f * Vector3::Distance(from.GetPosition(), to.GetPosition());
    EXPECT_FLOAT_EQ(bolt.distance, Vector3::Distance(from.GetPosition(), to.GetPosition()));
    bool jittered = false;
    for (Vector3 offset : Offsets(bolt)) {
        EXPECT_LE(std::fabs(offset.x), limit + 1e-5f);
        EXPECT_LE(std::fabs(offset.y), limit + 1e-5f);
        EXPECT_EQ(offset.z, 0);
        jittered = jittered || offset.Magnitude() > 0;
    }
    // Without this check a perfectly straight line would pass the limits above.
    EXPECT_TRUE(jittered);
    EXPECT_EQ(line.startColor, tint);
    EXPECT_EQ(line.endColor, tint);
    EXPECT_EQ(line.sortingLayerName, "Effects");
    EXPECT_EQ(line.sortingOrder, 3);
    EXPECT_EQ(bolt.Object().GetParent(), slots);
}

TEST_F(LightningBolt, BendsStayFixedBetweenReBendsWhileTheEndsFollow) {
    Lightning& bolt = Lightning::CreateLightning(3, from, to, tint);
    Step();
    // A copy, so the comparisons below are made against the bends as they were after the first
    // frame.
    const std::vector<Vector3> first = bolt.bendPoint;
    // A third of a second is 20 frames; the bends hold for the 19 in between.
    for (int frame = 1; frame < 20; ++frame) {
        // The end drifts 0.01 per frame, 0.19 over the loop. The last line point must follow in
        // the same step while the stored bends stay equal.
        to.SetPosition(to.GetPosition() + Vector3{0.01f, 0, 0});
        Step();
        EXPECT_EQ(bolt.bendPoint, first) << "frame " << frame;
        EXPECT_EQ(bolt.line->GetPosition(4), to.GetPosition());
    }
    // Two steps go one frame past the twentieth, so rounding in the timer cannot hold back the new
    // bends.
    Step(2);
    EXPECT_NE(bolt.bendPoint, first);
}

TEST_F(LightningBolt, FadesOutAndGoesWhenAnEndIsGoneOrInactive) {
    struct Case {
        const char* name;
        bool startSide;
        bool destroy;
    };
    const Case cases[] = {{"end destroyed", false, true},
                          {"end inactive", false, false},
                          {"start destroyed", true, true},
                          {"start inactive", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject& near = scene.CreateObject("Near");
        near.SetPosition({-1, 1, 0});
        SceneObject& far = scene.CreateObject("Far");
        far.SetPosition({1, 3, 0});
        // Two bends and two ends make four points, so index 3 below is the far end.
        Lightning& bolt = Lightning::CreateLightning(2, near, far, tint);
        Ref<SceneObject> object = &bolt.Object();
        Step(3);
        // One end is lost in each case, and losing it by destruction or by deactivation must have
        // the same result.
        SceneObject& gone = c.startSide ? near : far;
        if (c.destroy) {
            gone.Destroy();
        } else {
            gone.SetActive(false);
        }
        // The ends no longer follow their objects once the fade-out has begun.
        near.SetPosition({-2, 0, 0});
        far.SetPosition({2, 4, 0});
        // Both ends were moved before this step, yet `a` and `b` must keep the old places: the
        // bolt has to notice the loss before it reads positions again.
        Step(2);
        ASSERT_TRUE(object);
        EXPECT_TRUE(bolt.destroing);
        EXPECT_EQ(bolt.a, (Vector3{-1, 1, 0}));
        EXPECT_EQ(bolt.b, (Vector3{1, 3, 0}));
        EXPECT_EQ(bolt.line->GetPosition(3), bolt.b);
        EXPECT_TRUE(bolt.Object().GetBehaviour<Animation>()->IsPlaying("LightningFadeOut"));
        // The fade lasts 0.25 s, about 15 frames, so 30 leave ample room.
        ASSERT_TRUE(engine.StepUntil([&] { return !object; }, 30));
        // A deactivated end still exists and has to be removed here; a destroyed one must not be
        // touched again, because its reference no longer leads to a live object.
        if (!c.destroy) gone.Destroy();
        (c.startSide ? far : near).Destroy();
        Step();
    }
}

TEST_F(LightningBolt, AnEndRemovedInTheFrameOfCreationFadesAtOnce) {
    Lightning& bolt = Lightning::CreateLightning(5, from, to, tint);
    // The end goes before the bolt has run a single frame, so there is no earlier position update
    // to fall back on.
    to.Destroy();
    Step();
    EXPECT_TRUE(bolt.destroing);
    // Five bends and two ends: the line is laid out in full even though the bolt is already
    // fading.
    EXPECT_EQ(bolt.line->GetPositionCount(), 7);
    Ref<SceneObject> object = &bolt.Object();
    ASSERT_TRUE(engine.StepUntil([&] { return !object; }, 30));
}

}  // namespace
}  // namespace chipfall::testing
