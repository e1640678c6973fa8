#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>

#include "SdlTestWindow.h"
#include "backends/headless/HeadlessEngine.h"
#include "backends/sdl/SdlApp.h"
#include "platform/RectTransform.h"
#include "platform/SceneObject.h"
#include "platform/UIButton.h"
#include "platform/UIImage.h"
#include "platform/UIText.h"

namespace chipfall {
namespace {

SDL_Event Mouse(Uint32 type, int x, int y, Uint32 window) {
    SDL_Event event{};
    event.type = type;
    event.button.windowID = window;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    event.button.x = x;
    event.button.y = y;
    return event;
}

// The colour at (x, y), rows from the top.
Color PixelAt(const Pixels& pixels, int x, int y) {
    const size_t i = (static_cast<size_t>(y) * pixels.width + static_cast<size_t>(x)) * 4;
    return {pixels.rgba[i] / 255.0f, pixels.rgba[i + 1] / 255.0f, pixels.rgba[i + 2] / 255.0f, 1};
}

int CountLight(const Pixels& pixels, int left, int top, int width, int height) {
    int count = 0;
    for (int y = top; y < top + height; ++y) {
        for (int x = left; x < left + width; ++x) {
            const Color c = PixelAt(pixels, x, y);
            if (c.r > 0.8f && c.g > 0.8f && c.b > 0.8f) ++count;
        }
    }
    return count;
}

TEST(SdlUI, AButtonDrawnInTheWindowIsClickedByAMouseEventOnIt) {
    testing::UseDummyDrivers();
    HeadlessEngine engine;
    SdlContext sdl;
    SdlAppOptions options;
    options.window = testing::HiddenSoftwareWindow();
    SdlApp app(engine.GetEngine(), options);

    // A red button 200 × 100 in the lower half of the 540 × 960 window, with a white label.
    SceneObject& object = engine.GetScene().CreateObject("Play");
    RectTransform& rect = object.AddBehaviour<RectTransform>();
    rect.SetAnchors({0.5f, 0.25f});
    rect.sizeDelta = {200, 100};
    object.AddBehaviour<UIImage>().color = {0.9f, 0.1f, 0.1f, 1};
    int clicks = 0;
    object.AddBehaviour<UIButton>().onClick = [&clicks] { ++clicks; };
    SceneObject& label = engine.GetScene().CreateObject("Label", &object);
    label.AddBehaviour<RectTransform>().Stretch();
    UIText& text = label.AddBehaviour<UIText>();
    text.text = "PLAY";
    text.fontSize = 40;
    text.bold = true;

    app.Frame(1.0 / 60.0);
    app.DrawFrame();
    const Pixels shown = app.GetRenderer().ReadPixels();
    // The button's centre is at (270, 240) from the bottom: row 720 from the top.
    const Color edge = PixelAt(shown, 270 - 95, 720);
    EXPECT_GT(edge.r, 0.8f);
    EXPECT_LT(edge.g, 0.2f) << "the button's picture at its left edge";
    EXPECT_GT(CountLight(shown, 170, 670, 200, 100), 50) << "the label's letters";
    EXPECT_EQ(CountLight(shown, 170, 670 - 300, 200, 100), 0) << "and nothing where the button is not";
    const Color outside = PixelAt(shown, 270, 720 - 100);
    EXPECT_LT(outside.r, 0.5f);

    const Uint32 window = app.GetWindow().GetId();
    SDL_Event events[] = {
        Mouse(SDL_MOUSEBUTTONDOWN, 280, 730, window), Mouse(SDL_MOUSEBUTTONUP, 280, 730, window),
        Mouse(SDL_MOUSEBUTTONDOWN, 280, 400, window), Mouse(SDL_MOUSEBUTTONUP, 280, 400, window)};
    for (SDL_Event& event : events) ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    for (int frame = 0; frame < 6; ++frame) app.Frame(1.0 / 60.0);
    EXPECT_EQ(clicks, 1) << "the press on the button clicks it; the one above it does not";
}

TEST(SdlUI, FillsAndScrollViewportsCutWhatIsDrawn) {
    testing::UseDummyDrivers();
    HeadlessEngine engine;
    SdlContext sdl;
    SdlAppOptions options;
    options.window = testing::HiddenSoftwareWindow();
    SdlApp app(engine.GetEngine(), options);
    Scene& scene = engine.GetScene();

    // A white bar 400 wide at the top, filled to a quarter.
    SceneObject& bar = scene.CreateObject("Bar");
    RectTransform& barRect = bar.AddBehaviour<RectTransform>();
    barRect.SetAnchors({0.5f, 1});
    barRect.anchoredPosition = {0, -100};
    barRect.sizeDelta = {400, 40};
    bar.AddBehaviour<UIImage>().fillAmount = 0.25f;

    // A viewport over most of the lower half of the window, and a white row half inside it, half
    // below.
    SceneObject& view = scene.CreateObject("View");
    RectTransform& viewRect = view.AddBehaviour<RectTransform>();
    viewRect.anchorMin = {0, 0};
    viewRect.anchorMax = {1, 0.5f};
    viewRect.SetOffsets({0, 200}, {0, 0});  // from 200 pixels up to the middle
    viewRect.clipChildren = true;
    SceneObject& row = scene.CreateObject("Row", &view);
    RectTransform& rowRect = row.AddBehaviour<RectTransform>();
    rowRect.SetAnchors({0.5f, 0});
    rowRect.sizeDelta = {300, 100};
    row.AddBehaviour<UIImage>();

    app.Frame(1.0 / 60.0);
    app.DrawFrame();
    const Pixels shown = app.GetRenderer().ReadPixels();
    // The bar spans x 70–470 on row 100 from the top; its first quarter ends at x = 170.
    EXPECT_GT(CountLight(shown, 75, 95, 90, 10), 850) << "the filled part";
    EXPECT_EQ(CountLight(shown, 175, 95, 290, 10), 0) << "the rest of the bar";
    // The viewport runs from y = 200 up from the bottom; the row from y = 150 to 250.
    EXPECT_GT(CountLight(shown, 130, 960 - 245, 280, 40), 11000) << "the row inside the viewport";
    EXPECT_EQ(CountLight(shown, 130, 960 - 195, 280, 40), 0) << "cut below the viewport";
}

}  // namespace
}  // namespace chipfall
