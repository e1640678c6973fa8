// The window's costs: one whole frame (engine frame, draw list, render) of a 12 × 12 board in
// mid-cascade, and at rest, with the software renderer at 1080 × 1920, and the start-up to the
// first frame.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "backends/sdl/SdlContext.h"
#include "backends/sdl/SdlRenderer.h"
#include "backends/sdl/SdlWindow.h"
#include "board/FieldAssistant.h"
#include "board/Slot.h"
#include "content/HeadlessGame.h"
#include "content/art/SpriteArt.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/SceneObject.h"
#include "session/SessionAssistant.h"

namespace chipfall {
namespace {

constexpr int screenWidth = 1080;
constexpr int screenHeight = 1920;

LevelProfile FullBoard() {
    LevelProfile level;
    level.width = 12;
    level.height = 12;
    level.chipCount = 5;
    // The cascades go on for as long as a benchmark runs: the level must never be won.
    level.firstStarScore = level.secondStarScore = level.thirdStarScore = 1 << 30;
    return level;
}

SdlWindowOptions SoftwareWindow() {
    SdlWindowOptions options;
    options.width = screenWidth;
    options.height = screenHeight;
    options.hidden = true;
    options.resizable = false;
    options.software = true;
    return options;
}

// As the game does: every sprite baked for the view at the start, the world's again at the size
// they are drawn, the board's cells kept still with the background, and its chips while they rest.
void Upload(SdlRenderer& renderer, Engine& engine, float orthographicSize) {
    const SpriteCatalog& catalog = engine.GetSprites();
    const int pixelsPerUnit = static_cast<int>(screenHeight / (2 * orthographicSize)) + 1;
    for (auto& [name, image] : BakeSprites(catalog, pixelsPerUnit)) {
        renderer.AddSprite(name, image.width, image.height, image.rgba);
    }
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

// Clears the bottom rows so the board falls and refills, frame after frame.
void StartCascade(HeadlessGame& game) {
    FieldAssistant& board = *game.GetGame().field;
    game.GetGame().session->EventCounter();
    for (int x = 0; x < 12; ++x) {
        for (int y = 0; y < 4; ++y) board.GetSlot(x, y)->CrushChip();
    }
}

void WindowFrames(benchmark::State& state, bool cascade) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    HeadlessGameOptions options;
    options.screenWidth = screenWidth;
    options.screenHeight = screenHeight;
    options.drawList = true;
    HeadlessGame game(FullBoard(), options);
    int64_t frames = 5000;
    game.Settle(frames, 0.5);
    SdlContext sdl;
    SdlWindow window(SoftwareWindow());
    SdlRenderer renderer(window.GetRenderer());
    Engine& engine = game.GetEngine().GetEngine();
    Upload(renderer, engine, game.GetGame().camera->orthographicSize);
    const auto frame = [&] {
        game.GetEngine().StepFrame();
        renderer.BeginFrame();
        renderer.Draw(engine.GetDrawList(), ViewOf(*game.GetGame().camera));
        renderer.Present();
    };
    // The sprites baked for the view and the board's still picture belong to the first frames,
    // which the start-up benchmark times.
    frame();
    frame();
    if (cascade) StartCascade(game);
    for (auto _ : state) {
        if (cascade && game.GetGame().session->CanIWait()) {
            state.PauseTiming();
            StartCascade(game);
            state.ResumeTiming();
        }
        frame();
    }
}
void BM_WindowFrameOfACascadeOn12x12(benchmark::State& state) {
    WindowFrames(state, true);
}
BENCHMARK(BM_WindowFrameOfACascadeOn12x12)->Unit(benchmark::kMillisecond);

// The same board at rest: what most frames of a level cost.
void BM_WindowFrameOfAStill12x12(benchmark::State& state) {
    WindowFrames(state, false);
}
BENCHMARK(BM_WindowFrameOfAStill12x12)->Unit(benchmark::kMillisecond);

void BM_StartUpToTheFirstFrame(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    for (auto _ : state) {
        HeadlessGameOptions options;
        options.screenWidth = screenWidth;
        options.screenHeight = screenHeight;
        options.drawList = true;
        HeadlessGame game(FullBoard(), options);
        SdlContext sdl;
        SdlWindow window(SoftwareWindow());
        SdlRenderer renderer(window.GetRenderer());
        Engine& engine = game.GetEngine().GetEngine();
        Upload(renderer, engine, game.GetGame().camera->orthographicSize);
        game.GetEngine().StepFrame();
        renderer.BeginFrame();
        renderer.Draw(engine.GetDrawList(), ViewOf(*game.GetGame().camera));
        renderer.Present();
    }
}
BENCHMARK(BM_StartUpToTheFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace chipfall
