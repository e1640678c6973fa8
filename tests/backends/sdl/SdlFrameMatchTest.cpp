// Whole frames of fixed scenes drawn as the game draws them, compared with reference pictures in
// tests/fixtures/frames: a level in play, a bomb mid-blast, the camera gliding in and a page of
// UI widgets over the board. Each scene is drawn over several frames, so that what the renderer
// keeps from one frame to the next is drawn from as well as what it draws afresh.
//
// The references are written by running the test with CHIPFALL_WRITE_FRAMES=1; look at the
// pictures before committing them. A failing comparison leaves the frame and a map of where it
// differs in the test's working directory.
#include <gtest/gtest.h>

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

// How far a frame is from its reference: the mean difference over all channels of all pixels,
// and the share of pixels where some channel is off by more than a tenth.
struct Difference {
    double mean = 0;
    double farShare = 0;
};

constexpr int farApart = 26;

Difference Compare(const Pixels& a, const Pixels& b, Pixels* map) {
    Difference difference;
    if (map) *map = {a.width, a.height, std::vector<uint8_t>(a.rgba.size(), 0)};
    size_t far = 0;
    double sum = 0;
    for (size_t i = 0; i < a.rgba.size(); i += 4) {
        int worst = 0;
        for (size_t c = 0; c < 3; ++c) {
            const int d = std::abs(int(a.rgba[i + c]) - int(b.rgba[i + c]));
            sum += d;
            worst = std::max(worst, d);
        }
        if (worst > farApart) ++far;
        if (map) {
            map->rgba[i] = static_cast<uint8_t>(std::min(255, worst * 4));
            map->rgba[i + 3] = 255;
        }
    }
    const size_t pixelCount = a.rgba.size() / 4;
    difference.mean = sum / (3.0 * static_cast<double>(pixelCount));
    difference.farShare = static_cast<double>(far) / static_cast<double>(pixelCount);
    return difference;
}

// The level's game at the default seed with a 540 × 960 screen, after `frames` frames.
std::unique_ptr<HeadlessGame> Level(const fs::path& file, int64_t frames) {
    HeadlessGameOptions options;
    options.screenWidth = width;
    options.screenHeight = height;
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

// Sprites as the game bakes them: at the pixels per unit of the camera's view, rounded up, and
// the pages' at the canvas's.
void UploadSprites(SdlRenderer& renderer, Engine& engine, float orthographicSize) {
    const int pixelsPerUnit = static_cast<int>(std::ceil(height / (2 * orthographicSize)));
    const float uiPixelsPerUnit = engine.GetCanvas().GetScaleFactor(engine.GetInput());
    for (auto& [name, image] : BakeSprites(engine.GetSprites(), pixelsPerUnit, uiPixelsPerUnit))
        renderer.AddSprite(name, image.width, image.height, image.rgba);
    renderer.SetBackground("background");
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
    UploadSprites(renderer, engine, camera.orthographicSize);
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
        // Sprites baked at a slightly different size, or a turn of a fraction of a degree left out,
        // move edges by a fraction of a pixel: small differences along outlines, nothing more.
        const bool close = difference.mean < 1.0 && difference.farShare < 0.004;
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
