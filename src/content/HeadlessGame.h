// HeadlessGame: one level of the game scene played headless with the fixed frame step, swapped
// through the scripted input exactly as a finger would. `chipfall run`, `chipfall screenshot` and
// the tests drive a level through it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

#include "backends/headless/HeadlessEngine.h"
#include "backends/headless/ScriptedInput.h"
#include "board/LevelProfile.h"
#include "board/Side.h"
#include "content/GameScene.h"

namespace chipfall {

class Chip;

// A swap as the player makes it: the chip of cell (x, y) dragged towards `side`.
struct SwapRequest {
    int x = 0;
    int y = 0;
    Side side = Side::Top;
};

// "X,Y,SIDE" with SIDE one of Top, Bottom, Right, Left; none when the text is not such a swap.
std::optional<SwapRequest> ParseSwap(std::string_view text);

// A booster as the player uses it: its button on the booster bar pressed, then for the cut and the
// finger a tap on the chip of cell (x, y), for the switch the swap of that chip towards `side`.
struct BoosterRequest {
    std::string item;
    std::optional<SwapRequest> at;
};

// "NAME", "NAME@X,Y" (cut, finger) or "NAME@X,Y,SIDE" (switch), NAME a booster's item id; none
// when the text is not such a use, with the reason in `why` when given.
std::optional<BoosterRequest> ParseBooster(std::string_view text, std::string* why = nullptr);

// One thing the player does, in the order given: a swap or a booster.
using PlayerAction = std::variant<SwapRequest, BoosterRequest>;

// A booster that cannot be used as asked: another page is up, or its tap or swap was refused.
class BoosterError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A swap that cannot be carried out: no cell or no chip there.
class SwapError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct HeadlessGameOptions {
    uint64_t seed = 1;
    double step = HeadlessEngine::defaultStep;
    int screenWidth = 1080;
    int screenHeight = 1920;
    // The player's files; without one the game keeps its preferences in memory.
    std::optional<std::filesystem::path> dataDirectory;
    // Where a data directory's troubles are told (std::cerr unless given); it must outlive the game.
    std::ostream* warnings = nullptr;
    // Asked between frames by the loops that run for many (a signal to stop); they end early when
    // it holds.
    std::function<bool()> stopRequested;
    // Builds the draw list every frame, for a caller that draws it; headless play has no use for it.
    bool drawList = false;
    // The advertising settings; none plays without advertising.
    std::optional<AdSettings> advertising;
};

class HeadlessGame {
public:
    // Builds the game scene and starts `level` in it as its start button does; the camera glides to
    // the board over the first frames.
    HeadlessGame(LevelProfile level, const HeadlessGameOptions& options);
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    // Steps until the board has been quiet (and not being shuffled) for `quietSeconds` of game
    // time, or until a page other
    // than the board's asks the player something (game time stands still behind an offer or a
    // result), at most `framesLeft` frames (which it counts down); tells whether the board came to
    // rest.
    bool Settle(int64_t& framesLeft, double quietSeconds = 1.0);
    // A press on the chip of the cell at its place on the screen and a drag of a tenth of the screen
    // height towards the side, fed frame by frame until the finger is up. Throws SwapError, also
    // when a page other than the board's is shown: the player could not reach the chip then.
    void Swap(const SwapRequest& swap);
    // Presses the booster's button on the bar as a finger would and, for a page booster, waits for
    // its page and then taps or swaps on the board as asked, until the page has closed again. With
    // none of the item left the button does nothing, and neither does the rest. Throws
    // BoosterError when the board is not in play or the booster does not take the tap or swap.
    // Without `untilDone` it returns right after the tap or swap, while the booster still works.
    void UseBooster(const BoosterRequest& booster, bool untilDone = true);
    // A swap or a booster.
    void Act(const PlayerAction& action, bool untilDone = true);
    // Steps with the session's own routines until a result page is shown, at most `framesLeft`
    // frames. An out-of-limit offer is answered once it stands still: with an extra item (moves or
    // seconds, as the limit is) while fewer than `extra` were taken and the inventory holds one,
    // else with Continue. Tells whether a result page was shown.
    bool PlayToResult(int64_t& framesLeft, int extra = 0);
    // "won" or "lost" once the result page shows, "playing" before.
    std::string_view Outcome() const;
    // The board's page is not the one shown, or another waits to be shown.
    bool AsksThePlayer() const;
    // A loop ended early because a stop was requested.
    bool WasStopped() const { return stopped_; }

    HeadlessEngine& GetEngine() { return engine_; }
    GameScene& GetGame() { return game_; }
    const LevelProfile& GetLevel() const { return level_; }
    Vector2 GetScreenSize();

private:
    bool Stopping();
    // A press and a drag from the chip of the cell towards the side, fed until the finger is up.
    void Drag(const SwapRequest& swap);
    void Tap(Vector2 screen);
    Vector2 ScreenOfChip(const Chip& chip);
    // Steps until `done` holds, at most `seconds` of frames; tells whether it held.
    bool StepUntil(const std::function<bool()>& done, double seconds);

    LevelProfile level_;
    HeadlessEngine engine_;
    ScriptedInput input_;
    GameScene game_;
    std::function<bool()> stopRequested_;
    bool stopped_ = false;
};

}  // namespace chipfall
