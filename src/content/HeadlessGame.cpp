/*
 * Plays one level without a window by feeding scripted presses and drags to the engine and
 * stepping it frame by frame. Text is parsed into swap and booster requests, which are carried out
 * as touches at screen positions worked out from the chips' places through the camera. The
 * finger's input is only queued at first, so each gesture steps the engine until the queue is
 * empty. Whether a gesture may start, and how the level ended, is read from the page the UI shows
 * or has been asked to show. The long loops share a caller's frame budget and a stop flag that
 * stays set.
 */
#include "content/HeadlessGame.h"

#include <charconv>
#include <cmath>
#include <iostream>
#include <stdexcept>
#include <string>

#include "board/FieldAssistant.h"
#include "board/Slot.h"
#include "board/Utils.h"
#include "boosters/BoosterSupport.h"
#include "content/BoosterPages.h"
#include "chips/Chip.h"
#include "content/LevelStart.h"
#include "platform/Camera.h"
#include "platform/DataDirectory.h"
#include "platform/ItemInventory.h"
#include "platform/RectTransform.h"
#include "platform/SceneObject.h"
#include "screens/CPanel.h"
#include "screens/UIServer.h"
#include "session/SessionAssistant.h"

namespace chipfall {

namespace {
// Twice the distance the input reader waits for, over a few frames as a finger would.
constexpr float dragShareOfScreen = 0.1f;
constexpr int dragFrames = 6;
// What a booster's page and its work may take at most, and the wait for the board to be idle
// before a booster acts (a little longer than its own).
constexpr double pageSeconds = 3;
constexpr double closeSeconds = 5;
constexpr double boosterIdleSeconds = 0.2;
constexpr const char* boosterBarPanel = "FieldBoosters";

// The whole text must be the number: "12" gives 12, while "", "12a", " 12", "+12" and a value too
// large for int give none. A minus sign is accepted, so a negative cell gets through here and is
// left to the slot lookup.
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
    // Handing the engine back lets this call stand as an argument of BuildGameScene, which forces
    // it to finish before the scene is built.
    return engine;
}

GameSceneOptions HeadlessScene(const HeadlessGameOptions& game) {
    GameSceneOptions options;
    options.synthesiseSound = false;
    options.advertising = game.advertising;
    return options;
}
}  // namespace

std::optional<BoosterRequest> ParseBooster(std::string_view text, std::string* why) {
    // Writes the reason only on a refusal; after a successful parse `why` keeps whatever it held
    // before.
    const auto refuse = [why](std::string reason) -> std::optional<BoosterRequest> {
        if (why) *why = std::move(reason);
        return std::nullopt;
    };
    const size_t atSign = text.find('@');
    // Without an '@' the position is npos, and substr then takes the whole text as the name.
    const std::string_view name = text.substr(0, atSign);
    const BoosterSetup* setup = FindBoosterSetup(name);
    if (!setup) return refuse("no booster \"" + std::string(name) + "\": cut, finger, switch, freebombs or shake");
    BoosterRequest request{std::string(name), std::nullopt};
    const bool swap = name == booster_items::switchSwap;
    if (!setup->page) {
        if (atSign != std::string_view::npos) return refuse(request.item + " takes no cell: it acts at once");
        return request;
    }
    if (atSign == std::string_view::npos)
        return refuse(request.item + " needs " + (swap ? "@X,Y,SIDE, the swap to make" : "@X,Y, the chip to tap"));
    const std::string_view where = text.substr(atSign + 1);
    if (swap) {
        request.at = ParseSwap(where);
        if (!request.at) return refuse("switch needs @X,Y,SIDE with SIDE Top, Bottom, Right or Left");
        return request;
    }
    // Only the first comma splits, so in "cut@3,4,Top" the second part is "4,Top", which ParseInt
    // refuses. "cut@3,4" gives x 3 and y 4.
    const size_t comma = where.find(',');
    const std::optional<int> x = comma == std::string_view::npos ? std::nullopt : ParseInt(where.substr(0, comma));
    const std::optional<int> y = comma == std::string_view::npos ? std::nullopt : ParseInt(where.substr(comma + 1));
    if (!x || !y) return refuse(request.item + " needs @X,Y, the chip to tap");
    // The side is a mere filler: for a tapped chip UseBooster reads only x and y.
    request.at = SwapRequest{*x, *y, Side::Top};
    return request;
}

std::optional<SwapRequest> ParseSwap(std::string_view text) {
    const size_t first = text.find(',');
    // A missing first comma is passed on as npos, so the one check below covers both commas. For
    // "2,5,Right" they are at 1 and 3, which leaves "2", "5" and "Right".
    const size_t second = first == std::string_view::npos ? first : text.find(',', first + 1);
    if (second == std::string_view::npos) return std::nullopt;
    const std::optional<int> x = ParseInt(text.substr(0, first));
    const std::optional<int> y = ParseInt(text.substr(first + 1, second - first - 1));
    if (!x || !y) return std::nullopt;
    const std::string_view sideName = text.substr(second + 1);
    for (Side side : Utils::straightSides) {
        // The name must match exactly, case included; "right" or a trailing space gives none.
        if (sideName == ToString(side)) return SwapRequest{*x, *y, side};
    }
    return std::nullopt;
}

// The members are built in the order they are declared in the class, and that order matters: the
// input and the scene both take the engine, so engine_ has to come before them.
HeadlessGame::HeadlessGame(LevelProfile level, const HeadlessGameOptions& options)
    : level_(std::move(level)),
      engine_(options.seed, options.step),
      input_(engine_.GetEngine(), options.screenWidth, options.screenHeight),
      game_(BuildGameScene(WithPlayerPreferences(engine_.GetEngine(), options), HeadlessScene(options))),
      stopRequested_(options.stopRequested) {
    engine_.GetEngine().SetBuildDrawList(options.drawList);
    if (!StartLevel(game_, level_)) throw std::logic_error("HeadlessGame: a panel clip refused the level start");
}

HeadlessGame::~HeadlessGame() {
    // The static pointer must not outlive the level this object owns. The comparison leaves it
    // alone when it already points at another level.
    if (LevelProfile::main == &level_) LevelProfile::main = nullptr;
}

// An out-of-limit offer or a booster page also counts as "playing"; only the three result pages
// end the level.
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
        // The outcome is tested before the budget, so a result that shows on the very last frame
        // still returns true.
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
    // Once the callback has said yes it is not asked again, so a request that holds only for a
    // moment still ends later loops too.
    if (!stopped_ && stopRequested_ && stopRequested_()) stopped_ = true;
    return stopped_;
}

// At least one frame is stepped before anything is judged, so input given just before has a chance
// to make the board busy. One busy frame sets the quiet time back to zero.
bool HeadlessGame::Settle(int64_t& framesLeft, double quietSeconds) {
    double quiet = 0;
    while (framesLeft > 0 && !Stopping()) {
        engine_.StepFrame();
        --framesLeft;
        // A shuffle holds none of the busy counts, but the board is not still while it runs.
        const bool still = game_.session->CanIWait() && !game_.session->IsShuffling();
        quiet = still ? quiet + engine_.GetTime().GetDeltaTime() : 0;
        // The small tolerance absorbs rounding in the summed frame times: fifty frames of 0.02 may
        // add up to slightly less than 1 and would otherwise cost another frame.
        if (quiet + 1e-9 >= quietSeconds || AsksThePlayer()) return true;
    }
    return false;
}

void HeadlessGame::Swap(const SwapRequest& swap) {
    if (AsksThePlayer()) {
        // A page waiting to be shown is named in preference to the current one, which may still be
        // the board's own.
        const std::string& page = game_.ui->GetRequestedPage().empty() ? game_.ui->currentPage
                                                                        : game_.ui->GetRequestedPage();
        throw SwapError("swap " + std::to_string(swap.x) + "," + std::to_string(swap.y) + "," +
                        ToString(swap.side) + ": the level is not being played, the page \"" + page +
                        "\" is shown");
    }
    Drag(swap);
}

// Makes no check of the page, unlike Swap, because the switch booster drags while its own page is
// up and Swap would throw then.
void HeadlessGame::Drag(const SwapRequest& swap) {
    Slot* slot = game_.field->GetSlot(swap.x, swap.y);
    Chip* chip = slot ? slot->GetChip() : nullptr;
    if (!chip) {
        throw SwapError("swap " + std::to_string(swap.x) + "," + std::to_string(swap.y) + "," +
                        ToString(swap.side) + ": " +
                        (slot ? "the cell holds no chip" : "there is no such cell"));
    }
    const Vector2 from = ScreenOfChip(*chip);
    // The height sets the reach for sideways drags as well: on a screen 1920 high the finger
    // travels 192 in whichever direction.
    const float reach = dragShareOfScreen * GetScreenSize().y;
    const Vector2 to{from.x + static_cast<float>(Utils::SideOffsetX(swap.side)) * reach,
                     from.y + static_cast<float>(Utils::SideOffsetY(swap.side)) * reach};
    input_.Swipe(from, to, dragFrames);
    while (!input_.IsDone()) engine_.StepFrame();
}

Vector2 HeadlessGame::ScreenOfChip(const Chip& chip) {
    const Vector3 at = game_.camera->WorldToScreenPoint(chip.Object().GetPosition(), GetScreenSize());
    return {at.x, at.y};
}

void HeadlessGame::Tap(Vector2 screen) {
    input_.Press(screen).Release();
    while (!input_.IsDone()) engine_.StepFrame();
}

// The condition is tested before the first frame and again after the last, so one that already
// holds costs no frame. The limit rounds up: 0.5 seconds at a step of 0.2 allows 3 frames. These
// frames are not taken from a caller's `framesLeft`.
bool HeadlessGame::StepUntil(const std::function<bool()>& done, double seconds) {
    const auto frames = static_cast<int64_t>(std::ceil(seconds / engine_.GetStep()));
    for (int64_t i = 0; i < frames; ++i) {
        if (done()) return true;
        engine_.StepFrame();
    }
    return done();
}

void HeadlessGame::Act(const PlayerAction& action, bool untilDone) {
    // `untilDone` matters to boosters only; a swap returns once the finger is up, with its matches
    // perhaps still running, and Settle waits for those.
    if (const auto* swap = std::get_if<SwapRequest>(&action)) {
        Swap(*swap);
    } else {
        UseBooster(std::get<BoosterRequest>(action), untilDone);
    }
}

void HeadlessGame::UseBooster(const BoosterRequest& booster, bool untilDone) {
    const BoosterSetup* setup = FindBoosterSetup(booster.item);
    if (!setup) throw BoosterError("booster " + booster.item + ": there is no such booster");
    const std::string what = "booster " + booster.item;
    if (AsksThePlayer()) {
        const std::string& page = game_.ui->GetRequestedPage().empty() ? game_.ui->currentPage
                                                                        : game_.ui->GetRequestedPage();
        throw BoosterError(what + ": the level is not being played, the page \"" + page + "\" is shown");
    }
    CPanel* bar = game_.ui->GetPanel(boosterBarPanel);
    // A missing bar, button or rectangle each ends as a null `rect`, so the single check below
    // covers them all.
    SceneObject* button = bar ? bar->Object().FindByPath(std::string("Body/Bar/Boosters/") + setup->buttonName) : nullptr;
    RectTransform* rect = button ? button->GetBehaviour<RectTransform>() : nullptr;
    if (!rect || !button->IsActiveInHierarchy()) throw BoosterError(what + ": its button is not on the screen");
    ItemInventory& items = engine_.GetEngine().GetInventory();
    const int before = items.GetBalance(booster.item);
    Tap(rect->GetScreenRect().Center());
    // With none left the button does nothing, and there is no page to answer.
    if (!setup->page || before == 0) return;

    const std::string page = setup->page;
    // The page being current is not enough: its panels must also have stopped moving before the
    // board is touched.
    const bool shown = StepUntil(
        [&] { return game_.ui->currentPage == page && CPanel::uiAnimation == 0; }, pageSeconds);
    if (!shown) throw BoosterError(what + ": its page \"" + page + "\" did not come up");
    // The booster acts once the board has been idle a moment.
    engine_.StepFrames(static_cast<int64_t>(std::ceil(boosterIdleSeconds / engine_.GetStep())));
    // A booster with a page must come with a cell, as `at` is read unchecked here. ParseBooster
    // ensures it; a request put together by hand has to do so itself.
    const SwapRequest at = *booster.at;
    const std::string cell = std::to_string(at.x) + "," + std::to_string(at.y);
    if (booster.item == booster_items::switchSwap) {
        Drag(at);
    } else {
        Slot* slot = game_.field->GetSlot(at.x, at.y);
        Chip* chip = slot ? slot->GetChip() : nullptr;
        if (!chip) throw BoosterError(what + "@" + cell + ": " + (slot ? "the cell holds no chip" : "there is no such cell"));
        Tap(ScreenOfChip(*chip));
        // The item has to be spent within the frames the tap itself takes, as nothing more is
        // stepped before this comparison.
        if (items.GetBalance(booster.item) == before)
            throw BoosterError(what + "@" + cell + ": the booster does not take the chip \"" +
                               chip->Object().GetName() + "\"");
    }
    if (!untilDone) return;
    // A request for the board's page is enough, without waiting for it to slide in. The switch has
    // no balance check above, so this wait is where a swap that was not taken shows up.
    const bool closed = StepUntil(
        [&] { return game_.ui->currentPage == "Field" || game_.ui->GetRequestedPage() == "Field"; }, closeSeconds);
    if (!closed) throw BoosterError(what + "@" + cell + ": the booster did not take the " +
                                    (booster.item == booster_items::switchSwap ? "swap" : "tap"));
}

}  // namespace chipfall
