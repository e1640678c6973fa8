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
        std::function<int(const char* path, int flags, mode_t mode)> open;
        std::function<ssize_t(int fd, const void* data, std::size_t size)> write;
        std::function<int(int fd)> fsync;
        std::function<int(const char* from, const char* to)> rename;
        // Stamps the name under which an unreadable file is kept aside.
        std::function<std::chrono::system_clock::time_point()> now;

        static FileSystem Real();
    };

    static constexpr const char* fileName = "prefs.json";
    // A real file holds a few numbers per level; anything this large is damage, and is not read.
    static constexpr std::size_t maxFileSize = std::size_t{1} << 20;

    // A store in memory only: it starts empty and Save does nothing.
    PreferenceStore() = default;

    // A store backed by `dir`/prefs.json; a missing file gives an empty store. Opening never
    // fails: a prefs.json that is not a regular file, cannot be read, is larger than
    // maxFileSize or is not a JSON object of integers is renamed to
    // prefs.json.broken-<UTC time> where the directory allows it, one line naming the paths
    // goes to `warnings`, and the store starts empty. Temporary files that saves killed
    // half-way left behind are removed first. `warnings` must outlive the store: saves that
    // fail are told there too.
    static PreferenceStore OpenFile(const std::filesystem::path& dir, std::ostream& warnings);
    static PreferenceStore OpenFile(const std::filesystem::path& dir, std::ostream& warnings,
                                    FileSystem fileSystem);

    int GetInt(std::string_view key, int defaultValue) const;
    void SetInt(std::string_view key, int value);
    bool HasKey(std::string_view key) const;

    // Writes every value to the file: a temporary file in the same directory is written and
    // flushed to disk, then renamed over prefs.json, so a crash never leaves the file torn.
    // Tells whether the file now holds the values. A save that fails (a read-only or vanished
    // directory, a full disk) leaves prefs.json as it was and the values in memory; the game
    // plays on. The first failure is told to the warnings stream in one line naming the path and
    // the reason; later ones are not, until a save succeeds again.
    bool Save();

    // The backing file, or none for a store in memory.
    const std::optional<std::filesystem::path>& FilePath() const { return filePath_; }

private:
    void Warn(const std::string& line);

    std::map<std::string, int, std::less<>> values_;
    std::optional<std::filesystem::path> filePath_;
    FileSystem fileSystem_;
    std::ostream* warnings_ = nullptr;
    // Set once a warning has said that saving does not work, so the player hears it once.
    bool savingWarned_ = false;
};

}  // namespace chipfall
