// Scenario: one level played headless from start to a still board, as `chipfall run` and the
// tests drive it, with the report that tells what the board looks like afterwards.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "content/HeadlessGame.h"

namespace chipfall {

struct ScenarioOptions {
    std::filesystem::path level;
    uint64_t seed = 1;
    double step = 1.0 / 60.0;
    std::optional<std::filesystem::path> dataDirectory;
    int64_t maxFrames = 100000;
    // Swaps and boosters, in the order the player makes them.
    std::vector<PlayerAction> actions;
    // After the swaps, play on until the level is won or lost.
    bool untilEnd = false;
    // Extra moves or seconds taken from the inventory on out-of-limit offers before declining.
    int extra = 0;
    // Asked between frames; when it holds the run ends where it is (see HeadlessGameOptions).
    std::function<bool()> stopRequested;
    // Called once the level has started, before its first frame: what a tool watches the run with
    // (the developer overlay) goes in here.
    std::function<void(HeadlessGame&)> prepare;
    // The advertising settings; none plays without advertising (the report's "ads" stays empty).
    std::optional<AdSettings> advertising;
};

struct ScenarioResult {
    nlohmann::ordered_json report;
    // False when the board did not come to rest within the frame cap.
    bool settled = false;
    // With untilEnd: a result page was shown within the frame cap.
    bool ended = false;
    // The run ended early on a stop request; the report shows where it was.
    bool stopped = false;
};

// Builds the board of the level and steps frames until the board has been quiet for 1 s of game
// time; then carries out each swap through the scripted input — a press on the chip at its screen
// position and a drag towards the side — and each booster through its button and the taps its page
// asks for, and after each waits for 1 s of quiet again. Throws LevelFileError for a refused level
// file, SwapError for a swap and BoosterError for a booster that cannot be made. The report holds
// every item count. With
// untilEnd it then steps on, answering out-of-limit offers, until a result page is shown. The
// report holds the progress stored for the level's number.
ScenarioResult RunScenario(const ScenarioOptions& options);

// The level's number on the map, taken from a file name such as "007.json"; 0 when it has none.
int LevelNumberFromFileName(const std::filesystem::path& file);

}  // namespace chipfall
