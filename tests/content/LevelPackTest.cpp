/*
 * Checks how level files are listed, how a pack directory is found and how files are validated.
 * The listing and finding cases build small directory trees under a temporary root that is made
 * before each test and removed after it, so they depend on no real pack. The validation cases read
 * the fixture and shipped level directories instead, whose paths come in as macros, and compare
 * the written report as well as the counts.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "content/LevelFile.h"
#include "content/LevelPack.h"

namespace chipfall {
namespace {

namespace fs = std::filesystem;

class LevelPackTest : public testing::Test {
protected:
    void SetUp() override {
        // Process id plus test name keeps runs going on side by side out of each other's trees.
        root_ = fs::temp_directory_path() / ("chipfall-levelpack-" + std::to_string(::getpid()) + "-" +
                                             testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(root_);
    }
    void TearDown() override { fs::remove_all(root_); }

    fs::path Touch(const fs::path& relative) {
        const fs::path file = root_ / relative;
        fs::create_directories(file.parent_path());
        // The temporary stream closes at the end of this statement, so the file is complete on
        // disk before the path is returned.
        std::ofstream(file) << "{}";
        return file;
    }

    fs::path root_;
};

TEST_F(LevelPackTest, ListsJsonFilesInNameOrder) {
    // Made out of order, so the sorted result can't come from creation order.
    Touch("pack/010.json");
    Touch("pack/002.json");
    Touch("pack/001.json");
    Touch("pack/readme.txt");
    Touch("pack/old/003.json");
    fs::create_directories(root_ / "pack" / "dir.json");
    const std::vector<fs::path> expected = {root_ / "pack/001.json", root_ / "pack/002.json",
                                            root_ / "pack/010.json"};
    EXPECT_EQ(ListLevelFiles(root_ / "pack"), expected);
    // 003.json is listed when its own directory is asked for, so it was left out above because the
    // listing doesn't descend.
    EXPECT_TRUE(ListLevelFiles(root_ / "pack" / "old").size() == 1);
    EXPECT_THROW(ListLevelFiles(root_ / "missing"), LevelFileError);
}

// The pack beside the program wins over the installed one; a levels directory above the program (or
// above any working directory) is never taken.
TEST_F(LevelPackTest, FindsThePackBesideTheProgramThenTheInstalledOne) {
    const fs::path bin = root_ / "usr" / "bin";
    fs::create_directories(bin);
    fs::create_directories(root_ / "usr" / "levels");
    // usr/levels already exists here, one step above bin, and must not be picked up.
    EXPECT_EQ(FindLevelPack(bin), std::nullopt);
    fs::create_directories(root_ / "usr" / "share" / "chipfall" / "levels");
    EXPECT_EQ(FindLevelPack(bin), root_ / "usr" / "share" / "chipfall" / "levels");
    fs::create_directories(bin / "levels");
    EXPECT_EQ(FindLevelPack(bin), bin / "levels");
    // A file of that name is not a pack.
    Touch("opt/chipfall/levels");
    EXPECT_EQ(FindLevelPack(root_ / "opt" / "chipfall"), std::nullopt);
}

TEST(LevelPackValidate, OneLinePerFileAndACountOfFailures) {
    const fs::path good = fs::path(CHIPFALL_LEVELS_DIR) / "001.json";
    const fs::path bad = fs::path(CHIPFALL_FIXTURES_DIR) / "levels" / "bad_chip_code.json";
    const fs::path missing = fs::path(CHIPFALL_FIXTURES_DIR) / "levels" / "missing.json";

    std::ostringstream out;
    const ValidationSummary summary = ValidateLevelFiles({good, bad, missing}, out);
    // A file that can't be found counts as checked and failed, and the bad one before it doesn't
    // end the run: 3 checked, 2 failed.
    EXPECT_EQ(summary.checked, 3u);
    EXPECT_EQ(summary.failed, 2u);
    EXPECT_EQ(out.str(),
              "ok " + good.string() + "\n" + bad.string() +
                  ": field \"chip\", row 2, column 1: code 7 is not a chip code (valid: negative, 0-6, "
                  "9)\n" +
                  missing.string() + ": no such file\n");

    std::ostringstream quiet;
    const ValidationSummary onlyGood = ValidateLevelFiles({good}, quiet, false);
    EXPECT_EQ(onlyGood.failed, 0u);
    EXPECT_EQ(quiet.str(), "");
}

// The pack the game ships must load in full.
TEST(LevelPackValidate, ShippedPackIsValid) {
    const std::vector<fs::path> files = ListLevelFiles(CHIPFALL_LEVELS_DIR);
    // An empty list would give zero failures and pass below without checking a level.
    ASSERT_FALSE(files.empty());
    std::ostringstream out;
    EXPECT_EQ(ValidateLevelFiles(files, out, false).failed, 0u) << out.str();
}

}  // namespace
}  // namespace chipfall
