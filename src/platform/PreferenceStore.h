// PreferenceStore: the game's persistent integers by string key (progress, the mute setting,
// item counts). The program opens one over prefs.json in its data directory; tests and headless
// tools use one in memory. Saving replaces the file atomically, so a crash never leaves it torn.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace chipfall {

class PreferenceStore {
public:
    // The operating-system calls a file-backed store goes through. They are the real ones unless
    // a test replaces one, for instance to make a save fail half-way through its write.
    struct FileSystem {
        std::function<ssize_t(int fd, const void* data, std::size_t size)> write;
        std::function<int(int fd)> fsync;
        std::function<int(const char* from, const char* to)> rename;
        // Stamps the name under which an unreadable file is kept aside.
        std::function<std::chrono::system_clock::time_point()> now;

        static FileSystem Real();
    };

    static constexpr const char* fileName = "prefs.json";

    // A store in memory only: it starts empty and Save does nothing.
    PreferenceStore() = default;

    // A store backed by `dir`/prefs.json. A missing file gives an empty store. A file that is not
    // a JSON object of integers is renamed to prefs.json.broken-<UTC time>, one line naming both
    // paths goes to `warnings`, and the store starts empty. Throws std::runtime_error only when
    // the file exists but cannot be read at all.
    static PreferenceStore OpenFile(const std::filesystem::path& dir, std::ostream& warnings);
    static PreferenceStore OpenFile(const std::filesystem::path& dir, std::ostream& warnings,
                                    FileSystem fileSystem);

    int GetInt(std::string_view key, int defaultValue) const;
    void SetInt(std::string_view key, int value);
    bool HasKey(std::string_view key) const;

    // Writes every value to the file: a temporary file in the same directory is written and
    // flushed to disk, then renamed over prefs.json. On failure it throws std::runtime_error
    // naming the path and the reason, and prefs.json keeps its previous contents.
    void Save();

    // The backing file, or none for a store in memory.
    const std::optional<std::filesystem::path>& FilePath() const { return filePath_; }

private:
    std::map<std::string, int, std::less<>> values_;
    std::optional<std::filesystem::path> filePath_;
    FileSystem fileSystem_;
};

}  // namespace chipfall
