#include "content/HeadlessGame.h"

#include <charconv>
#include <iostream>
#include <stdexcept>
#include <string>

#include "board/FieldAssistant.h"
#include "board/Slot.h"
#include "board/Utils.h"
#include "chips/Chip.h"
#include "content/LevelStart.h"
#include "platform/Camera.h"
#include "platform/DataDirectory.h"
#include "platform/SceneObject.h"
#include "screens/CPanel.h"
#include "screens/UIServer.h"
#include "session/SessionAssistant.h"

namespace chipfall {

namespace {
// Twice the distance the input reader waits for, over a few frames as a finger would.
constexpr float dragShareOfScreen = 0.1f;
constexpr int dragFrames = 6;

std::optional<int> ParseInt(std::string_view digits) {
    int value = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

// The store goes in before the scene is built: the sound bank reads the mute setting when it
// is created.
Engine& WithPlayerPreferences(Engine& engine, const HeadlessGameOptions& options) {
    if (options.dataDirectory) {
        std::ostream& warnings = options.warnings ? *options.warnings : std::cerr;
        engine.SetPreferences(OpenPreferences(*options.dataDirectory, warnings));
    }
    return engine;
}

GameSceneOptions HeadlessScene() {
    GameSceneOptions options;
    options.synthesiseSound = false;
    return options;
}
}  // namespace

std::optional<SwapRequest> ParseSwap(std::string_view text) {
    const size_t first = text.find(',');
    const size_t second = first == std::string_view::npos ? first : text.find(',', first + 1);
    if (second == std::string_view::npos) return std::nullopt;
    const std::optional<int> x = ParseInt(text.substr(0, first));
    const std::optional<int> y = ParseInt(text.substr(first + 1, second - first - 1));
    if (!x || !y) return std::nullopt;
    const std::string_view sideName = text.substr(second + 1);
    for (Side side : Utils::straightSides) {
        if (sideName == ToString(side)) return SwapRequest{*x, *y, side};
    }
    return std::nullopt;
}

HeadlessGame::HeadlessGame(LevelProfile level, const HeadlessGameOptions& options)
    : level_(std::move(level)),
      engine_(options.seed, options.step),
      input_(engine_.GetEngine(), options.screenWidth, options.screenHeight),
      game_(BuildGameScene(WithPlayerPreferences(engine_.GetEngine(), options), HeadlessScene())),
      stopRequested_(options.stopRequested) {
    engine_.GetEngine().SetBuildDrawList(options.drawList);
    if (!StartLevel(game_, level_)) throw std::logic_error("HeadlessGame: a panel clip refused the level start");
}

HeadlessGame::~HeadlessGame() {
    if (LevelProfile::main == &level_) LevelProfile::main = nullptr;
}

std::string_view HeadlessGame::Outcome() const {
    const std::string& page = game_.ui->currentPage;
    if (page == "YouWin" || page == "LastYouWin") return "won";
    if (page == "YouLose") return "lost";
    return "playing";
}

bool HeadlessGame::AsksThePlayer() const {
    return game_.ui->currentPage != "Field" || !game_.ui->GetRequestedPage().empty();
}

bool HeadlessGame::PlayToResult(int64_t& framesLeft, int extra) {
    SessionAssistant& session = *game_.session;
    int taken = 0;
    while (Outcome() == "playing") {
        if (framesLeft <= 0 || Stopping()) return false;
        // An answer tapped while the offer still slides in would come before the player saw it.
        if (session.wait && CPanel::uiAnimation == 0 && game_.ui->GetRequestedPage().empty()) {
            if (taken < extra) {
                if (level_.limitation == Limitation::Time) {
                    session.AddExtraTime();
                } else {
                    session.AddExtraMoves();
                }
                // With none left the offer stays open, and is declined.
                if (!session.wait) ++taken;
            }
            session.Continue();
        }
        engine_.StepFrame();
        --framesLeft;
    }
    return true;
}

Vector2 HeadlessGame::GetScreenSize() {
    return engine_.GetEngine().GetInput().GetScreenSize();
}

bool HeadlessGame::Stopping() {
    if (!stopped_ && stopRequested_ && stopRequested_()) stopped_ = true;
    return stopped_;
}

bool HeadlessGame::Settle(int64_t& framesLeft, double quietSeconds) {
    double quiet = 0;
    while (framesLeft > 0 && !Stopping()) {
        engine_.StepFrame();
        --framesLeft;
        quiet = game_.session->CanIWait() ? quiet + engine_.GetTime().GetDeltaTime() : 0;
        if (quiet + 1e-9 >= quietSeconds || AsksThePlayer()) return true;
    }
    return false;
}

void HeadlessGame::Swap(const SwapRequest& swap) {
    if (AsksThePlayer()) {
        const std::string& page = game_.ui->GetRequestedPage().empty() ? game_.ui->currentPage
                                                                        : game_.ui->GetRequestedPage();
        throw SwapError("swap " + std::to_string(swap.x) + "," + std::to_string(swap.y) + "," +
                        ToString(swap.side) + ": the level is not being played, the page \"" + page +
                        "\" is shown");
    }
    Slot* slot = game_.field->GetSlot(swap.x, swap.y);
    Chip* chip = slot ? slot->GetChip() : nullptr;
    if (!chip) {
        throw SwapError("swap " + std::to_string(swap.x) + "," + std::to_string(swap.y) + "," +
                        ToString(swap.side) + ": " +
                        (slot ? "the cell holds no chip" : "there is no such cell"));
    }
    const Vector2 screen = GetScreenSize();
    const Vector3 at = game_.camera->WorldToScreenPoint(chip->Object().GetPosition(), screen);
    const float reach = dragShareOfScreen * screen.y;
    const Vector2 from{at.x, at.y};
    const Vector2 to{from.x + static_cast<float>(Utils::SideOffsetX(swap.side)) * reach,
                     from.y + static_cast<float>(Utils::SideOffsetY(swap.side)) * reach};
    input_.Swipe(from, to, dragFrames);
    while (!input_.IsDone()) engine_.StepFrame();
}

}  // namespace chipfall
