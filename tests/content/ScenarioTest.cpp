/*
 * Runs whole levels through RunScenario and checks the JSON report that comes back: outcome,
 * counters, cells and stored results. Tests that play to the end also name a data directory; they
 * write its preference file before the run, and the run reads its items and records from there.
 * Items used up are saved to the same file, so each such run gets a temporary directory of its
 * own.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "content/LevelFile.h"
#include "content/Scenario.h"
#include "platform/PreferenceStore.h"
#include "support/TempDir.h"

namespace chipfall {
namespace {

const std::filesystem::path firstLevel = std::filesystem::path(CHIPFALL_LEVELS_DIR) / "001.json";

ScenarioOptions Options(std::filesystem::path level, uint64_t seed = 1) {
    ScenarioOptions options;
    options.level = std::move(level);
    options.seed = seed;
    return options;
}

TEST(Scenario, FirstLevelSettlesIntoEightyOneNamedChipsWithEveryCounterAtZero) {
    ScenarioResult result = RunScenario(Options(firstLevel));
    ASSERT_TRUE(result.settled);
    const auto& report = result.report;
    EXPECT_EQ(report["level"], 1);
    EXPECT_EQ(report["outcome"], "playing");
    EXPECT_EQ(report["movesCount"], 25);
    EXPECT_EQ(report["eventCount"], 1);
    EXPECT_EQ(report["counters"]["animate"], 0);
    EXPECT_EQ(report["counters"]["matching"], 0);
    EXPECT_EQ(report["counters"]["gravity"], 0);
    ASSERT_EQ(report["cells"].size(), 81u);
    for (const auto& cell : report["cells"]) {
        const std::string name = cell["chip"];
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix check.
        EXPECT_EQ(name.rfind("Chip_", 0), 0u) << name;
        EXPECT_EQ(cell["chipType"], "SimpleChip");
        EXPECT_EQ(cell["powerId"], 0);
    }
    EXPECT_EQ(report["cells"][0]["x"], 0);
    EXPECT_EQ(report["cells"][1]["y"], 1) << "cells run x, then y";
}

TEST(Scenario, TheSameSeedGivesTheSameBoardAndAnotherSeedAnotherOne) {
    auto first = RunScenario(Options(firstLevel, 5)).report;
    auto again = RunScenario(Options(firstLevel, 5)).report;
    auto other = RunScenario(Options(firstLevel, 6)).report;
    EXPECT_EQ(first, again);
    // Only the cells are compared, because a difference elsewhere in the report would not prove
    // that the board is another one.
    EXPECT_NE(first["cells"], other["cells"]);
}

TEST(Scenario, ARefusedLevelFileIsReportedNotPlayed) {
    EXPECT_THROW(
        RunScenario(Options(std::filesystem::path(CHIPFALL_FIXTURES_DIR) / "levels" / "bad_chip_code.json")),
        LevelFileError);
    EXPECT_THROW(RunScenario(Options("/no/such/level.json")), LevelFileError);
}

// A time level of two seconds that no swap is made on: it runs out, and the offer is answered.
struct OfferAnswer {
    // The most items the run may take; the expected number is the smaller of this and the stock,
    // so 5 allowed with 3 in stock gives 3.
    int extra;
    int timeItems;
    int taken;
};

TEST(Scenario, UntilEndTakesUpToTheExtraItemsThereAreBeforeItDeclinesTheOffer) {
    const std::filesystem::path level =
        std::filesystem::path(CHIPFALL_FIXTURES_DIR) / "levels" / "end_score_time.json";
    // Frame count of the run that takes nothing. The case with extra 0 has to stay first, since
    // the later cases are measured against it.
    int64_t declinedAtOnce = 0;
    for (const OfferAnswer& c :
         {OfferAnswer{0, 3, 0}, OfferAnswer{2, 3, 2}, OfferAnswer{5, 3, 3}, OfferAnswer{2, 0, 0}}) {
        SCOPED_TRACE(c.extra);
        testing::TempDir dir;
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before the scenario opens it.
        std::ofstream(dir.Path() / PreferenceStore::fileName) << "{\"item_time\": " << c.timeItems << "}";
        ScenarioOptions options = Options(level);
        options.dataDirectory = dir.Path();
        options.untilEnd = true;
        options.extra = c.extra;
        const ScenarioResult result = RunScenario(options);
        ASSERT_TRUE(result.ended);
        EXPECT_EQ(result.report["outcome"], "lost");
        EXPECT_EQ(result.report["stored"]["complete"], 0);
        std::ostringstream warnings;
        // The default of -1 keeps a missing entry apart from a count of 0.
        EXPECT_EQ(PreferenceStore::OpenFile(dir.Path(), warnings).GetInt("item_time", -1),
                  c.timeItems - c.taken)
            << "the items taken are saved";
        const int64_t frames = result.report["frames"];
        if (c.extra == 0) declinedAtOnce = frames;
        // Each item taken gave 15 s more of a level that nobody plays, and one more offer.
        EXPECT_GE(frames - declinedAtOnce, c.taken * 15 * 60);
        // At 60 frames a second two items must add 1800 to 2160 frames. With none taken both
        // bounds are 0, so the case with an empty stock has to last exactly as long as the first
        // one.
        EXPECT_LE(frames - declinedAtOnce, c.taken * 18 * 60);
    }
}

TEST(Scenario, UntilEndReportsTheStoredResultOfTheLevelsNumber) {
    testing::TempDir dir;
    // The keys end in 11, the level number the report gives below. The run must leave the higher
    // score alone and still turn the completion from 0 to 1.
    std::ofstream(dir.Path() / PreferenceStore::fileName) << R"({"Best_Score_11": 5000, "Complete_11": 0})";
    ScenarioOptions options =
        Options(std::filesystem::path(CHIPFALL_FIXTURES_DIR) / "levels" / "end_score_moves.json");
    options.dataDirectory = dir.Path();
    options.untilEnd = true;
    options.actions = {SwapRequest{2, 0, Side::Right}};
    const ScenarioResult result = RunScenario(options);
    ASSERT_TRUE(result.ended);
    EXPECT_EQ(result.report["outcome"], "won");
    EXPECT_EQ(result.report["level"], 11);
    EXPECT_EQ(result.report["stored"]["bestScore"], 5000) << "a lower score keeps the best";
    EXPECT_EQ(result.report["stored"]["complete"], 1);
    EXPECT_EQ(result.report["cells"].size(), 0u) << "the board was taken away for the result page";
}

TEST(Scenario, LevelNumberComesFromTheFileName) {
    // The directory is ignored and leading zeros do not count; a name without a number gives 0.
    EXPECT_EQ(LevelNumberFromFileName("levels/007.json"), 7);
    EXPECT_EQ(LevelNumberFromFileName("custom.json"), 0);
}

}  // namespace
}  // namespace chipfall
