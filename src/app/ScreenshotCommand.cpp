#include "ScreenshotCommand.h"

#include <charconv>
#include <ostream>
#include <stdexcept>
#include <string>

#include "PlayCommand.h"
#include "ads/AdSettings.h"
#include "backends/sdl/SdlContext.h"
#include "backends/sdl/SdlPng.h"
#include "backends/sdl/SdlRenderer.h"
#include "backends/sdl/SdlWindow.h"
#include "board/FieldAssistant.h"
#include "board/LevelProfile.h"
#include "content/LevelButtons.h"
#include "content/LevelPack.h"
#include "content/LevelFile.h"
#include "content/Scenario.h"
#include "overlay/DeveloperOverlay.h"
#include "platform/Camera.h"
#include "platform/SceneObject.h"
#include "screens/CPanel.h"
#include "screens/FieldCamera.h"
#include "screens/LevelButton.h"
#include "screens/UIServer.h"
#include "session/SessionAssistant.h"

namespace chipfall {

namespace {

// After each swap the board must have been quiet this long, as `chipfall run` waits.
constexpr double quietSeconds = 1.0;
// No level takes this long to come to rest; a board that does is stuck.
constexpr int64_t settleFrameCap = 20000;
// Larger pictures than any screen are a typing mistake, not a request for gigabytes.
constexpr int maxSide = 8192;

std::optional<int> ParseInt(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

class ScreenshotError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

View ViewOf(const Camera& camera) {
    return {camera.Object().GetPosition(), camera.orthographicSize};
}

// Until no panel clip plays, no page waits, the camera rests and `page` shows; then a second and a
// half more, for what pops in after a page (the stars of a won level).
void WaitForPage(HeadlessGame& run, const std::string& page) {
    GameScene& game = run.GetGame();
    const bool shown = run.GetEngine().StepUntil(
        [&] {
            return CPanel::uiAnimation == 0 && game.ui->GetRequestedPage().empty() &&
                   game.fieldCamera->GetGlideCount() == 0 && game.ui->currentPage == page;
        },
        settleFrameCap);
    if (!shown) throw ScreenshotError("the page \"" + page + "\" did not come up");
    run.GetEngine().StepFrames(90);
}

// The levels of the directory the level lies in, when it is one of them and they all load: the map
// a player would see. Else the level alone.
std::vector<LevelProfile> MapOf(const std::filesystem::path& levelFile, const LevelProfile& level) {
    try {
        std::vector<LevelProfile> pack;
        bool found = false;
        for (const std::filesystem::path& file : ListLevelFiles(levelFile.parent_path())) {
            std::error_code error;
            found = found || std::filesystem::equivalent(file, levelFile, error);
            pack.push_back(LoadLevelFile(file));
        }
        if (found) return pack;
    } catch (const LevelFileError&) {
    }
    return {level};
}

// The level's place on that map: 1 when it is alone there.
int MapNumber(const std::filesystem::path& levelFile, size_t mapSize) {
    if (mapSize == 1) return 1;
    const auto files = ListLevelFiles(levelFile.parent_path());
    for (size_t i = 0; i < files.size(); ++i) {
        std::error_code error;
        if (std::filesystem::equivalent(files[i], levelFile, error)) return static_cast<int>(i) + 1;
    }
    return 1;
}

// Brings the game to `page` by the road a player takes to it, as far as a picture needs: the
// list and the popup after leaving the level, the result pages over the emptied screen, the
// others over the board as it stands.
void ShowPage(HeadlessGame& run, const std::string& page, const std::filesystem::path& levelFile) {
    GameScene& game = run.GetGame();
    if (!game.ui->HasPage(page)) throw ScreenshotError("there is no page \"" + page + "\"");
    if (page == "LevelList" || page == "LevelSelectedPopup") {
        const std::vector<LevelProfile> map = MapOf(levelFile, run.GetLevel());
        AddLevelButtons(game, map);
        game.session->Quit();
        WaitForPage(run, "LevelList");
        if (page == "LevelList") return;
        LevelButton::all.at(MapNumber(levelFile, map.size()))->OnClick();
    } else if (page == "YouWin" || page == "LastYouWin" || page == "YouLose") {
        game.field->RemoveField();
        game.fieldCamera->HideField();
        game.ui->RequestPage(page);
    } else {
        game.ui->RequestPage(page);
    }
    WaitForPage(run, page);
}

Pixels Draw(HeadlessGame& run, const ScreenshotOptions& options) {
    PreferHeadlessVideo();
    SdlContext sdl;
    SdlWindowOptions windowOptions;
    windowOptions.width = options.width;
    windowOptions.height = options.height;
    windowOptions.hidden = true;
    windowOptions.resizable = false;
    windowOptions.software = true;
    SdlWindow window(windowOptions);
    SdlRenderer renderer(window.GetRenderer());
    const WindowSize size = renderer.GetOutputSize();
    if (size.width != options.width || size.height != options.height) {
        throw ScreenshotError("the video driver draws " + std::to_string(size.width) + " x " +
                              std::to_string(size.height) + " pixels instead of " +
                              std::to_string(options.width) + " x " + std::to_string(options.height) +
                              "; try SDL_VIDEODRIVER=dummy");
    }
    Engine& engine = run.GetEngine().GetEngine();
    const View view = ViewOf(*run.GetGame().camera);
    UploadSprites(renderer, engine.GetSprites(), ScreenPixelsPerUnit(view.orthographicSize, size.height),
                  UIPixelsPerUnit(engine));
    KeepBoardStill(renderer, engine.GetSortingLayers());
    renderer.BeginFrame();
    renderer.Draw(engine.GetDrawList(), view);
    return renderer.ReadPixels();
}

}  // namespace

std::optional<std::pair<int, int>> ParseSize(std::string_view text) {
    const size_t cross = text.find('x');
    if (cross == std::string_view::npos) return std::nullopt;
    const auto width = ParseInt(text.substr(0, cross));
    const auto height = ParseInt(text.substr(cross + 1));
    if (!width || !height || *width < 1 || *height < 1 || *width > maxSide || *height > maxSide)
        return std::nullopt;
    return std::pair{*width, *height};
}

int RunScreenshot(const ScreenshotOptions& options, std::ostream& out, std::ostream& err) {
    LevelProfile level;
    try {
        level = LoadLevelFile(options.level);
    } catch (const LevelFileError& error) {
        err << error.what() << '\n';
        return 1;
    }
    if (level.level == 0) level.level = LevelNumberFromFileName(options.level);

    try {
        HeadlessGameOptions gameOptions;
        gameOptions.seed = options.seed;
        gameOptions.screenWidth = options.width;
        gameOptions.screenHeight = options.height;
        gameOptions.stopRequested = options.stopRequested;
        gameOptions.dataDirectory = options.dataDirectory;
        gameOptions.warnings = &err;
        gameOptions.drawList = true;
        if (options.ads)
            gameOptions.advertising = options.dataDirectory ? LoadAdSettings(options.dataDirectory, err) : AdSettings{};
        HeadlessGame run(std::move(level), gameOptions);
        if (options.overlay) ShowDeveloperOverlay(run, options.seed, options.level);
        run.GetEngine().StepFrames(options.frames);
        auto settle = [&run] {
            int64_t framesLeft = settleFrameCap;
            if (!run.Settle(framesLeft, quietSeconds)) {
                if (run.WasStopped()) throw ScreenshotError("stopped by a signal");
                throw ScreenshotError("the board did not come to rest within " +
                                      std::to_string(settleFrameCap) + " frames");
            }
        };
        // At the pace of `chipfall run`: the same actions give the same board as its report.
        settle();
        for (size_t i = 0; i < options.actions.size(); ++i) {
            const bool last = i + 1 == options.actions.size();
            if (last && options.after) {
                run.Act(options.actions[i], /*untilDone=*/false);
                run.GetEngine().StepFrames(*options.after);
            } else {
                run.Act(options.actions[i]);
                settle();
            }
        }
        if (options.page) ShowPage(run, *options.page, options.level);
        const Pixels pixels = Draw(run, options);
        WritePng(options.out, pixels);
        out << "chipfall screenshot: " << options.out.string() << " (" << pixels.width << " x "
            << pixels.height << ", frame " << run.GetEngine().GetTime().GetFrameCount() << ")\n";
    } catch (const SwapError& error) {
        err << "chipfall screenshot: " << error.what() << '\n';
        return 1;
    } catch (const BoosterError& error) {
        err << "chipfall screenshot: " << error.what() << '\n';
        return 1;
    } catch (const ScreenshotError& error) {
        err << "chipfall screenshot: " << error.what() << '\n';
        return 1;
    }
    return 0;
}

}  // namespace chipfall
