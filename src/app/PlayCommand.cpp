#include "PlayCommand.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "ads/AdSettings.h"
#include "backends/sdl/SdlApp.h"
#include "backends/sdl/SdlAudioOutput.h"
#include "backends/sdl/SdlContext.h"
#include "board/LevelProfile.h"
#include "content/Advertising.h"
#include "content/EscapeKey.h"
#include "content/GameScene.h"
#include "content/LevelButtons.h"
#include "content/LevelFile.h"
#include "content/LevelPack.h"
#include "content/LevelStart.h"
#include "content/Scenario.h"
#include "content/art/SpriteArt.h"
#include "overlay/DeveloperOverlay.h"
#include "platform/Camera.h"
#include "platform/DataDirectory.h"
#include "platform/Engine.h"
#include "platform/PreferenceStore.h"
#include "platform/SceneObject.h"
#include "platform/SpriteCatalog.h"
#include "screens/LevelButton.h"
#include "screens/UIServer.h"

namespace chipfall {

namespace {

namespace fs = std::filesystem;

// The directory of the running program, through the link the kernel keeps to it (so a symbolic link
// to the program finds the pack of the real one); none where there is no such link.
std::optional<fs::path> ProgramDirectory() {
    std::error_code error;
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    if (error || program.empty()) return std::nullopt;
    return program.parent_path();
}

// An explicit --levels wins; then the pack that comes with the program; then, for a program moved
// out of its build tree, the pack of the source tree it was built from.
std::optional<fs::path> LevelsDirectory(const PlayOptions& options) {
    if (options.levelsDirectory) return fs::path(*options.levelsDirectory);
    if (const auto program = ProgramDirectory()) {
        if (auto found = FindLevelPack(*program)) return found;
    }
    std::error_code error;
    const fs::path built(CHIPFALL_DEFAULT_LEVELS_DIR);
    if (fs::is_directory(built, error)) return built;
    return std::nullopt;
}

// "A, B or C" of the places the pack was looked for.
std::string PlacesText() {
    std::vector<fs::path> places;
    if (const auto program = ProgramDirectory()) places = LevelPackPlaces(*program);
    places.emplace_back(CHIPFALL_DEFAULT_LEVELS_DIR);
    std::string text;
    for (std::size_t i = 0; i < places.size(); ++i) {
        if (i > 0) text += i + 1 == places.size() ? " or " : ", ";
        text += places[i].string();
    }
    return text;
}

std::string Plural(std::size_t count, std::string_view word) {
    return std::to_string(count) + " " + std::string(word) + (count == 1 ? "" : "s");
}

// The pack's levels in map order, once every one has been checked; none (with the reason on `err`)
// when the pack is missing, empty or has a refused level.
std::optional<std::vector<fs::path>> LevelPackFiles(const PlayOptions& options, std::ostream& out,
                                                    std::ostream& err) {
    const auto directory = LevelsDirectory(options);
    if (!directory) {
        err << "chipfall: no level pack found (none at " << PlacesText()
            << "); give one with --levels DIR or a level with --level FILE\n";
        return std::nullopt;
    }
    std::vector<fs::path> files;
    try {
        files = ListLevelFiles(*directory);
    } catch (const LevelFileError& error) {
        err << error.what() << '\n';
        return std::nullopt;
    }
    if (files.empty()) {
        err << directory->string() << ": the level pack has no levels (*.json)\n";
        return std::nullopt;
    }
    // Only the refused files are listed; the summary counts the rest.
    const ValidationSummary summary = ValidateLevelFiles(files, out, false);
    out << "level pack: " << Plural(summary.checked, "level") << ", "
        << (summary.failed == 0 ? std::string("all valid") : std::to_string(summary.failed) + " invalid")
        << " (" << directory->string() << ")\n";
    if (summary.failed != 0) return std::nullopt;
    return files;
}

// The name of the game's scene in the engine's scene loader.
const std::string gameScene = "Game";

uint64_t SeedFromClock() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
}

}  // namespace

int ScreenPixelsPerUnit(float orthographicSize, int screenHeight) {
    if (!(orthographicSize > 0)) return defaultPixelsPerUnit;
    const float pixels = static_cast<float>(screenHeight) / (2 * orthographicSize);
    return std::clamp(static_cast<int>(std::ceil(pixels)), minBakedPixelsPerUnit, maxBakedPixelsPerUnit);
}

float UIPixelsPerUnit(const Engine& engine) {
    return engine.GetCanvas().GetScaleFactor(engine.GetInput());
}

void UploadSprites(SdlRenderer& renderer, const SpriteCatalog& catalog, int pixelsPerUnit, float uiPixelsPerUnit) {
    for (auto& [name, image] : BakeSprites(catalog, pixelsPerUnit, uiPixelsPerUnit)) {
        renderer.AddSprite(name, image.width, image.height, image.rgba);
    }
    renderer.SetBackground("background");
    renderer.SetSpriteBaker([&catalog](std::string_view name, float viewPixelsPerUnit) -> std::optional<Pixels> {
        std::optional<Image> image = BakeWorldSprite(catalog, name, viewPixelsPerUnit);
        if (!image) return std::nullopt;
        return Pixels{image->width, image->height, std::move(image->rgba)};
    });
}

void KeepBoardStill(SdlRenderer& renderer, const SortingLayers& layers) {
    renderer.SetStillLayers(layers.IndexOf(stillBoardLayer), layers.IndexOf(restingBoardLayer));
}

int RunPlay(const PlayOptions& options, std::ostream& out, std::ostream& err) {
    // The map shows the whole pack, checked first. A level asked for by name opens in its popup;
    // one from outside the pack is played on a map of its own, with its result kept out of the
    // player's progress: its place there says nothing of the pack's levels.
    std::vector<LevelProfile> pack;
    std::optional<size_t> asked;
    bool outsidePack = false;
    // The file of each level on the map, in map order, for the developer overlay.
    std::vector<fs::path> mapFiles;
    try {
        std::vector<fs::path> files;
        if (options.levelsDirectory || !options.level || LevelsDirectory(options)) {
            const auto found = LevelPackFiles(options, out, err);
            if (!found && (!options.level || options.levelsDirectory)) return 1;
            if (found) files = *found;
        }
        for (const fs::path& file : files) pack.push_back(LoadLevelFile(file));
        mapFiles = files;
        if (options.level) {
            const fs::path file(*options.level);
            for (size_t i = 0; i < files.size() && !asked; ++i) {
                std::error_code error;
                if (fs::equivalent(files[i], file, error)) asked = i;
            }
            if (!asked) {
                // Read even when a pack was found, so that a broken file is refused by name.
                LevelProfile level = LoadLevelFile(file);
                pack = {std::move(level)};
                mapFiles = {file};
                asked = 0;
                outsidePack = true;
            }
        }
    } catch (const LevelFileError& error) {
        err << error.what() << '\n';
        return 1;
    }

    const uint64_t seed = options.seed.value_or(SeedFromClock());
    out << "chipfall: " << (options.level ? "level " + *options.level : std::string("the level list")) << ", seed "
        << seed << '\n';
    if (outsidePack) out << "chipfall: the level is not in the level pack; its result is not stored\n";
    out << std::flush;

    // SDL first and last: the engine's sound output and every texture go back to it before it stops.
    SdlContext sdl;
    // A window nobody can see would leave the player, or a script, waiting for ever; a driver
    // without windows is only taken when asked for by name (or for a fixed number of frames).
    if (!sdl.ShowsWindows() && !std::getenv("SDL_VIDEODRIVER") && !options.frames) {
        err << "chipfall play: no display to open a window on (SDL chose its \"" << sdl.GetVideoDriver()
            << "\" video driver); run it on a desktop, or set SDL_VIDEODRIVER to run without one\n";
        return 1;
    }
    Engine engine(seed);
    // A data directory that cannot be used costs the saves, not the game.
    if (!outsidePack) {
        engine.SetPreferences(OpenPreferences(
            options.dataDirectory ? std::optional<fs::path>(*options.dataDirectory) : std::nullopt, err));
    }
    if (!options.grants.empty()) {
        for (const auto& [item, count] : options.grants) engine.GetInventory().Add(item, count);
        engine.GetPreferences().Save();
    }
    engine.SetAudioOutput(std::make_unique<SdlAudioOutput>(err));
    // The window and its input come before the scene: the input reader decides mouse or touch
    // when it is created.
    SdlAppOptions appOptions;
    appOptions.placesWindow = true;
    SdlApp app(engine, appOptions);
    // Advertising as the player's settings file says; its troubles, like the store's, cost only it.
    GameSceneOptions sceneOptions;
    sceneOptions.advertising = LoadAdSettings(
        options.dataDirectory ? std::optional<fs::path>(*options.dataDirectory) : std::nullopt, err);

    // The game is a scene of the engine's loader: built at once, or by the waiting screen once it
    // has been touched. Until then there is no game for the keys and the drawing to reach.
    std::optional<GameScene> built;
    DeveloperOverlay* overlay = nullptr;
    Camera* camera = nullptr;
    int bakedPixelsPerUnit = 0;
    float bakedUIScale = 0;
    engine.GetSceneLoader().Register(gameScene, [&](Engine&) {
        GameScene game = BuildGameScene(engine, sceneOptions);
        AddLevelButtons(game, pack);
        if (asked) {
            LevelButton& button = *LevelButton::all.at(static_cast<int>(*asked) + 1);
            if (options.frames) {
                // Smoke tests play the level, as pressing its popup's start button would.
                if (!StartLevel(game, button.profile)) throw std::logic_error("a panel clip refused the level start");
            } else {
                // The popup comes up over the list, once the list has faded in.
                game.ui->RequestPage("LevelList");
                button.LoadLevel();
            }
        }
        // Last, so that it is drawn over every page.
        overlay = &AddDeveloperOverlay(engine, game);
        overlay->seed = seed;
        for (size_t i = 0; i < mapFiles.size(); ++i)
            overlay->levelFiles[static_cast<int>(i) + 1] = mapFiles[i].filename().string();
        if (options.overlay) overlay->Show();
        camera = engine.GetScene().FindBehaviour<Camera>();
        if (!camera) throw std::logic_error("the game scene has no camera to show the board with");
        // The game's pictures are new to the renderer: baked on the next draw.
        bakedPixelsPerUnit = 0;
        built = game;
    });
    const bool waiting = options.waitingScreen && !sceneOptions.advertising->adsOff;
    if (waiting) {
        BuildWaitingScreen(engine, *sceneOptions.advertising, gameScene);
    } else {
        engine.GetSceneLoader().Load(gameScene);
    }
    // Esc leaves the waiting screen as it leaves the map.
    app.onEscape = [&built] { return !built || EscapeKey(*built->ui); };
    app.onDeveloperKey = [&overlay] {
        if (overlay) overlay->Toggle();
    };

    // Sprites are baked for the window's pixels; a window made much larger later bakes them again
    // rather than stretching them soft.
    app.beforeDraw = [&engine, &app, &camera, &bakedPixelsPerUnit, &bakedUIScale, &overlay] {
        if (overlay && overlay->IsShown()) overlay->SetDrawFacts(app.GetLastFrameSeconds(), app.GetLastFrameCount());
        const int wanted = camera ? ScreenPixelsPerUnit(camera->orthographicSize, app.GetRenderer().GetOutputSize().height)
                                  : defaultPixelsPerUnit;
        const float uiScale = UIPixelsPerUnit(engine);
        if (wanted * 10 > bakedPixelsPerUnit * 13 || uiScale > bakedUIScale * 1.3f || uiScale < bakedUIScale * 0.6f) {
            UploadSprites(app.GetRenderer(), engine.GetSprites(), std::max(wanted, bakedPixelsPerUnit), uiScale);
            bakedPixelsPerUnit = std::max(wanted, bakedPixelsPerUnit);
            bakedUIScale = uiScale;
        }
    };
    app.beforeDraw();
    KeepBoardStill(app.GetRenderer(), engine.GetSortingLayers());
    if (options.frames) {
        // A fixed number of frames as fast as they go, drawn as the window would: for smoke tests.
        while (engine.GetTime().GetFrameCount() < *options.frames && app.Frame(1.0 / 60.0)) {
        }
        engine.GetPreferences().Save();
    } else {
        app.Run();
    }
    LevelProfile::main = nullptr;
    return 0;
}

}  // namespace chipfall
