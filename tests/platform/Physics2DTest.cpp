/*
 * Asks which circle collider lies under a point and checks the choice when several do. Disabled,
 * inactive and destroyed colliders are passed over, and so are those a caller's filter refuses.
 * Among the rest the one drawn on top wins: sorting layer first, then sorting order, then the
 * later place in the scene tree. OverlapPoint returns the collider or null, while Query wraps the
 * same answer in a hit that also holds the point.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "backends/headless/HeadlessEngine.h"
#include "platform/Collider2D.h"
#include "platform/Physics2D.h"
#include "platform/SceneObject.h"
#include "platform/SpriteRenderer.h"

namespace chipfall {
namespace {

class Physics2DTest : public ::testing::Test {
protected:
    // Sets the position in world space, so a circle under a parent still sits at the given point.
    // The collider keeps its default radius, which is below 1, as circles at -1 and 1 both miss
    // the origin.
    CircleCollider2D& Circle(const std::string& name, Vector3 at, SceneObject* parent = nullptr) {
        SceneObject& object = TheScene().CreateObject(name, parent);
        object.SetPosition(at);
        return object.AddBehaviour<CircleCollider2D>();
    }
    Scene& TheScene() { return engine.GetScene(); }

    HeadlessEngine engine;
};

TEST_F(Physics2DTest, FindsTheColliderUnderThePointAndSkipsTheOnesThatAreNotLive) {
    EXPECT_EQ(Physics2D::OverlapPoint(TheScene(), {0, 0}), nullptr) << "an empty scene";
    CircleCollider2D& left = Circle("Left", {-1, 0});
    CircleCollider2D& right = Circle("Right", {1, 0});
    // The z of -10 plays no part, so a point at a camera's depth works as well.
    EXPECT_EQ(Physics2D::OverlapPoint(TheScene(), {-1.1f, 0.1f, -10}), &left);
    EXPECT_EQ(Physics2D::OverlapPoint(TheScene(), {1, 0}), &right);
    EXPECT_EQ(Physics2D::OverlapPoint(TheScene(), {0, 0}), nullptr) << "between the two";

    const RaycastHit2D hit = Physics2D::Query(TheScene(), {1, 0.2f});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider.Get(), &right);
    // The hit holds the point that was asked for, not the centre of the circle.
    EXPECT_EQ(hit.point, (Vector3{1, 0.2f}));
    EXPECT_FALSE(Physics2D::Query(TheScene(), {5, 5}));

    right.SetEnabled(false);
    EXPECT_EQ(Physics2D::OverlapPoint(TheScene(), {1, 0}), nullptr) << "disabled";
    // Enabled again so that the next check depends on the inactive object alone.
    right.SetEnabled(true);
    right.Object().SetActive(false);
    EXPECT_EQ(Physics2D::OverlapPoint(TheScene(), {1, 0}), nullptr) << "inactive";
    // No frame is stepped after Destroy, so the object has only been marked, and the query must
    // already skip it.
    left.Object().Destroy();
    EXPECT_EQ(Physics2D::OverlapPoint(TheScene(), {-1, 0}), nullptr) << "marked for destruction";
}

TEST_F(Physics2DTest, OfOverlappingCollidersTheOneDrawnOnTopWins) {
    struct Sprite {
        const char* layer;
        int order;
    };
    struct Case {
        const char* what;
        // No value means the object gets a collider but no SpriteRenderer.
        std::optional<Sprite> first;
        std::optional<Sprite> second;
        bool secondIsChildOfFirst;
        bool secondWins;
    };
    // The cases go down the ranking: layer beats order, so Effects at 0 wins over Chips at 9;
    // order beats the place in the tree; and the tree settles ties, where a child comes after its
    // parent.
    const Case cases[] = {
        {"a higher layer beats a later object", Sprite{"Effects", 0}, Sprite{"Chips", 9}, false, false},
        {"a higher order beats a later object", Sprite{"Chips", 2}, Sprite{"Chips", 1}, false, false},
        {"a tie goes to the later root", Sprite{"Chips", 0}, Sprite{"Chips", 0}, false, true},
        {"a tie goes to the child over its parent", Sprite{"Chips", 0}, Sprite{"Chips", 0}, true, true},
        {"a sprite beats no sprite", Sprite{"Background", 0}, std::nullopt, false, false},
        {"no sprites: the later object", std::nullopt, std::nullopt, false, true},
        {"an unknown layer draws as Default", Sprite{"Nowhere", 0}, Sprite{"Slots", 0}, false, true},
    };
    for (const Case& c : cases) {
        // A fresh engine leaves just these two colliders in the scene. Both sit at the origin, so
        // the point (0.1, 0) is inside each of them.
        HeadlessEngine local;
        Scene& scene = local.GetScene();
        SceneObject& first = scene.CreateObject("First");
        first.AddBehaviour<CircleCollider2D>();
        SceneObject& second = scene.CreateObject("Second", c.secondIsChildOfFirst ? &first : nullptr);
        second.AddBehaviour<CircleCollider2D>();
        auto paint = [](SceneObject& object, const std::optional<Sprite>& sprite) {
            if (!sprite) return;
            auto& renderer = object.AddBehaviour<SpriteRenderer>();
            renderer.sprite = "Chip";
            renderer.sortingLayerName = sprite->layer;
            renderer.sortingOrder = sprite->order;
        };
        paint(first, c.first);
        paint(second, c.second);
        CircleCollider2D* hit = Physics2D::OverlapPoint(scene, {0.1f, 0});
        // An assertion rather than an expectation, because the next line dereferences the pointer.
        ASSERT_NE(hit, nullptr) << c.what;
        EXPECT_EQ(&hit->Object(), c.secondWins ? &second : &first) << c.what;
    }
}

// The tree is walked parent before children and root by root: A, Late, B, Early. Early comes last
// and so wins, though it was created first.
TEST_F(Physics2DTest, SceneOrderFollowsTheTreeNotTheOrderOfCreation) {
    SceneObject& a = TheScene().CreateObject("A");
    SceneObject& b = TheScene().CreateObject("B");
    CircleCollider2D& early = Circle("Early", {0, 0}, &b);
    // Created last, but under the first root: drawn before everything under B.
    CircleCollider2D& late = Circle("Late", {0, 0}, &a);
    EXPECT_EQ(Physics2D::OverlapPoint(TheScene(), {0, 0}), &early);
    // With B moved to the front the walk is B, Early, A, Late, so the winner changes without any
    // collider being touched.
    b.SetSiblingIndex(0);
    EXPECT_EQ(Physics2D::OverlapPoint(TheScene(), {0, 0}), &late);
}

TEST_F(Physics2DTest, AFilterLooksThroughTheCollidersItRefuses) {
    CircleCollider2D& below = Circle("Below", {0, 0});
    CircleCollider2D& above = Circle("Above", {0, 0});
    // Confirms that Above wins without a filter, so that the next result is down to the filter.
    ASSERT_EQ(Physics2D::OverlapPoint(TheScene(), {0, 0}), &above);
    auto notAbove = [&](const CircleCollider2D& c) { return &c != &above; };
    // Refusing the top collider does not end the search: the next one beneath it is returned.
    EXPECT_EQ(Physics2D::OverlapPoint(TheScene(), {0, 0}, notAbove), &below);
    // If the filter refuses everything, the hit is false just as for an empty spot.
    EXPECT_FALSE(Physics2D::Query(TheScene(), {0, 0}, [](const CircleCollider2D&) { return false; }));
}

}  // namespace
}  // namespace chipfall
