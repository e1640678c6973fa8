// Whole frames of fixed scenes drawn as the game draws them, compared with reference pictures in
// tests/fixtures/frames: a level in play, a bomb mid-blast, the camera gliding in and a page of
// UI widgets over the board. Each scene is drawn over several frames, so that what the renderer
// keeps from one frame to the next is drawn from as well as what it draws afresh.
//
// The references are written by running the test with CHIPFALL_WRITE_FRAMES=1; look at the
// pictures before committing them. A failing comparison leaves the frame and a map of where it
// differs in the test's working directory.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <stb_image.h>

#include "SdlTestWindow.h"
#include "backends/sdl/SdlPng.h"
#include "backends/sdl/SdlRenderer.h"
#include "content/HeadlessGame.h"
#include "content/LevelFile.h"
#include "content/UISprites.h"
#include "content/art/SpriteArt.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/RectTransform.h"
#include "platform/SceneObject.h"
#include "platform/UIImage.h"
#include "platform/UIText.h"

namespace chipfall {
namespace {

namespace fs = std::filesystem;

constexpr int width = 540;
constexpr int height = 960;

fs::path ReferencePath(const std::string& name) {
    return fs::path(CHIPFALL_FIXTURES_DIR) / "frames" / (name + ".png");
}

Pixels ReadPng(const fs::path& path) {
    int w = 0;
    int h = 0;
    int channels = 0;
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
    Pixels pixels;
    if (!data) return pixels;
    pixels.width = w;
    pixels.height = h;
    pixels.rgba.assign(data, data + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    stbi_image_free(data);
    return pixels;
}

// How far a frame is from its reference, forgiving edges that moved by up to a pixel: each pixel
// is compared with the closest of the other picture's pixels within one pixel of it, both ways,
// so that a part moved by a fraction of a pixel costs little and a missing or miscoloured part
// costs what it shows. The mean is over all channels of all pixels; the far share counts the
// pixels where some channel is off by more than a quarter.
struct Difference {
    double mean = 0;
    double farShare = 0;
};

constexpr int farApart = 64;

// The largest channel difference between `p` at (x, y) and the closest pixel of `q` round it.
int NearestDistance(const Pixels& p, const Pixels& q, int x, int y) {
    const uint8_t* a = &p.rgba[(static_cast<size_t>(y) * p.width + x) * 4];
    int best = 255;
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            const int qx = x + dx;
            const int qy = y + dy;
            if (qx < 0 || qy < 0 || qx >= q.width || qy >= q.height) continue;
            const uint8_t* b = &q.rgba[(static_cast<size_t>(qy) * q.width + qx) * 4];
            int worst = 0;
            for (int c = 0; c < 3; ++c) worst = std::max(worst, std::abs(int(a[c]) - int(b[c])));
            best = std::min(best, worst);
        }
    }
    return best;
}

Difference Compare(const Pixels& frame, const Pixels& reference, Pixels* map) {
    if (map) *map = {frame.width, frame.height, std::vector<uint8_t>(frame.rgba.size(), 0)};
    size_t far = 0;
    double sum = 0;
    for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < frame.width; ++x) {
            const int d = std::max(NearestDistance(frame, reference, x, y), NearestDistance(reference, frame, x, y));
            sum += d;
            if (d > farApart) ++far;
            if (map) {
                uint8_t* shown = &map->rgba[(static_cast<size_t>(y) * frame.width + x) * 4];
                shown[0] = static_cast<uint8_t>(std::min(255, d * 4));
                shown[3] = 255;
            }
        }
    }
    const double pixelCount = static_cast<double>(frame.width) * frame.height;
    return {sum / pixelCount, static_cast<double>(far) / pixelCount};
}

// The level's game at the default seed with a 540 × 960 screen, after `frames` frames.
std::unique_ptr<HeadlessGame> Level(const fs::path& file, int64_t frames) {
    HeadlessGameOptions options;
    options.screenWidth = width;
    options.screenHeight = height;
    options.drawList = true;
    auto game = std::make_unique<HeadlessGame>(LoadLevelFile(file), options);
    game->GetEngine().StepFrames(frames);
    return game;
}

struct Scene {
    const char* name;
    std::function<std::unique_ptr<HeadlessGame>()> build;
    // Frames stepped before each draw after the first; the last draw is compared.
    std::vector<int> stepsBetweenDraws;
};

const fs::path levels = CHIPFALL_LEVELS_DIR;
const fs::path fixtureLevels = fs::path(CHIPFALL_FIXTURES_DIR) / "levels";

RectTransform& AddRect(HeadlessGame& game, const std::string& name, SceneObject* parent, Vector2 size,
                       Vector2 at = {}) {
    SceneObject& object = game.GetEngine().GetScene().CreateObject(name, parent);
    RectTransform& rect = object.AddBehaviour<RectTransform>();
    rect.sizeDelta = size;
    rect.anchoredPosition = at;
    return rect;
}

UIText& AddText(HeadlessGame& game, SceneObject& parent, const std::string& text, float size, Vector2 box,
                Vector2 at) {
    UIText& label = AddRect(game, "Text", &parent, box, at).Object().AddBehaviour<UIText>();
    label.text = text;
    label.fontSize = size;
    return label;
}

// A popup as the pages build theirs: a dimmer, a nine-sliced card, a title with a shadow, a
// wrapped sentence, three stars kept in proportion, an icon and a sliced button with its label.
void AddPopup(HeadlessGame& game) {
    RectTransform& dimmer = AddRect(game, "Dimmer", nullptr, {0, 0});
    dimmer.anchorMin = {0, 0};
    dimmer.anchorMax = {1, 1};
    dimmer.ignoreSafeArea = true;
    dimmer.Object().AddBehaviour<UIImage>().color = {0.02f, 0.03f, 0.1f, 0.45f};

    RectTransform& card = AddRect(game, "Card", nullptr, {440, 520}, {0, 20});
    UIImage& cardImage = card.Object().AddBehaviour<UIImage>();
    cardImage.sprite = cardSprite;
    cardImage.type = UIImage::Type::Sliced;
    cardImage.sliceBorder = 0.3f;
    cardImage.sliceSize = cardCorner;
    SceneObject& panel = card.Object();

    UIText& title = AddText(game, panel, "Level 1", 44, {400, 60}, {0, 200});
    title.bold = true;
    title.shadow = true;
    title.color = {1, 0.95f, 0.8f, 1};
    UIText& goal = AddText(game, panel, "Reach the score before the moves run out, then go on.", 24,
                           {360, 90}, {0, 120});
    goal.wrap = true;
    goal.color = {0.25f, 0.2f, 0.35f, 1};
    for (int i = 0; i < 3; ++i) {
        UIImage& star = AddRect(game, "Star", &panel, {110, 80}, {-120.0f + 120.0f * i, 10}).Object()
                            .AddBehaviour<UIImage>();
        star.sprite = i < 2 ? starSprite : emptyStarSprite;
        star.preserveAspect = true;
    }
    UIImage& icon = AddRect(game, "Icon", &panel, {64, 64}, {-150, -90}).Object().AddBehaviour<UIImage>();
    icon.sprite = IconSprite("moves");
    RectTransform& button = AddRect(game, "Button", &panel, {260, 90}, {30, -190});
    UIImage& buttonImage = button.Object().AddBehaviour<UIImage>();
    buttonImage.sprite = ButtonSprite("green");
    buttonImage.type = UIImage::Type::Sliced;
    buttonImage.sliceBorder = 0.45f;
    buttonImage.sliceSize = 40;
    UIText& label = AddText(game, button.Object(), "PLAY", 40, {260, 90}, {});
    label.bold = true;
    label.shadow = true;
}

std::vector<Scene> Scenes() {
    return {
        {"level_in_play", [] { return Level(levels / "001.json", 120); }, {0, 0}},
        {"bomb_blast",
         [] {
             auto game = Level(fixtureLevels / "bombs_and_obstacles.json", 120);
             int64_t framesLeft = 5000;
             game->Settle(framesLeft);
             game->Swap({0, 0, Side::Right});
             game->GetEngine().StepFrames(50);
             return game;
         },
         {0, 0}},
        {"camera_gliding", [] { return Level(levels / "001.json", 20); }, {1, 1}},
        {"popup_over_the_board",
         [] {
             auto game = Level(levels / "001.json", 120);
             AddPopup(*game);
             game->GetEngine().StepFrames(1);
             return game;
         },
         {0, 0}},
    };
}

// Sprites as the game bakes them: all at the start, the world's for the camera's view rounded up
// and the pages' at the canvas's pixels per unit; the world's again at the size they are drawn;
// the board's cells kept still with the background, and its chips while they rest.
void PrepareAsTheGameDoes(SdlRenderer& renderer, Engine& engine, float orthographicSize) {
    const SpriteCatalog& catalog = engine.GetSprites();
    const int pixelsPerUnit = std::clamp(static_cast<int>(std::ceil(height / (2 * orthographicSize))),
                                         minBakedPixelsPerUnit, maxBakedPixelsPerUnit);
    const float uiPixelsPerUnit = engine.GetCanvas().GetScaleFactor(engine.GetInput());
    for (auto& [name, image] : BakeSprites(catalog, pixelsPerUnit, uiPixelsPerUnit))
        renderer.AddSprite(name, image.width, image.height, image.rgba);
    renderer.SetBackground("background");
    renderer.SetSpriteBaker([&catalog](std::string_view name, float viewPixelsPerUnit) -> std::optional<Pixels> {
        std::optional<Image> image = BakeWorldSprite(catalog, name, viewPixelsPerUnit);
        if (!image) return std::nullopt;
        return Pixels{image->width, image->height, std::move(image->rgba)};
    });
    renderer.SetStillLayers(engine.GetSortingLayers().IndexOf("Slots"), engine.GetSortingLayers().IndexOf("Chips"));
}

View ViewOf(const Camera& camera) {
    return {camera.Object().GetPosition(), camera.orthographicSize};
}

Pixels DrawScene(const Scene& scene) {
    std::unique_ptr<HeadlessGame> game = scene.build();
    testing::SdlTestWindow window;
    SdlRenderer renderer(window.window.GetRenderer());
    Engine& engine = game->GetEngine().GetEngine();
    const Camera& camera = *game->GetGame().camera;
    PrepareAsTheGameDoes(renderer, engine, camera.orthographicSize);
    Pixels pixels;
    auto draw = [&] {
        renderer.BeginFrame();
        renderer.Draw(engine.GetDrawList(), ViewOf(camera));
        pixels = renderer.ReadPixels();
        renderer.Present();
    };
    draw();
    for (int steps : scene.stepsBetweenDraws) {
        game->GetEngine().StepFrames(steps);
        draw();
    }
    return pixels;
}

TEST(SdlFrames, FixedScenesMatchTheirReferencePictures) {
    const bool write = std::getenv("CHIPFALL_WRITE_FRAMES") != nullptr;
    for (const Scene& scene : Scenes()) {
        SCOPED_TRACE(scene.name);
        const Pixels frame = DrawScene(scene);
        const fs::path reference = ReferencePath(scene.name);
        if (write) {
            fs::create_directories(reference.parent_path());
            WritePng(reference, frame);
            continue;
        }
        const Pixels expected = ReadPng(reference);
        ASSERT_EQ(expected.width, width) << reference << " is missing or not a picture";
        ASSERT_EQ(expected.height, height);
        Pixels map;
        const Difference difference = Compare(frame, expected, &map);
        // Sprites baked at the size they are drawn rather than resampled, and turns of a fraction
        // of a degree left out, soften or sharpen outlines by a few levels: nothing stands out. A
        // chip or a cell missing or miscoloured would take thousands of pixels far apart.
        const bool close = difference.mean < 2.0 && difference.farShare < 0.001;
        EXPECT_TRUE(close) << "mean difference " << difference.mean << " of 255, "
                           << difference.farShare * 100 << " % of the pixels far apart";
        if (!close) {
            WritePng(std::string(scene.name) + ".png", frame);
            WritePng(std::string(scene.name) + "_difference.png", map);
        }
    }
}

}  // namespace
}  // namespace chipfall
