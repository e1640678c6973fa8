#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "SdlTestWindow.h"
#include "backends/sdl/SdlRenderer.h"
#include "backends/sdl/SdlText.h"
#include "platform/DrawList.h"

namespace chipfall {
namespace {

using ::testing::HasSubstr;
using testing::SdlTestWindow;

struct MissingFace {
    const char* name;
    FontFiles files;
    std::string missing;
};

TEST(SdlText, AMissingFontFailsAtStartUpNamingItsPath) {
    SdlTestWindow sdl;
    const std::string nowhere = "/nonexistent/fonts/NoSuchFont.ttf";
    const MissingFace cases[] = {
        {"regular", {nowhere, FontFiles::boldPath}, nowhere},
        {"bold", {FontFiles::regularPath, nowhere}, nowhere},
    };
    for (const MissingFace& c : cases) {
        try {
            SdlText text(sdl.window.GetRenderer(), c.files);
            ADD_FAILURE() << c.name << ": a missing font was accepted";
        } catch (const std::runtime_error& error) {
            EXPECT_THAT(error.what(), HasSubstr("font not found: " + c.missing)) << c.name;
            EXPECT_THAT(error.what(), HasSubstr("fonts-dejavu-core")) << c.name;
        }
    }
    // The renderer opens the fonts when it is made, so the game stops before its window shows.
    EXPECT_THROW(SdlRenderer(sdl.window.GetRenderer(), {nowhere, nowhere}), std::runtime_error);
}

TEST(SdlText, RendersEachTextOnceAndForgetsTheLeastRecentlyUsed) {
    SdlTestWindow sdl;
    SdlText text(sdl.window.GetRenderer(), {}, 2);
    const TextTexture score = text.Get("Score", 20, {255, 255, 255});
    ASSERT_NE(score.texture, nullptr);
    EXPECT_GT(score.width, score.height);
    EXPECT_EQ(text.Get("Score", 20, {255, 255, 255}).texture, score.texture);
    EXPECT_EQ(text.GetRenderCount(), 1u);

    // Size, colour and face each make a text of their own.
    text.Get("Score", 21, {255, 255, 255});
    text.Get("Score", 20, {255, 0, 0});
    text.Get("Score", 20, {255, 0, 0}, true);
    EXPECT_EQ(text.GetRenderCount(), 4u);
    EXPECT_EQ(text.GetCachedCount(), 2u);

    // A, B, A, C with room for two: B goes, A stays.
    text.Get("A", 20, {255, 255, 255});
    text.Get("B", 20, {255, 255, 255});
    text.Get("A", 20, {255, 255, 255});
    text.Get("C", 20, {255, 255, 255});
    const size_t renders = text.GetRenderCount();
    text.Get("A", 20, {255, 255, 255});
    EXPECT_EQ(text.GetRenderCount(), renders);
    text.Get("B", 20, {255, 255, 255});
    EXPECT_EQ(text.GetRenderCount(), renders + 1);

    EXPECT_EQ(text.Get("", 20, {255, 255, 255}).texture, nullptr);
}

TEST(SdlText, WorldTextIsDrawnAtItsPositionAndReusedFromFrameToFrame) {
    SdlTestWindow sdl;
    SdlRenderer renderer(sdl.window.GetRenderer());
    const std::string words = "+120";
    DrawList list;
    DrawItem& item = list.Add();
    item.kind = DrawItem::Kind::Text;
    item.text = words;
    item.fontSize = 0.45f;
    item.position = {1, 0, 0};
    // Two frames, the label growing a little between them as a score bubble does.
    for (float grow : {1.0f, 1.02f}) {
        list.items.front().fontSize = 0.45f * grow;
        renderer.BeginFrame();
        renderer.Draw(list, {{0, 0, -10}, 2});
    }
    EXPECT_EQ(renderer.GetText().GetRenderCount(), 2u) << "the label and its shadow, once each";
    const Pixels pixels = renderer.ReadPixels();
    // White glyphs around (1, 0): 240 pixels right of the centre; nothing white on the left.
    auto whiteIn = [&](int left, int right) {
        int count = 0;
        for (int y = 420; y < 540; ++y) {
            for (int x = left; x < right; ++x) {
                const size_t i = (static_cast<size_t>(y) * 540 + static_cast<size_t>(x)) * 4;
                if (pixels.rgba[i] > 240 && pixels.rgba[i + 1] > 240 && pixels.rgba[i + 2] > 240) ++count;
            }
        }
        return count;
    };
    EXPECT_GT(whiteIn(400, 540), 100);
    EXPECT_EQ(whiteIn(0, 300), 0);
}

}  // namespace
}  // namespace chipfall
