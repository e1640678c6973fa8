#include <gtest/gtest.h>

#include <filesystem>

#include "content/LevelFile.h"
#include "content/Scenario.h"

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
    EXPECT_NE(first["cells"], other["cells"]);
}

TEST(Scenario, ARefusedLevelFileIsReportedNotPlayed) {
    EXPECT_THROW(
        RunScenario(Options(std::filesystem::path(CHIPFALL_FIXTURES_DIR) / "levels" / "bad_chip_code.json")),
        LevelFileError);
    EXPECT_THROW(RunScenario(Options("/no/such/level.json")), LevelFileError);
}

TEST(Scenario, LevelNumberComesFromTheFileName) {
    EXPECT_EQ(LevelNumberFromFileName("levels/007.json"), 7);
    EXPECT_EQ(LevelNumberFromFileName("custom.json"), 0);
}

}  // namespace
}  // namespace chipfall
