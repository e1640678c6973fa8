/*
 * Checks which points a circle collider covers once its object's transform, and that of a parent,
 * have been applied to its offset and radius. A table covers single objects, with a fresh engine
 * for each case; a second test works one child of a moved, turned and scaled parent through by
 * hand.
 */
#include <gtest/gtest.h>

#include "backends/headless/HeadlessEngine.h"
#include "platform/Collider2D.h"

namespace chipfall {
namespace {

TEST(CircleCollider2D, OverlapPointFollowsPositionOffsetAndScale) {
    struct Case {
        const char* what;
        Vector3 position;
        Vector3 scale;
        Vector3 offset;
        Vector3 point;
        bool inside;
    };
    // Radius 0.5 in every case.
    const Case cases[] = {
        {"centre", {2, 3}, {1, 1, 1}, {}, {2, 3}, true},
        {"inside", {2, 3}, {1, 1, 1}, {}, {2.3f, 3.3f}, true},
        {"on the rim", {0, 0}, {1, 1, 1}, {}, {0.5f, 0}, true},
        {"just outside", {0, 0}, {1, 1, 1}, {}, {0.51f, 0}, false},
        {"z is ignored", {0, 0}, {1, 1, 1}, {}, {0, 0.4f, -10}, true},
        {"scaled up", {0, 0}, {2, 1, 1}, {}, {0.9f, 0}, true},
        {"x scale only", {0, 0}, {1, 3, 1}, {}, {0, 0.9f}, false},
        {"negative scale", {0, 0}, {-2, 1, 1}, {}, {-0.9f, 0}, true},
        {"offset", {1, 1}, {1, 1, 1}, {1, 0}, {2.4f, 1}, true},
        {"offset leaves the centre", {1, 1}, {1, 1, 1}, {1, 0}, {1, 1}, false},
        {"offset scaled", {0, 0}, {2, 2, 1}, {1, 0}, {2.9f, 0}, true},
    };
    for (const Case& c : cases) {
        HeadlessEngine engine;
        SceneObject& chip = engine.GetScene().CreateObject("Chip");
        chip.SetLocalPosition(c.position);
        chip.SetLocalScale(c.scale);
        auto& collider = chip.AddBehaviour<CircleCollider2D>();
        collider.radius = 0.5f;
        collider.offset = c.offset;
        // The radius follows the absolute x scale alone: a scale of -2 makes it 1, while a y scale
        // of 3 leaves it 0.5, short of 0.9. In the last case the offset doubles as well, so the
        // centre is (2, 0) and the point lies 0.9 from it, within the radius of 1.
        EXPECT_EQ(collider.OverlapPoint(c.point), c.inside) << c.what;
    }
}

TEST(CircleCollider2D, CircleOfAChildTurnsAndScalesWithItsParent) {
    HeadlessEngine engine;
    SceneObject& board = engine.GetScene().CreateObject("Slots");
    board.SetLocalPosition({10, 0, 0});
    board.SetLocalEulerAngles({0, 0, 90});
    board.SetLocalScale({0.5f, 0.5f, 1});
    SceneObject& chip = engine.GetScene().CreateObject("Chip", &board);
    auto& collider = chip.AddBehaviour<CircleCollider2D>();
    collider.offset = {2, 0, 0};

    // (2, 0) halved to (1, 0), turned to (0, 1), moved to (10, 1).
    EXPECT_NEAR(collider.GetWorldCenter().x, 10, 1e-5f);
    EXPECT_NEAR(collider.GetWorldCenter().y, 1, 1e-5f);
    // The radius is left at its default of 0.3 and halved by the parent's scale.
    EXPECT_FLOAT_EQ(collider.GetWorldRadius(), 0.15f);
    // The first point is 0.141 from the centre, just within 0.15. The second is where the centre
    // would be if the parent's turn were ignored.
    EXPECT_TRUE(collider.OverlapPoint({10.1f, 1.1f}));
    EXPECT_FALSE(collider.OverlapPoint({11, 0}));
}

}  // namespace
}  // namespace chipfall
