/*
 * Checks how LoadAdSettings turns the ads.json of a data directory into AdSettings. A good file is
 * read and left alone; a missing one is written with the defaults; a damaged one is renamed,
 * replaced by the defaults and reported in the warnings stream. Settings come back in each of
 * these cases, so a test tells them apart by the warnings and by what is left in its own TempDir.
 * ParseAdSettings serves to read the written file back, and ApplyAdSettings carries the result to
 * an AdNetworkManager.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <variant>

#include "ads/AdNetworkManager.h"
#include "ads/AdSettings.h"
#include "support/EndedProcess.h"
#include "support/TempDir.h"

namespace chipfall {
namespace {

using testing::EndedProcess;
using testing::TempDir;

// A file that cannot be opened reads as an empty string, which then fails the caller's comparison
// or parse.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> KeptAside(const TempDir& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("ads.json.broken-")) names.push_back(name);
    }
    return names;
}

TEST(AdSettings, TheFirstStartWritesTheDefaultsWithTheHouseTestUnitsAndNoPublisherId) {
    TempDir dir;
    std::ostringstream warnings;
    const AdSettings settings = LoadAdSettings(dir.Path(), warnings);
    EXPECT_EQ(settings, AdSettings{});
    EXPECT_EQ(warnings.str(), "");
    const std::string written = ReadFile(dir.Path() / AdSettings::fileName);
    const auto parsed = ParseAdSettings(written);
    // std::get throws on the other alternative, so a text the parser rejects has to stop the test
    // here.
    ASSERT_TRUE(std::holds_alternative<AdSettings>(parsed)) << written;
    EXPECT_EQ(std::get<AdSettings>(parsed), AdSettings{});
    EXPECT_TRUE(settings.IsTest);
    EXPECT_FALSE(settings.adsOff);
    EXPECT_EQ(settings.TestBanner, HouseAdNetwork::bannerUnit);
    EXPECT_EQ(settings.TestInsterstitial, HouseAdNetwork::interstitialUnit);
    for (const std::string* id : {&settings.Android_AppId, &settings.Android_Banner, &settings.Android_Interstitial,
                                  &settings.iOS_AppId, &settings.iOS_Banner, &settings.iOS_Interstitial})
        EXPECT_EQ(*id, "");
    // Read again, the file is taken as it is.
    EXPECT_EQ(LoadAdSettings(dir.Path(), warnings), AdSettings{});
    EXPECT_TRUE(KeptAside(dir).empty());
}

TEST(AdSettings, AFileGivesItsValuesAndKeysLeftOutKeepTheirDefaults) {
    TempDir dir;
    // The temporary stream closes at the end of this statement, so the whole text is written out
    // before LoadAdSettings reads it.
    std::ofstream(dir.Path() / AdSettings::fileName)
        << R"({"adsOff": true, "bannerPosition": "Top", "Android_Banner": "b-1", "houseLoadDelay": 2.5})";
    std::ostringstream warnings;
    const AdSettings settings = LoadAdSettings(dir.Path(), warnings);
    EXPECT_EQ(warnings.str(), "");
    EXPECT_TRUE(settings.adsOff);
    EXPECT_EQ(settings.bannerPosition, AdPosition::Top);
    EXPECT_EQ(settings.Android_Banner, "b-1");
    EXPECT_FLOAT_EQ(settings.houseLoadDelay, 2.5f);
    EXPECT_TRUE(settings.IsTest);

    AdNetworkManager network;
    ApplyAdSettings(settings, network);
    EXPECT_EQ(network.bannerPosition, AdPosition::Top);
    EXPECT_EQ(network.Android_Banner, "b-1");
    EXPECT_EQ(network.TestBanner, HouseAdNetwork::bannerUnit);
    EXPECT_TRUE(network.IsTest);
}

struct Broken {
    const char* text;
    const char* reason;
};

// A single bad value makes the whole file count as damaged. So does an unknown key: a misspelt
// "adsOf" would otherwise leave adverts on without a word, as adsOff defaults to false.
TEST(AdSettings, ADamagedFileIsKeptAsideWithAWarningAndTheDefaultsServe) {
    const Broken cases[] = {
        {"{\"IsTest\": tru", "it is not valid JSON"},
        {"[1, 2]", "it is not a JSON object"},
        {R"({"IsTest": "yes"})", "\"IsTest\" is not true or false"},
        {R"({"TestBanner": 7})", "\"TestBanner\" is not a string"},
        {R"({"bannerPosition": "Left"})", "\"bannerPosition\" is not \"Top\" or \"Bottom\""},
        {R"({"houseLoadDelay": -1})", "\"houseLoadDelay\" is not a number of seconds from 0 to 600"},
        {R"({"adsOf": true})", "it has an unknown key \"adsOf\""},
    };
    for (const Broken& c : cases) {
        SCOPED_TRACE(c.text);
        TempDir dir;
        std::ofstream(dir.Path() / AdSettings::fileName) << c.text;
        std::ostringstream warnings;
        EXPECT_EQ(LoadAdSettings(dir.Path(), warnings), AdSettings{});
        EXPECT_NE(warnings.str().find(c.reason), std::string::npos) << warnings.str();
        // rfind from position 0 finds the text at the very start or not at all, so 0 means that
        // the warnings begin with it.
        EXPECT_EQ(warnings.str().rfind("warning: ", 0), 0u);
        const auto aside = KeptAside(dir);
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(ReadFile(dir.Path() / aside[0]), c.text) << "kept as it was";
        EXPECT_NE(warnings.str().find(aside[0]), std::string::npos) << "the warning names where it went";
        EXPECT_EQ(std::get<AdSettings>(ParseAdSettings(ReadFile(dir.Path() / AdSettings::fileName))), AdSettings{})
            << "the defaults are written anew";
    }
}

TEST(AdSettings, ReadingRemovesTheTemporaryFilesOfKilledWritesOnly) {
    TempDir dir;
    // A temporary file carries the id of the process that writes it. It may go when that process
    // has ended and the name is exactly the prefix, the id and an optional number; the live id,
    // the .bak ending and the other store's prefix each break one of these conditions.
    const std::string ended = std::to_string(EndedProcess());
    const std::string self = std::to_string(::getpid());
    const std::vector<std::string> stale = {"ads.json.tmp-" + ended, "ads.json.tmp-" + ended + "-2"};
    const std::vector<std::string> kept = {
        "ads.json",
        "ads.json.tmp-" + self,  // a live process: its write may be under way
        "ads.json.tmp-" + ended + ".bak",
        "prefs.json.tmp-" + ended,  // the store's own, cleared when the store opens
    };
    // The stale files hold cut-off JSON and the kept ones adsOff true, so the result below shows
    // that the real file was read and no leftover.
    for (const std::string& name : stale) std::ofstream(dir.Path() / name) << "{\"adsOff\": ";
    for (const std::string& name : kept) std::ofstream(dir.Path() / name) << "{\"adsOff\": true}";

    std::ostringstream warnings;
    EXPECT_TRUE(LoadAdSettings(dir.Path(), warnings).adsOff);
    EXPECT_EQ(warnings.str(), "");
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
        names.push_back(entry.path().filename().string());
    for (const std::string& name : stale) EXPECT_EQ(std::count(names.begin(), names.end(), name), 0) << name;
    for (const std::string& name : kept) EXPECT_EQ(std::count(names.begin(), names.end(), name), 1) << name;
}

TEST(AdSettings, AnUnusableDataDirectoryCostsTheFileNotTheGame) {
    TempDir dir;
    // A plain file in the directory's place fails for the superuser too, which taking away write
    // permission would not ensure.
    const std::filesystem::path file = dir.Path() / "not-a-directory";
    std::ofstream(file) << "x";
    std::ostringstream warnings;
    EXPECT_EQ(LoadAdSettings(std::optional<std::filesystem::path>(file), warnings), AdSettings{});
    EXPECT_NE(warnings.str().find("advertising uses its default settings"), std::string::npos) << warnings.str();
}

}  // namespace
}  // namespace chipfall
