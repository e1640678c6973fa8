/*
 * Checks a line's editable list of points and the draw item the engine makes from it when a frame
 * is stepped. Count and index rules are tested directly on the LineRenderer, while colours, widths
 * and coordinate spaces are read from the engine's draw list. That list is filled during
 * StepFrame, so a change to the line shows only after the next step.
 */
#include <gtest/gtest.h>

#include "backends/headless/HeadlessEngine.h"
#include "platform/DrawList.h"
#include "platform/LineRenderer.h"

namespace chipfall {
namespace {

class LineRenderers : public ::testing::Test {
protected:
    HeadlessEngine engine;
    // These references are initialised in declaration order: the object comes from the engine's
    // scene and the line from the object.
    SceneObject& object = engine.GetScene().CreateObject("Lightning");
    LineRenderer& line = object.AddBehaviour<LineRenderer>();

    // Steps a frame and returns its single item. The reference points into the engine's draw list,
    // so use it before stepping again. If the list is empty, at(0) throws instead of reading past
    // the end.
    const DrawItem& OnlyItem() {
        engine.StepFrame();
        const auto& items = engine.GetEngine().GetDrawList().items;
        EXPECT_EQ(items.size(), 1u);
        return items.at(0);
    }
};

TEST_F(LineRenderers, PositionCountGrowsWithOriginsAndShrinksFromTheEnd) {
    EXPECT_EQ(line.GetPositionCount(), 0);
    line.SetPositionCount(3);
    line.SetPosition(0, {1, 1});
    line.SetPosition(2, {3, 3});
    EXPECT_EQ(line.GetPosition(1), Vector3{});
    // Shrinking to 2 drops the point (3, 3) for good: growing to 4 again fills the new places with
    // origins and does not bring it back.
    line.SetPositionCount(2);
    line.SetPositionCount(4);
    EXPECT_EQ(line.GetPositions(), (std::vector<Vector3>{{1, 1}, {}, {}, {}}));
    // A negative count is refused and the four points stay as they are.
    EXPECT_THROW(line.SetPositionCount(-1), std::invalid_argument);
    EXPECT_EQ(line.GetPositionCount(), 4);
}

TEST_F(LineRenderers, IndicesOutsideTheCountAreRefused) {
    line.SetPositionCount(5);
    // The valid indices are 0 to 4, so 5 is the first one past the end.
    for (int index : {-1, 5, 100}) {
        EXPECT_THROW(line.SetPosition(index, {1, 1}), std::out_of_range) << index;
        EXPECT_THROW(line.GetPosition(index), std::out_of_range) << index;
    }
    line.SetPositionCount(0);
    EXPECT_THROW(line.GetPosition(0), std::out_of_range);
    EXPECT_EQ(line.GetPositions(), std::vector<Vector3>(0));
}

// Colour and width follow the distance travelled, not the point index. The segments are 1 and 3
// long, so the middle point lies at 1/4: red is 1 - 0.25 = 0.75 and the width is 0.2 * 0.75 =
// 0.15. Going by index would give 0.5 and 0.1.
TEST_F(LineRenderers, ColourAndWidthRunAlongTheLength) {
    line.startColor = {1, 0, 0, 1};
    line.endColor = {0, 0, 1, 0};
    line.startWidth = 0.2f;
    line.endWidth = 0;
    line.texture = "line";
    line.SetPositionCount(3);
    line.SetPosition(0, {0, 0});
    line.SetPosition(1, {1, 0});  // a quarter of the way
    line.SetPosition(2, {1, 3});

    const DrawItem& item = OnlyItem();
    EXPECT_EQ(item.kind, DrawItem::Kind::Line);
    EXPECT_EQ(item.sprite, "line");
    ASSERT_EQ(item.points.size(), 3u);
    ASSERT_EQ(item.pointColors.size(), 3u);
    ASSERT_EQ(item.pointWidths.size(), 3u);
    EXPECT_EQ(item.pointColors[0], line.startColor);
    EXPECT_EQ(item.pointColors[2], line.endColor);
    EXPECT_FLOAT_EQ(item.pointColors[1].r, 0.75f);
    EXPECT_FLOAT_EQ(item.pointColors[1].b, 0.25f);
    EXPECT_FLOAT_EQ(item.pointWidths[0], 0.2f);
    EXPECT_FLOAT_EQ(item.pointWidths[1], 0.15f);
    EXPECT_FLOAT_EQ(item.pointWidths[2], 0);
}

TEST_F(LineRenderers, LocalPositionsMoveWithTheObjectWorldPositionsDoNot) {
    object.SetLocalPosition({5, 0, 0});
    object.SetLocalScale({2, 2, 1});
    line.SetPositionCount(2);
    line.SetPosition(0, {0, 0});
    line.SetPosition(1, {1, 1});

    // Points are in world space by default, so the object's position and scale leave them alone.
    EXPECT_EQ(OnlyItem().points, (std::vector<Vector3>{{0, 0}, {1, 1}}));
    line.useWorldSpace = false;
    // In local space a point is scaled and then moved: (1, 1) becomes (5 + 2, 0 + 2) = (7, 2).
    EXPECT_EQ(OnlyItem().points, (std::vector<Vector3>{{5, 0}, {7, 2}}));
}

// A single point has no length to draw, so it adds no item at all rather than an empty one.
TEST_F(LineRenderers, ALineOfFewerThanTwoPointsDrawsNothing) {
    for (int count : {0, 1}) {
        line.SetPositionCount(count);
        engine.StepFrame();
        EXPECT_TRUE(engine.GetEngine().GetDrawList().items.empty()) << count;
    }
}

}  // namespace
}  // namespace chipfall
