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
#include <string_view>

#include "backends/headless/HeadlessEngine.h"
#include "backends/headless/ScriptedInput.h"
#include "board/LevelProfile.h"
#include "board/Side.h"
#include "content/GameScene.h"

namespace chipfall {

// A swap as the player makes it: the chip of cell (x, y) dragged towards `side`.
struct SwapRequest {
    int x = 0;
    int y = 0;
    Side side = Side::Top;
};

// "X,Y,SIDE" with SIDE one of Top, Bottom, Right, Left; none when the text is not such a swap.
std::optional<SwapRequest> ParseSwap(std::string_view text);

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
};

class HeadlessGame {
public:
    // Builds the game scene and starts `level` in it as its start button does; the camera glides to
    // the board over the first frames.
    HeadlessGame(LevelProfile level, const HeadlessGameOptions& options);
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    // Steps until the board has been quiet for `quietSeconds` of game time, or until a page other
    // than the board's asks the player something (game time stands still behind an offer or a
    // result), at most `framesLeft` frames (which it counts down); tells whether the board came to
    // rest.
    bool Settle(int64_t& framesLeft, double quietSeconds = 1.0);
    // A press on the chip of the cell at its place on the screen and a drag of a tenth of the screen
    // height towards the side, fed frame by frame until the finger is up. Throws SwapError, also
    // when a page other than the board's is shown: the player could not reach the chip then.
    void Swap(const SwapRequest& swap);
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

    LevelProfile level_;
    HeadlessEngine engine_;
    ScriptedInput input_;
    GameScene game_;
    std::function<bool()> stopRequested_;
    bool stopped_ = false;
};

}  // namespace chipfall
