// Images of the UI drawn in a window wherever their rect falls, whole pixels or not.
#include <gtest/gtest.h>

#include <vector>

#include "SdlTestWindow.h"
#include "backends/headless/HeadlessEngine.h"
#include "backends/sdl/SdlApp.h"
#include "platform/Engine.h"
#include "platform/RectTransform.h"
#include "platform/SceneObject.h"
#include "platform/UIImage.h"

namespace chipfall {
namespace {

int CountWhite(const Pixels& pixels, int left, int top, int size) {
    int count = 0;
    for (int y = top; y < top + size; ++y) {
        for (int x = left; x < left + size; ++x) {
            const size_t i = (static_cast<size_t>(y) * pixels.width + static_cast<size_t>(x)) * 4;
            count += pixels.rgba[i] > 230 && pixels.rgba[i + 1] > 230 && pixels.rgba[i + 2] > 230;
        }
    }
    return count;
}

// A quad whose texture coordinates come out a rounding error past 1 was refused by SDL and left out.
TEST(SdlUIImage, APictureOnFractionalPixelsIsDrawn) {
    testing::UseDummyDrivers();
    HeadlessEngine engine;
    SdlContext sdl;
    SdlAppOptions options;
    options.window = testing::HiddenSoftwareWindow();
    SdlApp app(engine.GetEngine(), options);
    const std::vector<uint8_t> white(16 * 16 * 4, 255);
    app.GetRenderer().AddSprite("white", 16, 16, white);
    engine.GetEngine().GetSprites().Define("white", {1, 1});

    const float places[] = {100.3f, 147.6f, 210.55f, 301.9f};
    for (float x : places) {
        SceneObject& object = engine.GetScene().CreateObject("Picture");
        RectTransform& rect = object.AddBehaviour<RectTransform>();
        rect.SetAnchors({0, 0});
        rect.pivot = {0, 0};
        rect.anchoredPosition = {x, 500.3f};
        rect.sizeDelta = {44.8f, 44.8f};
        object.AddBehaviour<UIImage>().sprite = "white";
    }
    app.Frame(1.0 / 60.0);
    app.DrawFrame();
    const Pixels shown = app.GetRenderer().ReadPixels();
    // 500.3 up from the bottom of 960 rows: rows 415 to 459 from the top.
    for (float x : places) EXPECT_GT(CountWhite(shown, static_cast<int>(x) + 2, 418, 40), 1400) << x;
}

// A pill: a round picture sliced through its middle, whose kept edges meet, so that its stretched
// middle is thinner than a texel and must be drawn from the texel there.
TEST(SdlUIImage, ASlicedPictureWhoseEdgesMeetFillsItsStretchedMiddle) {
    testing::UseDummyDrivers();
    HeadlessEngine engine;
    SdlContext sdl;
    SdlAppOptions options;
    options.window = testing::HiddenSoftwareWindow();
    SdlApp app(engine.GetEngine(), options);
    const std::vector<uint8_t> white(16 * 16 * 4, 255);
    app.GetRenderer().AddSprite("white", 16, 16, white);
    engine.GetEngine().GetSprites().Define("white", {1, 1});

    SceneObject& object = engine.GetScene().CreateObject("Pill");
    RectTransform& rect = object.AddBehaviour<RectTransform>();
    rect.SetAnchors({0, 0});
    rect.pivot = {0, 0};
    rect.anchoredPosition = {100, 500};
    rect.sizeDelta = {300, 60};
    UIImage& image = object.AddBehaviour<UIImage>();
    image.sprite = "white";
    image.type = UIImage::Type::Sliced;
    image.sliceBorder = 0.5f;
    image.sliceSize = 30;
    app.Frame(1.0 / 60.0);
    app.DrawFrame();
    const Pixels shown = app.GetRenderer().ReadPixels();
    // Rows 400 to 459 from the top; the middle third of the pill lies between its round ends.
    EXPECT_GT(CountWhite(shown, 200, 410, 40), 1500);
    EXPECT_GT(CountWhite(shown, 300, 410, 40), 1500);
}

}  // namespace
}  // namespace chipfall
