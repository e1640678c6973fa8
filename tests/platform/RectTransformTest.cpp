/*
 * Checks how rectangles are computed from anchors, pivot, offsets, canvas scale and safe area.
 * Each test adds RectTransform objects to the scene of a headless engine, sets the screen through
 * its input, and compares GetScreenRect with pixel values worked out by hand. The origin is the
 * bottom-left corner and y grows upwards. No call to lay out is needed between a change and a
 * query, because a query reflects the current state.
 */
#include <gtest/gtest.h>

#include <string>

#include "backends/headless/HeadlessEngine.h"
#include "platform/RectTransform.h"
#include "platform/SceneObject.h"

namespace chipfall {
namespace {

std::string Show(const Rect& r) {
    return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.width) + "x" +
           std::to_string(r.height);
}

void ExpectRect(const Rect& actual, const Rect& expected, const std::string& what) {
    constexpr float tolerance = 1e-3f;
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what << ": " << Show(actual);
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what << ": " << Show(actual);
    EXPECT_NEAR(actual.width, expected.width, tolerance) << what << ": " << Show(actual);
    EXPECT_NEAR(actual.height, expected.height, tolerance) << what << ": " << Show(actual);
}

// Tests that never call Screen rely on the engine's initial size of 1080 by 1920: a centred 400 by
// 200 panel is expected at 340, 860.
class RectLayout : public ::testing::Test {
protected:
    RectTransform& AddRect(const std::string& name, SceneObject* parent = nullptr) {
        return scene.CreateObject(name, parent).AddBehaviour<RectTransform>();
    }
    void Screen(int width, int height) { engine.GetEngine().GetInput().SetScreenSize(width, height); }

    HeadlessEngine engine;
    Scene& scene = engine.GetScene();
};

TEST_F(RectLayout, AnchorsPivotsAndOffsetsPlaceARectOnPortraitLandscapeAndTabletScreens) {
    // The size is the anchor span plus sizeDelta, and the pivot sits at the anchor point plus the
    // position. For the left column the height is 1920 - 40 = 1880, and y is 960 - 0.5 * 1880 =
    // 20. For the top-right corner the pivot lands on 1900, 1060, and taking off 200 by 80 gives
    // 1700, 980.
    struct Case {
        const char* what;
        int screenWidth, screenHeight;
        Vector2 anchorMin, anchorMax, pivot, position, size;
        Rect expected;
    };
    const Case cases[] = {
        {"centred on a phone",
         1080,
         1920,
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {300, 100},
         {390, 910, 300, 100}},
        {"centred on a desktop",
         1920,
         1080,
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {300, 100},
         {810, 490, 300, 100}},
        {"bottom bar, full width",
         1080,
         1920,
         {0, 0},
         {1, 0},
         {0.5f, 0},
         {0, 0},
         {0, 120},
         {0, 0, 1080, 120}},
        {"bottom bar on a tablet",
         2048,
         1536,
         {0, 0},
         {1, 0},
         {0.5f, 0},
         {0, 0},
         {0, 120},
         {0, 0, 2048, 120}},
        {"top-right corner, pivot top-right, 20 in",
         1920,
         1080,
         {1, 1},
         {1, 1},
         {1, 1},
         {-20, -20},
         {200, 80},
         {1700, 980, 200, 80}},
        {"left column with a margin",
         1080,
         1920,
         {0, 0},
         {0, 1},
         {0, 0.5f},
         {10, 0},
         {100, -40},
         {10, 20, 100, 1880}},
        {"stretched over the top half",
         1920,
         1080,
         {0, 0.5f},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {0, 0},
         {0, 540, 1920, 540}},
        {"pivot bottom-left at the centre",
         2048,
         1536,
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {0, 0},
         {100, 50},
         {1024, 768, 100, 50}},
    };
    for (const Case& c : cases) {
        Screen(c.screenWidth, c.screenHeight);
        RectTransform& rect = AddRect(c.what);
        rect.anchorMin = c.anchorMin;
        rect.anchorMax = c.anchorMax;
        rect.pivot = c.pivot;
        rect.anchoredPosition = c.position;
        rect.sizeDelta = c.size;
        ExpectRect(rect.GetScreenRect(), c.expected, c.what);
    }
}

TEST_F(RectLayout, ChildrenLayOutInsideTheirParentAndRootsInsideTheSafeArea) {
    Screen(1080, 1920);
    // A notch of 80 pixels at the top and a home bar of 40 at the bottom.
    engine.GetEngine().GetInput().SetSafeAreaInsets(0, 40, 0, 80);
    RectTransform& panel = AddRect("Panel");
    panel.Stretch(20, 20, 20, 20);
    ExpectRect(panel.GetScreenRect(), {20, 60, 1040, 1760}, "panel in the safe area with margins");

    RectTransform& button = AddRect("Button", &panel.Object());
    button.SetAnchors({0.5f, 0});
    button.pivot = {0.5f, 0};
    button.anchoredPosition = {0, 30};
    button.sizeDelta = {400, 120};
    // Measured from the panel and not from the screen: x = 20 + 520 - 200 = 340 and y = 60 + 30 =
    // 90.
    ExpectRect(button.GetScreenRect(), {340, 90, 400, 120}, "button at the panel's bottom");

    RectTransform& backdrop = AddRect("Backdrop");
    backdrop.Stretch();
    backdrop.ignoreSafeArea = true;
    ExpectRect(backdrop.GetScreenRect(), {0, 0, 1080, 1920}, "backdrop under the notch too");

    // Turning the phone: the same layout fills the landscape screen.
    Screen(1920, 1080);
    engine.GetEngine().GetInput().SetSafeAreaInsets(80, 0, 80, 0);
    // With insets of 80 on both sides, x = 80 + 20 and the width is 1920 - 160 - 40 = 1720.
    // Nothing was set again on the panel or the button.
    ExpectRect(panel.GetScreenRect(), {100, 20, 1720, 1040}, "panel after the turn");
    ExpectRect(button.GetScreenRect(), {760, 50, 400, 120}, "button after the turn");
}

TEST_F(RectLayout, AReferenceResolutionScalesUnitsToTheScreen) {
    UICanvas& canvas = engine.GetEngine().GetCanvas();
    canvas.referenceResolution = {1080, 1920};
    canvas.match = 0;  // follow the width
    RectTransform& button = AddRect("Button");
    button.sizeDelta = {400, 100};
    button.anchoredPosition = {0, -200};
    RectTransform& icon = AddRect("Icon", &button.Object());
    icon.SetAnchors({0, 0.5f});
    icon.pivot = {0, 0.5f};
    icon.anchoredPosition = {10, 0};
    icon.sizeDelta = {60, 60};

    Screen(540, 960);  // half the reference: everything at half size
    // The scale is 540 / 1080 = 0.5, and it applies to positions as well as sizes: the centre is
    // 480 - 100 = 380, and half of the 50 pixel height below it gives 355.
    ExpectRect(button.GetScreenRect(), {170, 355, 200, 50}, "button on the small phone");
    EXPECT_EQ(button.GetSize(), (Vector2{400, 100})) << "sizes read back in canvas units";
    EXPECT_EQ(button.PixelsPerUnit(), (Vector2{0.5f, 0.5f}));
    ExpectRect(icon.GetScreenRect(), {175, 365, 30, 30}, "icon on the small phone");

    // The scale is now 960 / 1920 = 0.5 again, whereas the width would have given about 1.78.
    canvas.match = 1;  // follow the height: a landscape desktop keeps the height's proportions
    Screen(1920, 960);
    ExpectRect(button.GetScreenRect(), {860, 355, 200, 50}, "button on the wide screen");
}

TEST_F(RectLayout, TheObjectsOffsetAndScaleMoveAndScaleTheRectAndItsChildrenAboutThePivot) {
    RectTransform& panel = AddRect("Panel");
    panel.sizeDelta = {400, 200};
    RectTransform& child = AddRect("Child", &panel.Object());
    child.Stretch(10, 10, 10, 10);
    ExpectRect(panel.GetScreenRect(), {340, 860, 400, 200}, "panel at rest");

    // A panel clip slides it up by 300 and scales it to half: the child shrinks with it.
    panel.Object().SetLocalPosition({0, 300, 0});
    panel.Object().SetLocalScale({0.5f, 0.5f, 1});
    // The pivot moves to 540, 1260 and stays put under the scaling, so the halved panel starts at
    // 540 - 100 and 1260 - 50. The child's margins of 10 shrink to 5.
    ExpectRect(panel.GetScreenRect(), {440, 1210, 200, 100}, "panel moved and scaled");
    ExpectRect(child.GetScreenRect(), {445, 1215, 190, 90}, "child of the scaled panel");

    // A negative scale mirrors nothing: only the size counts.
    panel.Object().SetLocalScale({-1, 1, 1});
    ExpectRect(panel.GetScreenRect(), {340, 1160, 400, 200}, "negative scale");
}

// The revision stands for one computed layout. It must stay the same while nothing changes, and
// differ after a change to the parent's fields, to the parent itself or to the screen.
TEST_F(RectLayout, TheLayoutIsRecomputedOnlyWhenSomethingItDependsOnChanged) {
    RectTransform& panel = AddRect("Panel");
    RectTransform& child = AddRect("Child", &panel.Object());
    child.anchoredPosition = {10, 0};
    const uint64_t first = child.GetLayout().revision;
    EXPECT_EQ(child.GetLayout().revision, first) << "asked again with nothing changed";
    engine.StepFrame();
    EXPECT_EQ(child.GetLayout().revision, first) << "a frame alone changes nothing";

    const Rect before = child.GetScreenRect();
    // The field is assigned directly on the parent, and the child's next query still has to notice
    // it.
    panel.anchoredPosition = {0, 50};
    EXPECT_NE(child.GetLayout().revision, first) << "the parent moved";
    EXPECT_EQ(child.GetScreenRect().y, before.y + 50);

    const uint64_t second = child.GetLayout().revision;
    child.Object().SetParent(nullptr, false);
    EXPECT_NE(child.GetLayout().revision, second) << "re-parented to the screen";
    // The panel was centred before it moved, so hanging the child on the screen brings it back to
    // its first height.
    EXPECT_EQ(child.GetScreenRect().y, before.y);

    const uint64_t third = child.GetLayout().revision;
    Screen(720, 1280);
    EXPECT_NE(child.GetLayout().revision, third) << "the screen changed";
}

// The minimum offset is measured from the lower anchor corner and the maximum from the upper one,
// so inward margins are negative there. The width is 1080 - 10 - 30 = 1040, whatever the pivot,
// which is off-centre here to show that.
TEST_F(RectLayout, OffsetsAreTheCornersOfTheRectInsideItsAnchorBox) {
    RectTransform& rect = AddRect("Rect");
    rect.pivot = {0.25f, 1};
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 1};
    rect.SetOffsets({10, 20}, {-30, -40});
    EXPECT_EQ(rect.GetOffsetMin(), (Vector2{10, 20}));
    EXPECT_EQ(rect.GetOffsetMax(), (Vector2{-30, -40}));
    ExpectRect(rect.GetScreenRect(), {10, 20, 1040, 1860}, "margins 10, 20, 30, 40");
}

}  // namespace
}  // namespace chipfall
