#include "ScreenshotCommand.h"

#include <charconv>
#include <ostream>
#include <stdexcept>
#include <string>

#include "PlayCommand.h"
#include "backends/headless/HeadlessEngine.h"
#include "backends/headless/ScriptedInput.h"
#include "backends/sdl/SdlContext.h"
#include "backends/sdl/SdlPng.h"
#include "backends/sdl/SdlRenderer.h"
#include "backends/sdl/SdlWindow.h"
#include "board/FieldAssistant.h"
#include "board/LevelProfile.h"
#include "board/Slot.h"
#include "board/Utils.h"
#include "chips/Chip.h"
#include "content/GameScene.h"
#include "content/LevelFile.h"
#include "content/Scenario.h"
#include "platform/Camera.h"
#include "platform/SceneObject.h"
#include "session/ControlAssistant.h"
#include "session/SessionAssistant.h"

namespace chipfall {

namespace {

// After each swap the board must have been quiet this long, as `chipfall run` waits.
constexpr double quietSeconds = 1.0;
// No level takes this long to come to rest; a board that does is stuck.
constexpr int64_t settleFrameCap = 20000;
// The drag of a scripted swap: well past the input's threshold, over a few frames.
constexpr float dragShareOfScreen = 2.5f * ControlAssistant::dragThreshold;
constexpr int dragFrames = 6;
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

// The level played headless, as `chipfall run` plays it, up to the frame the picture shows.
class ScreenshotRun {
public:
    ScreenshotRun(const ScreenshotOptions& options, LevelProfile& level)
        : engine_(options.seed),
          script_(engine_.GetEngine(), options.width, options.height),
          game_(BuildGameScene(engine_.GetEngine())) {
        StartLevel(game_, level);
        camera_ = engine_.GetScene().FindBehaviour<Camera>();
        if (!camera_) throw ScreenshotError("the game scene has no camera to show the board with");
        FitCameraToBoard(*camera_, engine_.GetEngine().GetInput().GetScreenSize());
    }
    ~ScreenshotRun() { LevelProfile::main = nullptr; }

    void StepFrames(int64_t frames) { engine_.StepFrames(frames); }

    void Settle() {
        double quiet = 0;
        const bool settled = engine_.StepUntil(
            [&] {
                quiet = game_.session->CanIWait() ? quiet + engine_.GetTime().GetDeltaTime() : 0;
                return quiet + 1e-9 >= quietSeconds;
            },
            settleFrameCap);
        if (!settled) {
            throw ScreenshotError("the board did not come to rest within " + std::to_string(settleFrameCap) +
                                  " frames");
        }
    }

    // A press on the chip of the cell at its place on the screen and a drag towards the side,
    // through the same input path as a player's finger.
    void Swap(const SwapRequest& swap) {
        const Slot* slot = game_.field->GetSlot(swap.x, swap.y);
        Chip* chip = slot ? slot->GetChip() : nullptr;
        if (!chip) {
            throw ScreenshotError("swap " + std::to_string(swap.x) + "," + std::to_string(swap.y) + "," +
                                  ToString(swap.side) + ": there is no chip in that cell");
        }
        const Vector2 screen = engine_.GetEngine().GetInput().GetScreenSize();
        const Vector3 at = camera_->WorldToScreenPoint(chip->Object().GetPosition(), screen);
        const float reach = dragShareOfScreen * screen.y;
        const Vector2 from{at.x, at.y};
        const Vector2 to{from.x + static_cast<float>(Utils::SideOffsetX(swap.side)) * reach,
                         from.y + static_cast<float>(Utils::SideOffsetY(swap.side)) * reach};
        script_.Swipe(from, to, dragFrames);
        while (!script_.IsDone()) engine_.StepFrame();
    }

    Engine& GetEngine() { return engine_.GetEngine(); }
    View GetView() const { return {camera_->Object().GetPosition(), camera_->orthographicSize}; }
    const SessionAssistant& GetSession() const { return *game_.session; }

private:
    HeadlessEngine engine_;
    ScriptedInput script_;
    GameScene game_;
    Camera* camera_ = nullptr;
};

Pixels Draw(ScreenshotRun& run, const ScreenshotOptions& options, int levelNumber) {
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
    Engine& engine = run.GetEngine();
    const View view = run.GetView();
    UploadSprites(renderer, engine.GetSprites(), ScreenPixelsPerUnit(view.orthographicSize, size.height));
    renderer.BeginFrame();
    renderer.Draw(engine.GetDrawList(), view);
    DrawHud(renderer, run.GetSession(), levelNumber);
    return renderer.ReadPixels();
}

}  // namespace

std::optional<SwapRequest> ParseSwap(std::string_view text) {
    const size_t first = text.find(',');
    if (first == std::string_view::npos) return std::nullopt;
    const size_t second = text.find(',', first + 1);
    if (second == std::string_view::npos) return std::nullopt;
    const auto x = ParseInt(text.substr(0, first));
    const auto y = ParseInt(text.substr(first + 1, second - first - 1));
    if (!x || !y) return std::nullopt;
    const std::string_view name = text.substr(second + 1);
    for (Side side : Utils::straightSides) {
        if (name == ToString(side)) return SwapRequest{*x, *y, side};
    }
    return std::nullopt;
}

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
        ScreenshotRun run(options, level);
        run.StepFrames(options.frames);
        for (const SwapRequest& swap : options.swaps) {
            run.Settle();
            run.Swap(swap);
            run.Settle();
        }
        const Pixels pixels = Draw(run, options, level.level);
        WritePng(options.out, pixels);
        out << "chipfall screenshot: " << options.out.string() << " (" << pixels.width << " x "
            << pixels.height << ", frame " << run.GetEngine().GetTime().GetFrameCount() << ")\n";
    } catch (const ScreenshotError& error) {
        err << "chipfall screenshot: " << error.what() << '\n';
        return 1;
    }
    return 0;
}

}  // namespace chipfall
