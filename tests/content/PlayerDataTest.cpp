#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "audio/AudioAssistant.h"
#include "content/HeadlessGame.h"
#include "content/LevelFile.h"
#include "platform/ItemInventory.h"
#include "platform/PreferenceStore.h"
#include "support/TempDir.h"

namespace chipfall {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

const fs::path firstLevel = fs::path(CHIPFALL_LEVELS_DIR) / "001.json";

void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// A data directory in some state of damage, and what starting the game in it must do.
struct DataCase {
    const char* name;
    // Prepares `root` and gives the data directory to start the game with.
    fs::path (*make)(const fs::path& root);
    // Part of the one warning; none when the game must start silently.
    std::optional<std::string> warning;
    // The stored mute setting, read as the game starts, survived the damage.
    bool startsMuted = false;
    // Saves reach prefs.json; without a directory at all the store lives in memory.
    bool saves = true;
    bool inMemory = false;
    // Permissions stop only other users.
    bool rootIgnoresIt = false;
};

void PrintTo(const DataCase& c, std::ostream* out) {
    *out << c.name;
}

fs::path DirectoryInPlace(const fs::path& root) {
    fs::create_directory(root / "prefs.json");
    return root;
}

fs::path UnreadableFile(const fs::path& root) {
    WriteBytes(root / "prefs.json", "{\"Mute\": 1}");
    fs::permissions(root / "prefs.json", fs::perms::none);
    return root;
}

fs::path NamedPipe(const fs::path& root) {
    if (::mkfifo((root / "prefs.json").c_str(), 0644) != 0) ADD_FAILURE() << std::strerror(errno);
    return root;
}

fs::path HugeFile(const fs::path& root) {
    WriteBytes(root / "prefs.json", "{\"Mute\": 1, \"pad\": \"");
    fs::resize_file(root / "prefs.json", std::uintmax_t{400} << 20);
    return root;
}

// What repeated kills during saves leave: temporary files of processes long gone.
fs::path StaleTemporaries(const fs::path& root) {
    WriteBytes(root / "prefs.json", "{\"Mute\": 1}");
    for (const char* name : {"prefs.json.tmp-2147483646", "prefs.json.tmp-2147483646-1"}) {
        WriteBytes(root / name, "{\"Mute\": ");
        fs::resize_file(root / name, std::uintmax_t{50} << 20);
    }
    return root;
}

fs::path ReadOnlyDirectory(const fs::path& root) {
    WriteBytes(root / "prefs.json", "{\"Mute\": 1}");
    fs::permissions(root, fs::perms::owner_read | fs::perms::owner_exec);
    return root;
}

// A file stands where a directory of the path would have to be created.
fs::path Uncreatable(const fs::path& root) {
    WriteBytes(root / "file", "");
    return root / "file" / "chipfall";
}

class PlayerData : public ::testing::TestWithParam<DataCase> {
protected:
    ~PlayerData() override {
        // Writable again, so the directory can be removed.
        std::error_code ignored;
        fs::permissions(root.Path(), fs::perms::owner_all, ignored);
        fs::permissions(root.Path() / "prefs.json", fs::perms::owner_all, ignored);
    }

    TempDir root;
    std::ostringstream warnings;
};

TEST_P(PlayerData, TheGameStartsPlaysAndQuitsWithAtMostOneWarning) {
    const DataCase& c = GetParam();
    if (c.rootIgnoresIt && ::geteuid() == 0) GTEST_SKIP() << "root reads and writes anything";
    const fs::path dataDirectory = c.make(root.Path());

    HeadlessGameOptions options;
    options.dataDirectory = dataDirectory;
    options.warnings = &warnings;
    {
        HeadlessGame game(LoadLevelFile(firstLevel), options);
        int64_t framesLeft = 2000;
        ASSERT_TRUE(game.Settle(framesLeft));
        ASSERT_NE(AudioAssistant::main, nullptr);
        EXPECT_EQ(AudioAssistant::main->mute, c.startsMuted);

        // The item counts live in the very store that is saved.
        Engine& engine = game.GetEngine().GetEngine();
        EXPECT_EQ(engine.GetInventory().GetBalance("cut"), ItemInventory::defaultStartingCount);
        engine.GetInventory().Add("cut", 2);
        EXPECT_EQ(engine.GetPreferences().GetInt("item_cut", 0), ItemInventory::defaultStartingCount + 2);
        EXPECT_EQ(engine.GetPreferences().FilePath(),
                  c.inMemory ? std::nullopt : std::optional<fs::path>(dataDirectory / "prefs.json"));
        // What quitting does; a store in memory has nothing to fail at.
        EXPECT_EQ(engine.GetPreferences().Save(), c.saves || c.inMemory);
        EXPECT_EQ(engine.GetPreferences().Save(), c.saves || c.inMemory);
    }

    const auto lines = Lines(warnings.str());
    if (c.warning) {
        ASSERT_EQ(lines.size(), 1u) << warnings.str();
        EXPECT_NE(lines[0].find(*c.warning), std::string::npos) << lines[0];
        EXPECT_EQ(lines[0].rfind("warning: ", 0), 0u) << lines[0];
    } else {
        EXPECT_EQ(warnings.str(), "");
    }
    if (c.saves) {
        std::ifstream in(dataDirectory / "prefs.json");
        const nlohmann::json saved = nlohmann::json::parse(in);
        EXPECT_EQ(saved.value("item_cut", 0), ItemInventory::defaultStartingCount + 2);
        for (const auto& entry : fs::directory_iterator(dataDirectory)) {
            EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Damage, PlayerData,
    ::testing::Values(
        DataCase{.name = "DirectoryInPlace", .make = DirectoryInPlace, .warning = "it is a directory"},
        DataCase{.name = "UnreadableFile",
                 .make = UnreadableFile,
                 .warning = std::strerror(EACCES),
                 .rootIgnoresIt = true},
        DataCase{.name = "NamedPipe", .make = NamedPipe, .warning = "it is a named pipe"},
        DataCase{.name = "HugeFile", .make = HugeFile, .warning = "larger than 1 MiB"},
        DataCase{.name = "StaleTemporaries", .make = StaleTemporaries, .warning = std::nullopt, .startsMuted = true},
        DataCase{.name = "ReadOnlyDirectory",
                 .make = ReadOnlyDirectory,
                 .warning = std::strerror(EACCES),
                 .startsMuted = true,
                 .saves = false,
                 .rootIgnoresIt = true},
        DataCase{.name = "Uncreatable",
                 .make = Uncreatable,
                 .warning = "cannot create the data directory",
                 .saves = false,
                 .inMemory = true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace chipfall
