/*
 * Draws through the SDL renderer into a hidden window, reads the pixels back and compares their
 * colours with what was asked for. Tests that draw keep one order: any sprites are added first,
 * BeginFrame paints the background, Draw puts the list on top of it, and ReadPixels fetches the
 * result for sampling. Samples are means over small squares, so one odd pixel can't decide a
 * check. The ribbon geometry is tested apart from this, on vertices and indices alone, with no
 * window.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <string>

#include "SdlTestWindow.h"
#include "backends/sdl/SdlRenderer.h"
#include "backends/sdl/SdlStrip.h"
#include "board/Slot.h"
#include "chips/Chip.h"
#include "content/art/ArtPalette.h"
#include "content/art/SpriteArt.h"
#include "platform/Camera.h"
#include "platform/DrawList.h"
#include "platform/SceneObject.h"
#include "screens/CPanel.h"
#include "screens/UIServer.h"
#include "support/GameBoard.h"

namespace chipfall {
namespace {

using testing::GameBoard;
using testing::SdlTestWindow;

struct Rgb {
    float r = 0, g = 0, b = 0;
};

// Straight-line distance in RGB with channels from 0 to 1, so black to white is about 1.73; the
// alpha of b is ignored.
float Distance(Rgb a, Color b) {
    return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b));
}

// The mean colour of the (2r+1)² pixels round (x, y), rows from the top.
Rgb MeanAround(const Pixels& pixels, int x, int y, int r) {
    Rgb sum;
    int count = 0;
    for (int dy = -r; dy <= r; ++dy) {
        for (int dx = -r; dx <= r; ++dx) {
            // The whole square must lie inside the picture, since nothing clamps it: a negative
            // coordinate would wrap round in the cast to size_t. In a picture 540 wide, (270, 480)
            // starts at byte (480 * 540 + 270) * 4 = 1037880.
            const size_t i = (static_cast<size_t>(y + dy) * pixels.width + static_cast<size_t>(x + dx)) * 4;
            sum.r += pixels.rgba[i] / 255.0f;
            sum.g += pixels.rgba[i + 1] / 255.0f;
            sum.b += pixels.rgba[i + 2] / 255.0f;
            ++count;
        }
    }
    return {sum.r / count, sum.g / count, sum.b / count};
}

// Tries each palette colour and keeps the closest; on a tie the lower id wins, because only a
// strictly smaller distance replaces the best.
int NearestChipColour(Rgb colour) {
    int best = -1;
    float bestDistance = std::numeric_limits<float>::max();
    for (int id = 0; id < chipColourCount; ++id) {
        const float d = Distance(colour, PaletteOf(id).base);
        if (d < bestDistance) {
            bestDistance = d;
            best = id;
        }
    }
    return best;
}

// The window is in the base class and the renderer is a member, so the window exists before
// SdlRenderer is built on it and is still there when SdlRenderer is destroyed.
class RendererScene : public SdlTestWindow {
public:
    RendererScene() : renderer(window.GetRenderer()) {}

    void UploadGameSprites(const SpriteCatalog& catalog) {
        for (auto& [name, image] : BakeSprites(catalog, 120))
            renderer.AddSprite(name, image.width, image.height, image.rgba);
    }

    SdlRenderer renderer;
};

TEST(SdlRenderer, FixtureBoardShowsEachChipsColourAtItsCellCentre) {
    GameBoard game;
    game.Build(R"(
        1 2 3 4
        5 6 1 2
        3 4 5 6
    )");
    ASSERT_TRUE(game.Settle());
    ASSERT_TRUE(game.FrameBoard());
    // The board's own page, as a level start shows it: the map would cover the board.
    UIServer::main->RequestPage("Field");
    ASSERT_TRUE(game.engine.StepUntil(
        [] { return CPanel::uiAnimation == 0 && UIServer::main->currentPage == "Field"; }, 600));
    RendererScene scene;
    scene.UploadGameSprites(game.engine.GetEngine().GetSprites());
    const Camera& camera = *game.GetScene().FindBehaviour<Camera>();

    scene.renderer.BeginFrame();
    scene.renderer.Draw(game.engine.GetEngine().GetDrawList(),
                        {camera.Object().GetPosition(), camera.orthographicSize});
    const Pixels pixels = scene.renderer.ReadPixels();
    ASSERT_EQ(pixels.width, 540);
    ASSERT_EQ(pixels.height, 960);
    ASSERT_EQ(pixels.rgba.size(), 540u * 960u * 4u);

    const Vector2 screen{540, 960};
    std::array<int, chipColourCount> seen{};
    for (int x = 0; x < 4; ++x) {
        for (int y = 0; y < 3; ++y) {
            const Chip* chip = game.Board().GetSlot(x, y)->GetChip();
            ASSERT_NE(chip, nullptr);
            const Vector3 at = camera.WorldToScreenPoint(chip->Object().GetPosition(), screen);
            // Screen points count y from the bottom, pixel rows count from the top: a chip at y =
            // 600 is sampled round row 360, over 5 × 5 pixels.
            const Rgb shown = MeanAround(pixels, static_cast<int>(at.x), 960 - static_cast<int>(at.y), 2);
            EXPECT_EQ(NearestChipColour(shown), chip->id) << "cell (" << x << ", " << y << ")";
            // The nearest palette colour can still be a poor match, as when something half covers
            // the chip; this bounds how far off it may be.
            EXPECT_LT(Distance(shown, PaletteOf(chip->id).base), 0.25f) << "cell (" << x << ", " << y << ")";
            ++seen[static_cast<size_t>(chip->id)];
        }
    }
    // The twelve cells hold the digits 1 to 6 twice each, so this passes only with six chip
    // colours; a seventh would be counted 0 times.
    for (int count : seen) EXPECT_EQ(count, 2) << "the fixture shows every colour twice";
}

// A 2 × 1 unit sprite: red on its left half, blue on its right half.
std::vector<uint8_t> RedLeftBlueRight(int width, int height) {
    std::vector<uint8_t> rgba;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool right = x >= width / 2;
            rgba.insert(rgba.end(), {uint8_t(right ? 0 : 255), 0, uint8_t(right ? 255 : 0), 255});
        }
    }
    return rgba;
}

// 240 pixels per unit, the origin at the centre of the 540 × 960 screen.
const View testView{{0, 0, -10}, 2};
constexpr int centreX = 270;
constexpr int centreY = 480;
// The view's size of 2 is half its height, so 4 units fill the 960 rows.
constexpr int pixelsPerUnit = 240;

struct TurnCase {
    const char* name;
    float rotationDegrees;
    bool flipX;
    // Where the blue half ends up on the screen (rows grow downwards).
    int blueDx;
    // A direction, not a distance: the quarter turn's (0, -1) means straight up from the centre.
    int blueDy;
};

TEST(SdlRenderer, SpritesTurnCounterClockwiseAndFlipAsTheWorldDoes) {
    RendererScene scene;
    scene.renderer.AddSprite("halves", 32, 16, RedLeftBlueRight(32, 16));
    const std::string sprite = "halves";
    const TurnCase cases[] = {
        {"unturned", 0, false, 1, 0},     {"quarter turn", 90, false, 0, -1},
        {"half turn", 180, false, -1, 0}, {"turned back", -90, false, 0, 1},
        {"flipped", 0, true, -1, 0},
    };
    for (const TurnCase& c : cases) {
        DrawList list;
        DrawItem& item = list.Add();
        item.kind = DrawItem::Kind::Sprite;
        item.sprite = sprite;
        item.width = 1;
        item.height = 0.5f;
        item.rotationDegrees = c.rotationDegrees;
        item.flipX = c.flipX;
        scene.renderer.BeginFrame();
        scene.renderer.Draw(list, testView);
        const Pixels pixels = scene.renderer.ReadPixels();
        // Each half is 0.5 units or 120 pixels long, so 60 pixels from the centre is the middle of
        // a half. After the quarter turn blue is read round (270, 420) and red round (270, 540).
        const int reach = pixelsPerUnit / 4;
        const Rgb blue = MeanAround(pixels, centreX + c.blueDx * reach, centreY + c.blueDy * reach, 2);
        const Rgb red = MeanAround(pixels, centreX - c.blueDx * reach, centreY - c.blueDy * reach, 2);
        EXPECT_GT(blue.b, 0.9f) << c.name;
        EXPECT_LT(blue.r, 0.1f) << c.name;
        EXPECT_GT(red.r, 0.9f) << c.name;
        EXPECT_LT(red.b, 0.1f) << c.name;
    }
}

TEST(SdlRenderer, SpritesAreTintedAndFadedByTheirColour) {
    RendererScene scene;
    const std::vector<uint8_t> white(8 * 8 * 4, 255);
    scene.renderer.AddSprite("white", 8, 8, white);
    const std::string sprite = "white";
    DrawList list;
    DrawItem& item = list.Add();
    item.kind = DrawItem::Kind::Sprite;
    item.sprite = sprite;
    item.width = item.height = 1;
    item.color = {0, 1, 0, 1};
    scene.renderer.BeginFrame();
    // Read after BeginFrame and before Draw, so it holds the bare background at the very pixels
    // the sprite is about to cover; the fade check below needs it.
    const Rgb background = MeanAround(scene.renderer.ReadPixels(), centreX, centreY, 1);
    scene.renderer.Draw(list, testView);
    const Rgb tinted = MeanAround(scene.renderer.ReadPixels(), centreX, centreY, 1);
    EXPECT_NEAR(tinted.r, 0, 0.02f);
    EXPECT_NEAR(tinted.g, 1, 0.02f);
    EXPECT_NEAR(tinted.b, 0, 0.02f);

    list.items.front().color = {0, 1, 0, 0.5f};
    scene.renderer.BeginFrame();
    scene.renderer.Draw(list, testView);
    const Rgb faded = MeanAround(scene.renderer.ReadPixels(), centreX, centreY, 1);
    // Half the sprite's green plus half the background's: a background green of 0.2 would give
    // 0.6. The tinted sprite has no red, so the background's red is simply halved.
    EXPECT_NEAR(faded.g, (1 + background.g) / 2, 0.03f);
    EXPECT_NEAR(faded.r, background.r / 2, 0.03f);
}

TEST(SdlRenderer, LinesAreRibbonsOfTheirWidthAndColour) {
    RendererScene scene;
    DrawList list;
    DrawItem& item = list.Add();
    item.kind = DrawItem::Kind::Line;
    // On the screen the line rises from (150, 480) to (270, 360) and falls to (390, 480), 48
    // pixels wide.
    item.points = {{-0.5f, 0, 0}, {0, 0.5f, 0}, {0.5f, 0, 0}};
    item.pointWidths = {0.2f, 0.2f, 0.2f};
    item.pointColors = {Color::White(), Color::White(), Color::White()};
    scene.renderer.BeginFrame();
    scene.renderer.Draw(list, testView);
    const Pixels pixels = scene.renderer.ReadPixels();
    // On the first leg, halfway; a width's worth beside it the background shows.
    const Rgb on = MeanAround(pixels, centreX - pixelsPerUnit / 4, centreY - pixelsPerUnit / 4, 1);
    // This is (258, 468), about 68 pixels from the first leg's centre line and 85 from the
    // second's, well outside the ribbon's half width of 24.
    const Rgb beside = MeanAround(pixels, centreX - pixelsPerUnit / 4 + pixelsPerUnit / 5,
                                  centreY - pixelsPerUnit / 4 + pixelsPerUnit / 5, 1);
    EXPECT_GT(on.r + on.g + on.b, 2.7f);
    EXPECT_LT(beside.r + beside.g + beside.b, 1.5f);
}

struct StripCase {
    const char* name;
    std::vector<Vector2> points;
    // Two for each gap between neighbouring points, repeated ones included, so four points give 6;
    // none when all the points coincide.
    size_t triangles;
};

TEST(SdlStrip, RibbonsSpanTheirWidthAndSurvivePointsOnTopOfEachOther) {
    // Trails repeat their head while the chip stands still; such points must not tear the ribbon.
    const StripCase cases[] = {
        {"one point", {{0, 0}}, 0},
        {"all in one place", {{5, 5}, {5, 5}, {5, 5}}, 0},
        {"straight", {{0, 0}, {10, 0}}, 2},
        {"repeated head", {{0, 0}, {0, 0}, {10, 0}, {20, 0}}, 6},
        {"bend", {{0, 0}, {10, 0}, {10, 10}}, 4},
    };
    for (const StripCase& c : cases) {
        std::vector<StripPoint> points;
        for (Vector2 p : c.points) points.push_back({p, 4, Color::White()});
        SdlStrip strip;
        strip.Build(points);
        EXPECT_EQ(strip.Indices().size(), c.triangles * 3) << c.name;
        if (c.triangles == 0) continue;
        ASSERT_EQ(strip.Vertices().size(), 2 * points.size()) << c.name;
        for (size_t i = 0; i < points.size(); ++i) {
            const SDL_FPoint left = strip.Vertices()[2 * i].position;
            const SDL_FPoint right = strip.Vertices()[2 * i + 1].position;
            // The pair must stay 4 apart at the bend too, so a corner is not widened into a mitre.
            EXPECT_NEAR(std::hypot(left.x - right.x, left.y - right.y), 4, 1e-3) << c.name << ", point " << i;
            EXPECT_NEAR((left.x + right.x) / 2, points[i].position.x, 1e-3) << c.name << ", point " << i;
        }
    }
}

TEST(SdlRenderer, ScreenshotsHaveTheSizeOfTheOutput) {
    RendererScene scene;
    scene.renderer.BeginFrame();
    const Pixels pixels = scene.renderer.ReadPixels();
    EXPECT_EQ(pixels.width, 540);
    EXPECT_EQ(pixels.height, 960);
    // The background without a picture is a gradient: darker and bluer at the top.
    const Rgb top = MeanAround(pixels, 270, 2, 1);
    const Rgb bottom = MeanAround(pixels, 270, 957, 1);
    EXPECT_GT(top.b, top.g);
    EXPECT_NE(top.g, bottom.g);
}

}  // namespace
}  // namespace chipfall
