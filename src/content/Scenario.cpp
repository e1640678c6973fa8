/*
 * Runs one level without a front end and turns the state it ends in into an ordered JSON report.
 * RunScenario loads the level, hands it to a HeadlessGame, lets the board settle, then makes each
 * action and settles again, optionally playing on to a result page. The report is read from the
 * live engine, session and board, so it must be built while the HeadlessGame still exists. A run
 * that never settled, or was stopped, still gets a report of the state it had reached.
 */
#include "content/Scenario.h"

#include <cctype>

#include "ads/AdNetworkManager.h"
#include "ads/AdsManager.h"
#include "backends/headless/HeadlessEngine.h"
#include "board/FieldAssistant.h"
#include "board/Slot.h"
#include "board/SlotForChip.h"
#include "chips/Chip.h"
#include "content/LevelFile.h"
#include "obstacles/Block.h"
#include "obstacles/Branch.h"
#include "obstacles/Jelly.h"
#include "obstacles/Weed.h"
#include "platform/Engine.h"
#include "platform/ItemInventory.h"
#include "platform/PreferenceStore.h"
#include "platform/SceneObject.h"
#include "session/SessionAssistant.h"

namespace chipfall {

namespace {
// The slot at x, y must exist, since it is used unchecked; BuildReport skips the gaps in the board
// before calling. Each cell has the same keys whatever it holds, so two reports can be compared
// key by key.
nlohmann::ordered_json CellReport(const FieldAssistant& board, int x, int y) {
    nlohmann::ordered_json cell = {{"x", x}, {"y", y}};
    Slot* slot = board.GetSlot(x, y);
    Chip* chip = slot->GetChip();
    if (chip) {
        cell["chip"] = chip->Object().GetName();
        cell["chipType"] = chip->chipType;
        cell["id"] = chip->id;
        cell["powerId"] = chip->powerId;
    } else {
        cell["chip"] = nullptr;
        cell["chipType"] = nullptr;
        cell["id"] = nullptr;
        cell["powerId"] = nullptr;
    }
    // Start from "no blocker" and overwrite. Just Block has its level reported: a Weed or Branch
    // keeps blockLevel 0, and a blocker of some other class leaves "block" null.
    cell["block"] = nullptr;
    cell["blockLevel"] = 0;
    if (BlockInterface* blocker = slot->GetBlock()) {
        if (auto* block = dynamic_cast<Block*>(blocker)) {
            cell["block"] = "Block";
            cell["blockLevel"] = block->level;
        } else if (dynamic_cast<Weed*>(blocker)) {
            cell["block"] = "Weed";
        } else if (dynamic_cast<Branch*>(blocker)) {
            cell["block"] = "Branch";
        }
    }
    Jelly* jelly = slot->GetJelly();
    cell["jelly"] = jelly ? jelly->level : 0;
    return cell;
}

// What the session asked of advertising and what was shown; with advertising off, nothing.
nlohmann::ordered_json AdsReport(const GameScene& game) {
    nlohmann::ordered_json ads = {{"on", game.ads != nullptr}};
    // Both the manager and the network are needed for the counts. Without either one the object
    // holds just "on", so readers must not expect the other keys.
    if (!game.ads || !game.adNetwork) return ads;
    const AdNetworkManager::Calls& calls = game.adNetwork->GetCalls();
    ads["showAds"] = game.ads->GetShowAdsCalls();
    ads["bannerShown"] = calls.bannerShows;
    ads["bannerHidden"] = calls.bannerHides;
    ads["interstitialsShown"] = calls.interstitialsShown;
    ads["interstitialsClosed"] = calls.interstitialsClosed;
    ads["requests"] = {{"banner", calls.bannerRequests}, {"interstitial", calls.interstitialRequests}};
    return ads;
}

nlohmann::ordered_json BuildReport(const ScenarioOptions& options, HeadlessGame& run) {
    const LevelProfile& level = run.GetLevel();
    Engine& engine = run.GetEngine().GetEngine();
    const FieldAssistant& board = *run.GetGame().field;
    const SessionAssistant& session = *run.GetGame().session;
    const PreferenceStore& store = engine.GetPreferences();
    // No leading zeros: a level taken from "007.json" looks up "Best_Score_7" and "Complete_7".
    const std::string number = std::to_string(level.level);
    nlohmann::ordered_json report;
    report["level"] = level.level;
    report["seed"] = options.seed;
    report["frames"] = engine.GetTime().GetFrameCount();
    report["outcome"] = run.Outcome();
    report["score"] = session.score;
    report["movesCount"] = session.movesCount;
    report["timeLeft"] = session.timeLeft;
    report["eventCount"] = session.eventCount;
    report["swapEvent"] = session.swapEvent;
    report["isPlaying"] = session.isPlaying;
    report["counters"] = {
        {"animate", session.animate}, {"matching", session.matching}, {"gravity", session.gravity}};
    report["colorMask"] = session.colorMask;
    // Made an object up front, because a default JSON value is null and would stay null if nothing
    // were added. The overlay and the cells below do the same.
    nlohmann::ordered_json items = nlohmann::ordered_json::object();
    for (std::string_view item : ItemInventory::startingItems)
        items[std::string(item)] = engine.GetInventory().GetBalance(item);
    report["items"] = std::move(items);
    // The 0 is the fallback, so a level with nothing stored reads the same as one with a stored 0.
    report["stored"] = {{"bestScore", store.GetInt("Best_Score_" + number, 0)},
                        {"complete", store.GetInt("Complete_" + number, 0)}};
    // The developer overlay's values as last published, by category and name, as their text.
    nlohmann::ordered_json overlay = nlohmann::ordered_json::object();
    for (const auto& [category, values] : engine.GetOverlay().GetValues()) {
        nlohmann::ordered_json group = nlohmann::ordered_json::object();
        for (const auto& [name, value] : values) group[name] = value;
        overlay[category] = std::move(group);
    }
    report["overlay"] = std::move(overlay);
    nlohmann::ordered_json cells = nlohmann::ordered_json::array();
    // Cells go column by column: (0,0), (0,1) and so on up the first column before x moves to 1.
    // Positions without a slot are left out, so an index in the array is not a position.
    for (int x = 0; x < FieldAssistant::width(); ++x) {
        for (int y = 0; y < FieldAssistant::height(); ++y) {
            if (board.GetSlot(x, y)) cells.push_back(CellReport(board, x, y));
        }
    }
    report["cells"] = std::move(cells);
    report["ads"] = AdsReport(run.GetGame());
    return report;
}
}  // namespace

int LevelNumberFromFileName(const std::filesystem::path& file) {
    const std::string stem = file.stem().string();
    // Six digits at most keeps std::stoi within int: "999999" is the largest name accepted, while
    // "1234567" gives 0 instead of throwing.
    if (stem.empty() || stem.size() > 6) return 0;
    for (char c : stem) {
        // The cast matters for names outside ASCII: std::isdigit is undefined for a negative char.
        // One non-digit rejects the whole name, so "level7" gives 0, not 7.
        if (!std::isdigit(static_cast<unsigned char>(c))) return 0;
    }
    return std::stoi(stem);
}

ScenarioResult RunScenario(const ScenarioOptions& options) {
    LevelProfile level = LoadLevelFile(options.level);
    // A number in the level file wins; the file name is consulted just when that number is 0.
    if (level.level == 0) level.level = LevelNumberFromFileName(options.level);
    HeadlessGameOptions gameOptions;
    gameOptions.seed = options.seed;
    gameOptions.step = options.step;
    gameOptions.dataDirectory = options.dataDirectory;
    gameOptions.stopRequested = options.stopRequested;
    gameOptions.advertising = options.advertising;
    // The level is moved from here, so later code has to read it through run.GetLevel(), as
    // BuildReport does.
    HeadlessGame run(std::move(level), gameOptions);
    if (options.prepare) options.prepare(run);

    // Set once from maxFrames and not refilled between actions; the same variable goes to each
    // Settle and to PlayToResult.
    int64_t framesLeft = options.maxFrames;
    bool settled = run.Settle(framesLeft);
    for (const PlayerAction& action : options.actions) {
        // An action is made on a settled board only. If the second of three actions does not
        // settle, the third is skipped and the report shows the board after the second.
        if (!settled) break;
        run.Act(action);
        settled = run.Settle(framesLeft);
    }
    // The order of the tests matters: PlayToResult steps the game, so it must not run on an
    // unsettled board or when untilEnd is off. In both cases ended is false.
    const bool ended = settled && options.untilEnd && run.PlayToResult(framesLeft, options.extra);
    return {BuildReport(options, run), settled, ended, run.WasStopped()};
}

}  // namespace chipfall
