// What SdlRenderer keeps from frame to frame and the short cuts it takes, checked against drawing
// everything afresh: the kept still picture, sprites baked again for the view, turns too small
// to see, and sprites turned in software.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SdlTestWindow.h"
#include "backends/sdl/SdlRenderer.h"
#include "backends/sdl/SdlTurn.h"
#include "platform/DrawList.h"

namespace chipfall {
namespace {

using testing::SdlTestWindow;

// 240 pixels per unit, the origin at the centre of the 540 × 960 screen.
const View testView{{0, 0, -10}, 2};

// A picture with a different colour in each quarter, so that a turn or a mirror shows.
std::vector<uint8_t> Quarters(int size) {
    std::vector<uint8_t> rgba;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const bool right = x >= size / 2;
            const bool low = y >= size / 2;
            // Top left is (20, 20, 200), top right (255, 20, 200), bottom left (20, 255, 200) and
            // bottom right (255, 255, 20), with rows running from the top.
            rgba.insert(rgba.end(), {uint8_t(right ? 255 : 20), uint8_t(low ? 255 : 20), uint8_t(right && low ? 20 : 200), 255});
        }
    }
    return rgba;
}

std::vector<uint8_t> Plain(int size, uint8_t r, uint8_t g, uint8_t b) {
    std::vector<uint8_t> rgba;
    for (int i = 0; i < size * size; ++i) rgba.insert(rgba.end(), {r, g, b, 255});
    return rgba;
}

// Adds a square sprite whose side is in world units: under testView a size of 1.5 covers 360
// pixels. The returned item is the one in the list, so a caller can go on to tint or turn it.
DrawItem& AddSprite(DrawList& list, const std::string& name, int layer, Vector3 at, float size) {
    DrawItem& item = list.Add();
    item.kind = DrawItem::Kind::Sprite;
    item.sprite = name;
    item.layer = layer;
    item.position = at;
    item.width = item.height = size;
    return item;
}

// A window with a renderer of its own and two sprites, one that shows turns and one plain. Since
// nothing is shared between two of these, a second one serves as the reference for drawing without
// a past. The window is in the base class and so exists before the renderer that needs it.
class Frames : public SdlTestWindow {
public:
    Frames() : renderer(window.GetRenderer()) {
        renderer.AddSprite(floor, 24, 24, Quarters(24));
        renderer.AddSprite(token, 16, 16, Plain(16, 250, 250, 250));
    }

    // The pixels are read before Present, because SDL leaves the back buffer's content undefined
    // after it.
    Pixels Draw(const DrawList& list, const View& view = testView) {
        renderer.BeginFrame();
        renderer.Draw(list, view);
        Pixels pixels = renderer.ReadPixels();
        renderer.Present();
        return pixels;
    }

    const std::string floor = "floor";
    const std::string token = "token";
    SdlRenderer renderer;
};

TEST(SdlRendererStill, TheKeptPicturesShowExactlyWhatDrawingAfreshWould) {
    Frames frames;
    frames.renderer.SetStillLayers(0, 1);
    DrawList list;
    AddSprite(list, frames.floor, 0, {-0.5f, 0.3f, 0}, 1.5f);
    // See-through and slightly overlapping the first tile, so blending it twice or in the wrong
    // order would change the colours.
    AddSprite(list, frames.floor, 0, {0.7f, -0.4f, 0}, 1.0f).color = {1, 1, 1, 0.6f};
    AddSprite(list, frames.token, 1, {-0.6f, -0.2f, 0}, 0.4f);
    AddSprite(list, frames.token, 2, {0.1f, 0.2f, 0}, 0.5f);
    // Drawn directly, then into the kept pictures, then from them.
    const Pixels first = frames.Draw(list);
    // Compared byte for byte, with no tolerance, so even a rounding difference in the kept
    // pictures fails.
    EXPECT_EQ(frames.Draw(list).rgba, first.rgba) << "the frame that keeps the pictures";
    EXPECT_EQ(frames.Draw(list).rgba, first.rgba) << "the frame drawn from the kept pictures";

    // The moving item leaves no trace where it was.
    list.items.back().position = {1.5f, 1.5f, 0};
    const Pixels moved = frames.Draw(list);
    // SetStillLayers is not called on this one, and it has no earlier frames of the scene to draw
    // from.
    Frames fresh;
    EXPECT_EQ(moved.rgba, fresh.Draw(list).rgba);

    // A resting item that moves is drawn over the first picture, then kept again where it stops.
    list.items[2].position = {-0.2f, -0.9f, 0};
    const Pixels stirred = frames.Draw(list);
    EXPECT_EQ(stirred.rgba, fresh.Draw(list).rgba);
    // Several frames, so that both keeping the picture again and drawing from it are covered.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(frames.Draw(list).rgba, stirred.rgba) << "at rest again, frame " << i;
}

struct StillChange {
    const char* name;
    // Alters one of the three in place. Item 0 is the tile in layer 0 and item 1 the resting piece
    // in layer 1; item 2, above the still layers, is left alone.
    void (*change)(DrawList& list, View& view, SdlRenderer& renderer);
};

TEST(SdlRendererStill, AnyChangeToTheStillPartIsDrawnAtOnce) {
    const StillChange changes[] = {
        {"a tile tinted", [](DrawList& list, View&, SdlRenderer&) { list.items[0].color = {1, 0.2f, 0.2f, 1}; }},
        {"a tile moved", [](DrawList& list, View&, SdlRenderer&) { list.items[0].position.x += 0.25f; }},
        {"a tile turned", [](DrawList& list, View&, SdlRenderer&) { list.items[0].rotationDegrees = 30; }},
        {"a tile gone", [](DrawList& list, View&, SdlRenderer&) { list.items.erase(list.items.begin()); }},
        {"a resting piece moved", [](DrawList& list, View&, SdlRenderer&) { list.items[1].position.y -= 0.3f; }},
        {"a resting piece faded", [](DrawList& list, View&, SdlRenderer&) { list.items[1].color.a = 0.5f; }},
        {"the camera moved", [](DrawList&, View& view, SdlRenderer&) { view.eye.x += 0.1f; }},
        {"the camera zoomed", [](DrawList&, View& view, SdlRenderer&) { view.orthographicSize = 2.5f; }},
        {"the picture replaced",
         [](DrawList&, View&, SdlRenderer& renderer) { renderer.AddSprite("floor", 8, 8, Plain(8, 10, 200, 10)); }},
    };
    for (const StillChange& c : changes) {
        // A new window for each change, so that one change cannot hide or cause the next one's
        // difference.
        Frames frames;
        frames.renderer.SetStillLayers(0, 1);
        DrawList list;
        AddSprite(list, frames.floor, 0, {-0.5f, 0.3f, 0}, 1.5f);
        AddSprite(list, frames.token, 1, {-0.6f, -0.2f, 0}, 0.4f);
        AddSprite(list, frames.token, 2, {0.1f, 0.2f, 0}, 0.5f);
        View view = testView;
        // Three frames bring the renderer to drawing from its kept pictures; with fewer, the
        // change might be met before there was anything out of date to show.
        for (int i = 0; i < 3; ++i) frames.Draw(list, view);
        c.change(list, view, frames.renderer);
        const Pixels changed = frames.Draw(list, view);

        Frames fresh;
        // The other changes live in the list or the view, which both renderers are given. This one
        // was made inside the first renderer, so the reference has to get the new picture too. The
        // name is compared as a std::string because == on two char pointers compares addresses.
        if (std::string(c.name) == "the picture replaced") fresh.renderer.AddSprite("floor", 8, 8, Plain(8, 10, 200, 10));
        EXPECT_EQ(changed.rgba, fresh.Draw(list, view).rgba) << c.name;
    }
}

TEST(SdlRendererBaking, WorldSpritesAreBakedForTheViewOnceTheCameraRests) {
    Frames frames;
    std::vector<float> asked;
    // Notes the scale of each request and bakes just the token, in blue where the one first added
    // is nearly white. Half the pixels per unit is the exact drawn size of a sprite half a unit
    // wide: 120 pixels at 240.
    frames.renderer.SetSpriteBaker([&asked](std::string_view name, float pixelsPerUnit) -> std::optional<Pixels> {
        asked.push_back(pixelsPerUnit);
        if (name != "token") return std::nullopt;
        const int side = static_cast<int>(pixelsPerUnit / 2);
        return Pixels{side, side, Plain(side, 20, 20, 240)};
    });
    DrawList list;
    AddSprite(list, frames.token, 1, {0, 0, 0}, 0.5f);
    AddSprite(list, frames.floor, 1, {1, 1, 0}, 0.5f);

    // The first frame is at rest; both are asked for, and only the token is baked.
    const Pixels first = frames.Draw(list);
    EXPECT_EQ(asked, (std::vector<float>{240, 240}));
    // Row 480, column 270, four bytes to a pixel; the bytes from there on are red, green, blue and
    // alpha.
    const size_t centre = (480u * 540u + 270u) * 4u;
    EXPECT_GT(first.rgba[centre + 2], 200) << "the baked picture is drawn";
    // The telling check: the token first added has a red of 250 and a blue just as high, so only a
    // low red shows that the baked one is drawn.
    EXPECT_LT(first.rgba[centre], 60);

    // A gliding camera bakes nothing; the camera at rest at a new zoom bakes again, once.
    View gliding = testView;
    // Both sizes differ from the frame before, so the camera counts as moving and nothing is asked
    // for.
    for (float size : {2.2f, 2.5f}) {
        gliding.orthographicSize = size;
        frames.Draw(list, gliding);
    }
    EXPECT_EQ(asked.size(), 2u);
    // Now the view stays at 2.5, which is 960 / (2 × 2.5) = 192 pixels per unit. Over the two
    // frames each sprite is asked for once, including the floor, for which the baker had nothing
    // to give.
    frames.Draw(list, gliding);
    frames.Draw(list, gliding);
    EXPECT_EQ(asked, (std::vector<float>{240, 240, 192, 192}));
}

struct TurnCase {
    const char* name;
    float degrees;
    // Whether the frame should equal the unturned one; false guards against leaving out turns that
    // do show.
    bool upright;
};

TEST(SdlRendererTurns, TurnsTooSmallToSeeAreDrawnUpright) {
    const TurnCase cases[] = {
        {"a third of a degree", 0.3f, true},
        {"a whole turn and a bit", 360.2f, true},
        {"a hair the other way", -0.4f, true},
        {"two degrees", 2, false},
    };
    DrawList list;
    Frames frames;
    // 288 pixels wide, so its corners move by about one pixel along each axis at 0.4 degrees and
    // by about five at 2 degrees.
    AddSprite(list, frames.floor, 0, {0.05f, 0.05f, 0}, 1.2f);
    const Pixels upright = frames.Draw(list);
    for (const TurnCase& c : cases) {
        list.items[0].rotationDegrees = c.degrees;
        EXPECT_EQ(frames.Draw(list).rgba == upright.rgba, c.upright) << c.name;
    }
}

TEST(SdlRendererTurns, TurnedSpritesAreTintedAndCutAtTheScreenEdge) {
    Frames frames;
    DrawList list;
    DrawItem& turned = AddSprite(list, frames.token, 0, {0, 0, 0}, 1);
    turned.rotationDegrees = 45;
    turned.color = {0, 1, 0, 1};
    const Pixels pixels = frames.Draw(list);
    const size_t centre = (480u * 540u + 270u) * 4u;
    // The token's 250 times a tint of (0, 1, 0) leaves no red and a green of 250.
    EXPECT_LT(pixels.rgba[centre], 10);
    EXPECT_GT(pixels.rgba[centre + 1], 240);
    // A diamond: its corners reach further along the axes than the square's sides would.
    const size_t alongX = (480u * 540u + 270u + 140u) * 4u;
    // The square is 240 pixels wide, so its side would end at 120 from the centre, while the
    // turned corner reaches 120 × √2, about 170. The pixel at 140 is covered only when turned.
    EXPECT_GT(pixels.rgba[alongX + 1], 240);

    // Half off the screen, and wholly off it: drawn as far as the screen goes, or not at all.
    Frames background;
    const Pixels empty = background.Draw(DrawList{});
    turned.position = {-1.125f, 0, 0};
    const Pixels half = frames.Draw(list);
    // −1.125 units is 270 pixels to the left, which puts the sprite's centre on the screen's left
    // edge; column 2 is just inside its visible half.
    EXPECT_GT(half.rgba[(480u * 540u + 2u) * 4u + 1], 240);
    turned.position = {-3, 0, 0};
    // At −3 units the centre is 450 pixels outside the screen, far beyond the corner's reach of
    // 170, so the frame must equal an empty one.
    EXPECT_EQ(frames.Draw(list).rgba, empty.rgba);
}

TEST(SdlTurn, AnUnturnedPictureAtItsOwnSizeComesOutTexelForTexel) {
    const std::vector<uint8_t> rgba = Quarters(6);
    const std::vector<uint32_t> source = TurnSourcePixels(rgba, 6, 6);
    struct Case {
        const char* name;
        float degrees;
        bool flipX;
        // The source texel shown at output (x, y).
        int (*sourceX)(int x, int y);
        // Together with sourceX this describes the turn backwards, from output to source. For a
        // quarter clockwise, output (0, 0) shows source (0, 5): the bottom left corner has come to
        // the top left.
        int (*sourceY)(int x, int y);
    };
    const Case cases[] = {
        {"upright", 0, false, [](int x, int) { return x; }, [](int, int y) { return y; }},
        {"mirrored", 0, true, [](int x, int) { return 5 - x; }, [](int, int y) { return y; }},
        {"half a turn", 180, false, [](int x, int) { return 5 - x; }, [](int, int y) { return 5 - y; }},
        {"a quarter clockwise", 90, false, [](int, int y) { return y; }, [](int x, int) { return 5 - x; }},
    };
    for (const Case& c : cases) {
        TurnedPicture out;
        TurnPicture({source, 6, 6}, {{50, 40}, 6, 6, c.degrees, c.flipX, false, 100, 100}, Color::White(), out);
        // An empty result would leave no pixels to index below.
        ASSERT_GT(out.width, 0) << c.name;
        for (int y = 0; y < 6; ++y) {
            for (int x = 0; x < 6; ++x) {
                // A 6 × 6 picture centred on (50, 40) starts at (47, 37). The output has its own
                // origin and may be larger than the picture, so left and top are taken off before
                // indexing.
                const uint32_t shown = out.pixels[static_cast<size_t>(37 + y - out.top) * out.width + (47 + x - out.left)];
                const uint8_t* texel = &rgba[(static_cast<size_t>(c.sourceY(x, y)) * 6 + c.sourceX(x, y)) * 4];
                // Packed as alpha, red, green, blue from the high byte down. The white tint
                // changes nothing, so the bottom left colour (20, 255, 200) is expected as
                // 0xFF14FFC8.
                const uint32_t expected = 0xFF000000u | uint32_t(texel[0]) << 16 | uint32_t(texel[1]) << 8 | texel[2];
                EXPECT_EQ(shown, expected) << c.name << " at (" << x << ", " << y << ")";
            }
        }
    }
}

}  // namespace
}  // namespace chipfall
