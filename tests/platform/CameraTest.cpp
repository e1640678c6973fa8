/*
 * Checks an orthographic camera's mapping between screen pixels and world points in both
 * directions, and the rays it casts into the scene. The tests place a camera with a chosen size,
 * which is half the view's height in world units, and compare its answers with positions worked
 * out by hand. The last test uses the same mapping to show that a zoom formula keeps a whole board
 * on the screen.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "backends/headless/HeadlessEngine.h"
#include "platform/Camera.h"
#include "platform/SceneObject.h"

namespace chipfall {
namespace {

class CameraTest : public ::testing::Test {
protected:
    Camera& MakeCamera(Vector3 position, float size) {
        SceneObject& object = engine.GetScene().CreateObject("Camera");
        object.SetLocalPosition(position);
        Camera& made = object.AddBehaviour<Camera>();
        made.orthographicSize = size;
        return made;
    }

    HeadlessEngine engine;
};

void ExpectNear(Vector3 actual, Vector3 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

TEST_F(CameraTest, ScreenPixelsFromTheBottomLeftMapOntoTheViewAroundTheCamera) {
    struct Case {
        const char* what;
        Vector2 screen;
        Vector3 world;
    };
    // Size 5 on 1080 x 1920: 10 units over 1920 pixels, so the width spans 5.625 units.
    const Case cases[] = {
        {"centre", {540, 960}, {1, 2, -10}},
        {"bottom-left corner", {0, 0}, {1 - 2.8125f, -3, -10}},
        {"top-right corner", {1080, 1920}, {1 + 2.8125f, 7, -10}},
        {"y grows upwards", {540, 1152}, {1, 3, -10}},
        {"off the screen still maps", {-192, 960}, {1 - 3.8125f, 2, -10}},
    };
    Camera& camera = MakeCamera({1, 2, -10}, 5);
    const Vector2 screen{1080, 1920};
    for (const Case& c : cases) {
        // A pixel without a depth lands at the camera's own z, and the ray starts there too. The
        // way back is allowed 0.01 pixel, since one unit is 192 pixels here and world errors grow
        // by that factor.
        ExpectNear(camera.ScreenToWorldPoint(c.screen, screen), c.world, c.what);
        const Ray ray = camera.ScreenPointToRay(c.screen, screen);
        ExpectNear(ray.origin, c.world, c.what);
        EXPECT_EQ(ray.direction, (Vector3{0, 0, 1})) << c.what;
        const Vector3 back = camera.WorldToScreenPoint(c.world, screen);
        EXPECT_NEAR(back.x, c.screen.x, 1e-2f) << c.what;
        EXPECT_NEAR(back.y, c.screen.y, 1e-2f) << c.what;
    }
    // A screen point's z is the distance in front of the camera: 10 reaches the board's plane.
    ExpectNear(camera.ScreenToWorldPoint(Vector3{540, 960, 10}, screen), {1, 2, 0}, "depth");
    EXPECT_NEAR(camera.WorldToScreenPoint({1, 2, 0}, screen).z, 10, 1e-5f);
}

TEST_F(CameraTest, FormsWithoutASizeUseTheEngineScreen) {
    Camera& camera = MakeCamera({0, 0, -10}, 2);
    engine.GetEngine().GetInput().SetScreenSize(1920, 1080);
    // Size 2 puts the top edge at y = 2 and the right edge at x = 2 * 1920 / 1080, about 3.56.
    ExpectNear(camera.ScreenToWorldPoint(Vector2{1920, 1080}), {2 * 1920.0f / 1080, 2, -10}, "landscape");
    ExpectNear(camera.ScreenPointToRay(Vector2{0, 540}).origin, {-2 * 1920.0f / 1080, 0, -10}, "left edge");
    EXPECT_NEAR(camera.WorldToScreenPoint({0, 2, 0}).y, 1080, 1e-2f);
}

TEST_F(CameraTest, RefusesAScreenWithoutHeightAndAViewWithoutSize) {
    Camera& camera = MakeCamera({0, 0, -10}, 5);
    // Units per pixel are 2 * size / height and the way back needs the inverse, so a height or
    // size of 0 has no answer.
    EXPECT_THROW(camera.ScreenToWorldPoint(Vector2{1, 1}, {100, 0}), std::invalid_argument);
    camera.orthographicSize = 0;
    EXPECT_THROW(camera.WorldToScreenPoint({0, 0, 0}, {100, 100}), std::invalid_argument);
}

TEST_F(CameraTest, TheFieldZoomFitsEveryCellOfTheBoardOnTheScreen) {
    struct Case {
        int w, h, W, H;
    };
    // The zoom of a board of w × h cells 0.7 apart, centred on the origin, on a W × H screen.
    const Case cases[] = {
        {8, 9, 1080, 1920}, {12, 12, 1080, 1920}, {12, 12, 1920, 1080}, {3, 12, 1080, 1920}};
    for (const Case& c : cases) {
        // The first term gives half the view's width 0.37 per column, the second gives half its
        // height 0.45 per row; the board needs 0.35 of each. For 8 x 9 on 1080 x 1920 the width
        // decides, 5.26 over 4.05; for 12 x 12 on 1920 x 1080 the height does, 5.4 over 2.5.
        const float size = std::max(c.w * 0.37f * c.H / c.W, c.h * 0.45f);
        Camera& camera = MakeCamera({0, 0, -10}, size);
        const Vector2 screen{static_cast<float>(c.W), static_cast<float>(c.H)};
        // The outer corner of the last cell, not its centre: for 8 x 9, (2.45, 2.8) plus half a
        // cell gives (2.8, 3.15).
        const Vector3 corner{0.7f * (c.w - 1) / 2 + 0.35f, 0.7f * (c.h - 1) / 2 + 0.35f, 0};
        const Vector3 topRight = camera.WorldToScreenPoint(corner, screen);
        const Vector3 bottomLeft = camera.WorldToScreenPoint(-corner, screen);
        EXPECT_GE(bottomLeft.x, 0) << c.w << "x" << c.h << " on " << c.W << "x" << c.H;
        EXPECT_GE(bottomLeft.y, 0);
        EXPECT_LE(topRight.x, c.W);
        EXPECT_LE(topRight.y, c.H);
    }
}

}  // namespace
}  // namespace chipfall
