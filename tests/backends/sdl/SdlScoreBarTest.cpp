#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "SdlTestWindow.h"
#include "backends/headless/HeadlessEngine.h"
#include "backends/sdl/SdlApp.h"
#include "backends/sdl/SdlScoreBar.h"
#include "platform/Camera.h"
#include "platform/SceneObject.h"
#include "platform/SpriteCatalog.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextLabel.h"

namespace chipfall {
namespace {

struct Rgba {
    int r = 0, g = 0, b = 0;
};

Rgba PixelAt(const Pixels& pixels, float x, float y) {
    const size_t i =
        (static_cast<size_t>(y) * static_cast<size_t>(pixels.width) + static_cast<size_t>(x)) * 4;
    return {pixels.rgba[i], pixels.rgba[i + 1], pixels.rgba[i + 2]};
}

bool IsNearWhite(Rgba c) {
    return c.r > 240 && c.g > 240 && c.b > 240;
}

bool IsDark(Rgba c) {
    return c.r < 70 && c.g < 70 && c.b < 90;
}

// Debris and a score bubble on the topmost world layer, at the highest order, fly across the
// top of the screen where the score bar is. The world is 10 units high on 960 pixels.
class ScoreBarOverTheWorld : public ::testing::Test {
protected:
    ScoreBarOverTheWorld() {
        testing::UseDummyDrivers();
        Scene& scene = engine.GetScene();
        SceneObject& eye = scene.CreateObject("Camera");
        eye.SetPosition({0, 0, -10});
        eye.AddBehaviour<Camera>().orthographicSize = 5;

        engine.GetEngine().GetSprites().Define("white", {20, 3});
        SceneObject& debris = scene.CreateObject("Debris");
        debris.SetPosition({0, 4, 0});
        auto& sprite = debris.AddBehaviour<SpriteRenderer>();
        sprite.sprite = "white";
        sprite.color = {1, 1, 1, 1};
        sprite.sortingLayerName = "UI";
        sprite.sortingOrder = 1000;

        SceneObject& bubble = scene.CreateObject("ScoreBubble");
        bubble.SetPosition({0, 4.4f, 0});
        auto& label = bubble.AddBehaviour<TextLabel>();
        label.text = "+120";
        label.color = {1, 0.9f, 0.2f, 1};
        label.fontSize = 1;
        label.sortingLayerName = "UI";
        label.sortingOrder = 1001;
        engine.StepFrame();
    }

    HeadlessEngine engine;
};

TEST_F(ScoreBarOverTheWorld, NothingOfTheWorldShowsThroughTheBar) {
    SdlContext sdl;
    SdlAppOptions options;
    options.window = testing::HiddenSoftwareWindow();
    SdlApp app(engine.GetEngine(), options);
    const std::vector<uint8_t> white(4, 255);
    app.GetRenderer().AddSprite("white", 1, 1, white);
    app.drawOverlay = [](SdlRenderer& renderer) { DrawScoreBar(renderer, {120, 7, 0}); };
    app.DrawFrame();
    const Pixels pixels = app.GetRenderer().ReadPixels();
    ASSERT_EQ(pixels.width, 540);
    ASSERT_EQ(pixels.height, 960);

    const ScoreBarRect bar = ScoreBarPlace({pixels.width, pixels.height});
    ASSERT_GT(bar.height, 40);
    // Just below the bar the debris is drawn, so it does reach the bar's rows.
    EXPECT_TRUE(IsNearWhite(PixelAt(pixels, bar.x + bar.width * 0.3f, bar.y + bar.height + 10)));
    // Across the bar, clear of its own captions, only the bar's colour shows: neither the white
    // debris nor the bubble's text in the middle.
    for (const float across : {0.3f, 0.45f, 0.5f, 0.55f, 0.7f}) {
        for (const float down : {0.15f, 0.5f, 0.85f}) {
            const Rgba c = PixelAt(pixels, bar.x + bar.width * across, bar.y + bar.height * down);
            EXPECT_TRUE(IsDark(c)) << "at " << across << ", " << down << ": " << c.r << " " << c.g << " "
                                   << c.b;
        }
    }
}

}  // namespace
}  // namespace chipfall
