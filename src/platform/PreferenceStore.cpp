#include "platform/PreferenceStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <nlohmann/json.hpp>
#include <ostream>
#include <stdexcept>
#include <system_error>
#include <utility>
#include <variant>

namespace chipfall {

namespace {

using Values = std::map<std::string, int, std::less<>>;

std::string ErrnoText(int error) {
    return std::system_category().message(error);
}

std::string Quoted(const std::filesystem::path& path) {
    return "'" + path.string() + "'";
}

// Owns one open file descriptor.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd = -1) : fd_(fd) {}
    FileDescriptor(FileDescriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    FileDescriptor& operator=(FileDescriptor&&) = delete;
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }

    int Get() const { return fd_; }
    // Closing can report a late write error, so a writer checks it instead of leaving it to the
    // destructor.
    int Close() { return ::close(std::exchange(fd_, -1)); }

private:
    int fd_;
};

// Removes the temporary file of a save unless the save got as far as renaming it.
class TemporaryFile {
public:
    explicit TemporaryFile(std::filesystem::path path) : path_(std::move(path)) {}
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile() {
        if (!path_.empty()) ::unlink(path_.c_str());
    }

    const std::filesystem::path& Path() const { return path_; }
    void Release() { path_.clear(); }

private:
    std::filesystem::path path_;
};

[[noreturn]] void FailSave(const std::filesystem::path& target, const std::string& step, int error) {
    throw std::runtime_error("cannot save preferences to " + Quoted(target) + ": " + step + ": " +
                             ErrnoText(error));
}

// Opens a fresh file beside `target`. The name carries the process id so two programs sharing a
// data directory never write into each other's file; a leftover from a crash gets a suffix.
std::pair<FileDescriptor, std::filesystem::path> CreateTemporary(const std::filesystem::path& target) {
    constexpr int attempts = 100;
    const std::string base = target.string() + ".tmp-" + std::to_string(::getpid());
    for (int attempt = 0;; ++attempt) {
        std::filesystem::path path = attempt == 0 ? base : base + "-" + std::to_string(attempt);
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0) return {FileDescriptor(fd), std::move(path)};
        const int error = errno;
        if (error != EEXIST || attempt + 1 == attempts)
            FailSave(target, "cannot create " + Quoted(path), error);
    }
}

void WriteAtomically(const std::filesystem::path& target, std::string_view bytes,
                     const PreferenceStore::FileSystem& fileSystem) {
    auto [file, tempPath] = CreateTemporary(target);
    TemporaryFile temp(std::move(tempPath));

    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = fileSystem.write(file.Get(), bytes.data() + written, bytes.size() - written);
        const int error = errno;
        if (n < 0 && error == EINTR) continue;
        // A write that makes no progress would loop for ever; the usual cause is a full disk.
        if (n <= 0) FailSave(target, "cannot write " + Quoted(temp.Path()), n < 0 ? error : ENOSPC);
        written += static_cast<std::size_t>(n);
    }
    // The bytes must be on the disk before the rename makes them the file, or a crash could leave
    // the new name pointing at an empty or partial file.
    if (fileSystem.fsync(file.Get()) != 0) {
        const int error = errno;
        FailSave(target, "cannot flush " + Quoted(temp.Path()), error);
    }
    if (file.Close() != 0) {
        const int error = errno;
        FailSave(target, "cannot close " + Quoted(temp.Path()), error);
    }
    if (fileSystem.rename(temp.Path().c_str(), target.c_str()) != 0) {
        const int error = errno;
        FailSave(target, "cannot rename " + Quoted(temp.Path()) + " over it", error);
    }
    temp.Release();

    // Flushing the directory makes the rename itself survive a power cut. Some file systems
    // cannot flush a directory (EINVAL); the file is in place either way.
    std::filesystem::path dir = target.parent_path();
    if (dir.empty()) dir = ".";
    FileDescriptor directory(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (directory.Get() < 0) {
        const int error = errno;
        FailSave(target, "cannot open the directory " + Quoted(dir), error);
    }
    if (fileSystem.fsync(directory.Get()) != 0) {
        const int error = errno;
        if (error != EINVAL) FailSave(target, "cannot flush the directory " + Quoted(dir), error);
    }
}

// Reads the whole file; nullopt when it does not exist.
std::optional<std::string> ReadFile(const std::filesystem::path& path) {
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.Get() < 0) {
        const int error = errno;
        if (error == ENOENT) return std::nullopt;
        throw std::runtime_error("cannot open the preferences " + Quoted(path) + ": " + ErrnoText(error));
    }
    std::string bytes;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(file.Get(), buffer, sizeof buffer);
        const int error = errno;
        if (n < 0 && error == EINTR) continue;
        if (n < 0) {
            throw std::runtime_error("cannot read the preferences " + Quoted(path) + ": " + ErrnoText(error));
        }
        if (n == 0) return bytes;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
}

// A key printed the way JSON writes it, so that any bytes stay on one line.
std::string PrintableKey(const std::string& key) {
    return nlohmann::json(key).dump(-1, ' ', true, nlohmann::json::error_handler_t::replace);
}

// The values of a well-formed file, or a short reason why the file is not one.
std::variant<Values, std::string> ParseValues(std::string_view bytes) {
    const nlohmann::json document = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (document.is_discarded()) return std::string("it is not valid JSON");
    if (!document.is_object()) return std::string("it is not a JSON object");
    Values values;
    for (const auto& [key, value] : document.items()) {
        if (!value.is_number_integer()) return "the value of " + PrintableKey(key) + " is not an integer";
        const bool fits = value.is_number_unsigned()
                              ? value.get<std::uint64_t>() <= INT_MAX
                              : value.get<std::int64_t>() >= INT_MIN && value.get<std::int64_t>() <= INT_MAX;
        if (!fits) return "the value of " + PrintableKey(key) + " does not fit in an integer";
        values.emplace(key, static_cast<int>(value.get<std::int64_t>()));
    }
    return values;
}

std::string UtcStamp(std::chrono::system_clock::time_point when) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm utc{};
    ::gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

// The first free name of the form prefs.json.broken-<stamp>[-<n>].
std::filesystem::path BrokenName(const std::filesystem::path& file,
                                 std::chrono::system_clock::time_point when) {
    const std::string base = file.string() + ".broken-" + UtcStamp(when);
    std::filesystem::path candidate = base;
    std::error_code error;
    for (int n = 1; std::filesystem::exists(std::filesystem::symlink_status(candidate, error)); ++n) {
        candidate = base + "-" + std::to_string(n);
    }
    return candidate;
}

void FillMissing(PreferenceStore::FileSystem& fileSystem) {
    PreferenceStore::FileSystem real = PreferenceStore::FileSystem::Real();
    if (!fileSystem.write) fileSystem.write = std::move(real.write);
    if (!fileSystem.fsync) fileSystem.fsync = std::move(real.fsync);
    if (!fileSystem.rename) fileSystem.rename = std::move(real.rename);
    if (!fileSystem.now) fileSystem.now = std::move(real.now);
}

}  // namespace

PreferenceStore::FileSystem PreferenceStore::FileSystem::Real() {
    return FileSystem{
        [](int fd, const void* data, std::size_t size) { return ::write(fd, data, size); },
        [](int fd) { return ::fsync(fd); },
        [](const char* from, const char* to) { return std::rename(from, to); },
        [] { return std::chrono::system_clock::now(); },
    };
}

PreferenceStore PreferenceStore::OpenFile(const std::filesystem::path& dir, std::ostream& warnings) {
    return OpenFile(dir, warnings, FileSystem::Real());
}

PreferenceStore PreferenceStore::OpenFile(const std::filesystem::path& dir, std::ostream& warnings,
                                          FileSystem fileSystem) {
    PreferenceStore store;
    FillMissing(fileSystem);
    store.fileSystem_ = std::move(fileSystem);
    store.filePath_ = dir / fileName;
    const std::filesystem::path& path = *store.filePath_;

    const std::optional<std::string> bytes = ReadFile(path);
    if (!bytes) return store;
    auto parsed = ParseValues(*bytes);
    if (auto* values = std::get_if<Values>(&parsed)) {
        store.values_ = std::move(*values);
        return store;
    }

    // Keep the unreadable file for whoever wants to look at it, and start afresh rather than
    // refuse to run: losing progress is bad, but a game that never starts is worse.
    const std::string& reason = std::get<std::string>(parsed);
    const std::filesystem::path aside = BrokenName(path, store.fileSystem_.now());
    if (store.fileSystem_.rename(path.c_str(), aside.c_str()) == 0) {
        warnings << "warning: the preferences " << Quoted(path) << " cannot be read (" << reason
                 << "); kept them as " << Quoted(aside) << " and started from defaults\n";
    } else {
        const int error = errno;
        warnings << "warning: the preferences " << Quoted(path) << " cannot be read (" << reason
                 << ") nor moved to " << Quoted(aside) << " (" << ErrnoText(error)
                 << "); started from defaults, and the next save replaces them\n";
    }
    return store;
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    const auto found = values_.find(key);
    return found == values_.end() ? defaultValue : found->second;
}

void PreferenceStore::SetInt(std::string_view key, int value) {
    const auto found = values_.find(key);
    if (found != values_.end()) {
        found->second = value;
    } else {
        values_.emplace(std::string(key), value);
    }
}

bool PreferenceStore::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void PreferenceStore::Save() {
    if (!filePath_) return;
    std::string bytes;
    try {
        bytes = nlohmann::json(values_).dump(2) + "\n";
    } catch (const nlohmann::json::exception&) {
        throw std::runtime_error("cannot save preferences to " + Quoted(*filePath_) +
                                 ": a key is not valid UTF-8 text");
    }
    WriteAtomically(*filePath_, bytes, fileSystem_);
}

}  // namespace chipfall
