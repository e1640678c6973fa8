/*
 * Moves an object one unit per frame and checks which points its trail records, when they expire
 * and how they are drawn. With frames of 1/60 s and steps of one unit, a point's x also tells the
 * frame it was recorded in, which the expected values rely on. Ages are measured in game time, so
 * stopping the clock stops expiry while frames still add points.
 */
#include <gtest/gtest.h>

#include "backends/headless/HeadlessEngine.h"
#include "platform/DrawList.h"
#include "platform/TrailRenderer.h"

namespace chipfall {
namespace {

// Moves its object one unit along x every frame, before the trail records it.
struct Mover : BehaviourOf<Mover> {
    void Update() override { Object().SetLocalPosition(Object().GetLocalPosition() + Vector3{1, 0, 0}); }
};

class TrailRenderers : public ::testing::Test {
protected:
    HeadlessEngine engine;
    SceneObject& chip = engine.GetScene().CreateObject("Chip");
    TrailRenderer& trail = chip.AddBehaviour<TrailRenderer>();

    void SetUp() override {
        // Added after the trail, and still the first recorded x is 1: the trail reads the position
        // once the frame's Update has run.
        chip.AddBehaviour<Mover>();
        // Seven frames of 1/60 s fit; the eighth point is older than that.
        trail.time = 0.105f;
    }
};

TEST_F(TrailRenderers, RecordsTheWorldPositionWithTheGameTimeEachFrame) {
    SceneObject& board = engine.GetScene().CreateObject("Slots");
    board.SetLocalPosition({0, 10, 0});
    // Passing false keeps the local position, so the chip moves up with the board and its world y
    // becomes 10. A trail that recorded local positions would show 0.
    chip.SetParent(&board, false);

    engine.StepFrames(3);
    const auto& points = trail.GetPoints();
    ASSERT_EQ(points.size(), 3u);
    for (size_t i = 0; i < points.size(); ++i) {
        EXPECT_EQ(points[i].position, (Vector3{static_cast<float>(i + 1), 10, 0})) << i;
        EXPECT_NEAR(points[i].time, (i + 1) / 60.0, 1e-9) << i;
    }
}

TEST_F(TrailRenderers, PointsOlderThanTheTrailTimeExpire) {
    engine.StepFrames(7);
    EXPECT_EQ(trail.GetPoints().size(), 7u);
    engine.StepFrames(23);
    const auto& points = trail.GetPoints();
    ASSERT_EQ(points.size(), 7u);
    // After frame 30 the oldest point left is that of frame 24, 6/60 = 0.1 s old. Frame 23 is at
    // about 0.117 s, past the limit of 0.105.
    EXPECT_EQ(points.front().position.x, 24);
    EXPECT_EQ(points.back().position.x, 30);
    const double now = engine.GetTime().GetTime();
    for (const TrailPoint& point : points) EXPECT_LE(now - point.time, trail.time);
}

TEST_F(TrailRenderers, StandsStillWhileGameTimeStandsStill) {
    engine.StepFrames(3);
    engine.GetEngine().GetTime().SetTimeScale(0);
    // Update still runs at scale 0, so the object keeps moving and each frame adds a point to the
    // three before.
    engine.StepFrames(20);
    // Twenty points stamped with the same time: none of them ages.
    EXPECT_EQ(trail.GetPoints().size(), 23u);
    engine.GetEngine().GetTime().SetTimeScale(1);
    engine.StepFrames(6);
    // The clock is at 9/60 s. The points of frames 1 and 2 are 8/60 and 7/60 s old and gone, which
    // leaves 29 - 2 = 27.
    EXPECT_EQ(trail.GetPoints().size(), 27u) << "the paused points are 6/60 s old";
    engine.StepFrame();
    // The third point and the twenty paused ones share one time stamp and expire together, leaving
    // the seven newest.
    EXPECT_EQ(trail.GetPoints().size(), 7u);
}

TEST_F(TrailRenderers, SkipsPositionsCloserThanTheMinimumDistanceAndClears) {
    trail.minVertexDistance = 1.5f;
    engine.StepFrames(5);
    // x = 1, 2, 3, 4, 5: 1 is kept, 2 is too close, 3 is far enough from 1, and so on.
    ASSERT_EQ(trail.GetPoints().size(), 3u);
    EXPECT_EQ(trail.GetPoints().back().position.x, 5);
    trail.Clear();
    EXPECT_TRUE(trail.GetPoints().empty());
}

TEST_F(TrailRenderers, DrawsFromTheHeadToTheTailFadingWithAge) {
    trail.startWidth = 0.2f;
    trail.endWidth = 0;
    trail.startColor = {1, 1, 1, 1};
    trail.endColor = {1, 1, 1, 0};
    trail.sortingLayerName = "Effects";
    engine.StepFrame();
    EXPECT_TRUE(engine.GetEngine().GetDrawList().items.empty()) << "one point is no streak";

    engine.StepFrames(9);
    const auto& items = engine.GetEngine().GetDrawList().items;
    ASSERT_EQ(items.size(), 1u);
    const DrawItem& item = items[0];
    EXPECT_EQ(item.kind, DrawItem::Kind::Trail);
    // The place of "Effects" in the default list of sorting layers.
    EXPECT_EQ(item.layer, 4);
    ASSERT_EQ(item.points.size(), 7u);
    // Drawn newest first, the reverse of GetPoints: the head is at x = 10 and the tail six frames
    // behind it at 4.
    EXPECT_EQ(item.points.front().x, 10);
    EXPECT_EQ(item.points.back().x, 4);
    EXPECT_FLOAT_EQ(item.pointWidths.front(), 0.2f);
    EXPECT_FLOAT_EQ(item.pointColors.front().a, 1);
    // The tail is 6/60 s old out of 0.105 s.
    const float tailT = (6.0f / 60) / 0.105f;
    // The share of the trail time used up is about 0.952, so the tail is left with a width of
    // about 0.0095 and an alpha of about 0.048.
    EXPECT_NEAR(item.pointWidths.back(), 0.2f * (1 - tailT), 1e-4f);
    EXPECT_NEAR(item.pointColors.back().a, 1 - tailT, 1e-4f);
}

}  // namespace
}  // namespace chipfall
