// Every booster used in a headless run as a player would — its button on the bar, then the tap or
// swap its page asks for — with the board and the counts of the report checked, and the counts
// still lower in the player's files afterwards.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>

#include "content/HeadlessGame.h"
#include "content/Scenario.h"
#include "platform/ItemInventory.h"
#include "platform/PreferenceStore.h"
#include "support/TempDir.h"

namespace chipfall::testing {
namespace {

using Json = nlohmann::ordered_json;

// 5 × 5 without generators, so what a booster takes away stays away; a stone at (2, 0).
//   Pur Yel Pur Ora Red
//   Yel Pur Ora Yel Pur
//   Ora Ora Yel Ora Red
//   Pur Yel Pur Red Yel
//   Red Pur  S  Pur Ora
const std::filesystem::path level = CHIPFALL_FIXTURES_DIR "/levels/boosters_small.json";

const Json& CellOf(const Json& report, int x, int y) {
    for (const Json& cell : report["cells"]) {
        if (cell["x"] == x && cell["y"] == y) return cell;
    }
    throw std::out_of_range("no cell " + std::to_string(x) + "," + std::to_string(y));
}

int Bombs(const Json& report, const std::string& type) {
    int n = 0;
    for (const Json& cell : report["cells"]) n += cell["chipType"] == type;
    return n;
}

BoosterRequest Booster(const std::string& text) {
    std::string why;
    const auto booster = ParseBooster(text, &why);
    if (!booster) throw std::invalid_argument(text + ": " + why);
    return *booster;
}

TEST(BoosterRun, EveryBoosterWorksThroughItsButtonAndItsCountStaysTaken) {
    TempDir data;
    struct Case {
        const char* booster;
        std::function<void(const Json&)> check;
    };
    const Case cases[] = {
        {"cut@0,4",
         [](const Json& r) {
             EXPECT_TRUE(CellOf(r, 0, 4)["chip"].is_null());
             EXPECT_EQ(r["score"], 0);
         }},
        {"finger@1,1",
         [](const Json& r) {
             EXPECT_EQ(CellOf(r, 1, 1)["chip"], "Bomb_Yellow");
         }},
        {"switch@0,0,Right",
         [](const Json& r) {
             EXPECT_EQ(CellOf(r, 0, 0)["chip"], "Chip_Purple");
             EXPECT_EQ(CellOf(r, 1, 0)["chip"], "Chip_Red");
             EXPECT_EQ(r["movesCount"], 20) << "the free swap costs no move";
         }},
        {"freebombs",
         [](const Json& r) {
             EXPECT_EQ(Bombs(r, "SimpleBomb"), 3);
             EXPECT_EQ(Bombs(r, "CrossBomb"), 2);
             EXPECT_EQ(Bombs(r, "ColorBomb"), 1);
         }},
        {"shake",
         [](const Json& r) {
             EXPECT_GT(r["eventCount"], 1);
             EXPECT_EQ(r["isPlaying"], true);
             int stones = 0;
             for (const Json& cell : r["cells"]) stones += cell["chip"] == "Stone";
             EXPECT_EQ(stones, 1) << "chips are moved, none made or lost";
         }},
    };
    for (const Case& c : cases) {
        ScenarioOptions options;
        options.level = level;
        options.dataDirectory = data.Path();
        options.actions = {Booster(c.booster)};
        const ScenarioResult result = RunScenario(options);
        ASSERT_TRUE(result.settled) << c.booster;
        const std::string item = Booster(c.booster).item;
        EXPECT_EQ(result.report["items"][item], ItemInventory::defaultStartingCount - 1) << c.booster;
        EXPECT_EQ(result.report["counters"]["animate"], 0) << c.booster;
        SCOPED_TRACE(c.booster);
        c.check(result.report);
    }
    std::ostringstream warnings;
    PreferenceStore store = PreferenceStore::OpenFile(data.Path(), warnings);
    ItemInventory items(store);
    for (std::string_view item : {"cut", "finger", "switch", "freebombs", "shake"})
        EXPECT_EQ(items.GetBalance(item), ItemInventory::defaultStartingCount - 1) << item;
    EXPECT_EQ(items.GetBalance("move"), ItemInventory::defaultStartingCount);
}

// Random exchanges seldom leave a full board without a ready line; a board that still has moves
// when the passes run out is played on, not lost (seed 28 ran out of passes on level 1).
TEST(BoosterRun, TheShakeNeverLosesALevelWhoseBoardHasMoves) {
    for (uint64_t seed = 26; seed <= 30; ++seed) {
        ScenarioOptions options;
        options.level = CHIPFALL_LEVELS_DIR "/001.json";
        options.seed = seed;
        options.actions = {Booster("shake")};
        const ScenarioResult result = RunScenario(options);
        ASSERT_TRUE(result.settled) << seed;
        EXPECT_EQ(result.report["outcome"], "playing") << seed;
        EXPECT_EQ(result.report["isPlaying"], true) << seed;
        EXPECT_EQ(result.report["items"]["shake"], ItemInventory::defaultStartingCount - 1) << seed;
    }
}

TEST(BoosterRun, SwapsAndBoostersRunInTheOrderGivenAndARefusedTapFailsTheRun) {
    ScenarioOptions options;
    options.level = level;
    // The free swap first, then a plain swap of the same pair that makes no match: it goes back.
    options.actions = {Booster("switch@0,0,Right"), SwapRequest{0, 0, Side::Right}};
    const ScenarioResult result = RunScenario(options);
    EXPECT_EQ(CellOf(result.report, 0, 0)["chip"], "Chip_Purple");
    EXPECT_EQ(result.report["items"]["switch"], ItemInventory::defaultStartingCount - 1);

    options.actions = {Booster("finger@2,0")};
    EXPECT_THROW(RunScenario(options), BoosterError) << "the finger does not take a stone";
}

TEST(BoosterRun, TheBoosterTextNamesABoosterAndWhatItNeeds) {
    struct Case {
        const char* text;
        bool ok;
    };
    const Case cases[] = {
        {"cut@1,2", true},       {"finger@0,0", true}, {"switch@3,4,Left", true}, {"freebombs", true},
        {"shake", true},         {"cut", false},       {"cut@1", false},          {"switch@1,2", false},
        {"shake@1,2", false},    {"hammer", false},    {"switch@1,2,Up", false},  {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseBooster(c.text).has_value(), c.ok) << c.text;
}

}  // namespace
}  // namespace chipfall::testing
