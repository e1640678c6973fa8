#include "ScreenshotCommand.h"

#include <charconv>
#include <ostream>
#include <stdexcept>
#include <string>

#include "PlayCommand.h"
#include "backends/sdl/SdlContext.h"
#include "backends/sdl/SdlPng.h"
#include "backends/sdl/SdlRenderer.h"
#include "backends/sdl/SdlWindow.h"
#include "board/LevelProfile.h"
#include "content/LevelFile.h"
#include "content/Scenario.h"
#include "platform/Camera.h"
#include "platform/SceneObject.h"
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

Pixels Draw(HeadlessGame& run, const ScreenshotOptions& options, int levelNumber) {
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
    UploadSprites(renderer, engine.GetSprites(), ScreenPixelsPerUnit(view.orthographicSize, size.height));
    renderer.BeginFrame();
    renderer.Draw(engine.GetDrawList(), view);
    DrawHud(renderer, *run.GetGame().session, levelNumber);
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
        const int levelNumber = level.level;
        HeadlessGame run(std::move(level), gameOptions);
        run.GetEngine().StepFrames(options.frames);
        auto settle = [&run] {
            int64_t framesLeft = settleFrameCap;
            if (!run.Settle(framesLeft, quietSeconds)) {
                throw ScreenshotError("the board did not come to rest within " +
                                      std::to_string(settleFrameCap) + " frames");
            }
        };
        for (const SwapRequest& swap : options.swaps) {
            settle();
            run.Swap(swap);
            settle();
        }
        const Pixels pixels = Draw(run, options, levelNumber);
        WritePng(options.out, pixels);
        out << "chipfall screenshot: " << options.out.string() << " (" << pixels.width << " x "
            << pixels.height << ", frame " << run.GetEngine().GetTime().GetFrameCount() << ")\n";
    } catch (const SwapError& error) {
        err << "chipfall screenshot: " << error.what() << '\n';
        return 1;
    } catch (const ScreenshotError& error) {
        err << "chipfall screenshot: " << error.what() << '\n';
        return 1;
    }
    return 0;
}

}  // namespace chipfall
