#include "platform/PreferenceFile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <charconv>
#include <climits>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <utility>

namespace chipfall::preference_file {

std::string ErrnoText(int error) {
    return std::system_category().message(error);
}

std::string Quoted(const std::filesystem::path& path) {
    return "'" + path.string() + "'";
}

namespace {

std::string UtcStamp(std::chrono::system_clock::time_point when) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm utc{};
    ::gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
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

[[noreturn]] void FailSave(std::string_view what, const std::filesystem::path& target, const std::string& step,
                          int error) {
    throw std::runtime_error("cannot save " + std::string(what) + " to " + Quoted(target) + ": " + step + ": " +
                             ErrnoText(error));
}

constexpr std::string_view temporaryInfix = ".tmp-";

// Opens a fresh file beside `target`, named <target>.tmp-<pid>[-<n>]. The process id keeps two
// programs sharing a data directory out of each other's file; a leftover gets a suffix.
std::pair<FileDescriptor, std::filesystem::path> CreateTemporary(const std::filesystem::path& target,
                                                                 const PreferenceStore::FileSystem& fileSystem,
                                                                 std::string_view what) {
    constexpr int attempts = 100;
    const std::string base = target.string() + std::string(temporaryInfix) + std::to_string(::getpid());
    for (int attempt = 0;; ++attempt) {
        std::filesystem::path path = attempt == 0 ? base : base + "-" + std::to_string(attempt);
        const int fd = fileSystem.open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0) return {FileDescriptor(fd), std::move(path)};
        const int error = errno;
        if (error != EEXIST || attempt + 1 == attempts)
            FailSave(what, target, "cannot create " + Quoted(path), error);
    }
}

// The process whose save left a file of this name behind, when it is one of the temporary files
// of saves of `fileName` (<fileName>.tmp-<pid> or <fileName>.tmp-<pid>-<n>).
std::optional<pid_t> TemporaryOwner(std::string_view name, std::string_view fileName) {
    const std::string prefix = std::string(fileName) + std::string(temporaryInfix);
    if (!name.starts_with(prefix)) return std::nullopt;
    std::string_view rest = name.substr(prefix.size());
    const auto parseNumber = [](std::string_view digits) -> std::optional<long long> {
        if (digits.empty() || digits.size() > 10) return std::nullopt;
        long long value = 0;
        auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
        return value;
    };
    const size_t dash = rest.find('-');
    if (dash != std::string_view::npos && !parseNumber(rest.substr(dash + 1))) return std::nullopt;
    const auto pid = parseNumber(rest.substr(0, dash));
    if (!pid || *pid <= 0 || *pid > INT_MAX) return std::nullopt;
    return static_cast<pid_t>(*pid);
}

bool IsLiveProcess(pid_t pid) {
    // EPERM: it exists, but belongs to someone else.
    return ::kill(pid, 0) == 0 || errno == EPERM;
}

std::string KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a directory";
    if (S_ISFIFO(mode)) return "a named pipe";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    return "not a regular file";
}

}  // namespace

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

void WriteAtomically(const std::filesystem::path& target, std::string_view bytes,
                     const PreferenceStore::FileSystem& fileSystem, std::string_view what) {
    auto [file, tempPath] = CreateTemporary(target, fileSystem, what);
    TemporaryFile temp(std::move(tempPath));

    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = fileSystem.write(file.Get(), bytes.data() + written, bytes.size() - written);
        const int error = errno;
        if (n < 0 && error == EINTR) continue;
        // A write that makes no progress would loop for ever; the usual cause is a full disk.
        if (n <= 0) FailSave(what, target, "cannot write " + Quoted(temp.Path()), n < 0 ? error : ENOSPC);
        written += static_cast<std::size_t>(n);
    }
    // The bytes must be on the disk before the rename makes them the file, or a crash could leave
    // the new name pointing at an empty or partial file.
    if (fileSystem.fsync(file.Get()) != 0) {
        const int error = errno;
        FailSave(what, target, "cannot flush " + Quoted(temp.Path()), error);
    }
    if (file.Close() != 0) {
        const int error = errno;
        FailSave(what, target, "cannot close " + Quoted(temp.Path()), error);
    }
    if (fileSystem.rename(temp.Path().c_str(), target.c_str()) != 0) {
        const int error = errno;
        FailSave(what, target, "cannot rename " + Quoted(temp.Path()) + " over it", error);
    }
    temp.Release();

    // Flushing the directory makes the rename itself survive a power cut. Some file systems
    // cannot flush a directory (EINVAL); the file is in place either way.
    std::filesystem::path dir = target.parent_path();
    if (dir.empty()) dir = ".";
    FileDescriptor directory(fileSystem.open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0));
    if (directory.Get() < 0) {
        const int error = errno;
        FailSave(what, target, "cannot open the directory " + Quoted(dir), error);
    }
    if (fileSystem.fsync(directory.Get()) != 0) {
        const int error = errno;
        if (error != EINVAL) FailSave(what, target, "cannot flush the directory " + Quoted(dir), error);
    }
}

Contents Read(const std::filesystem::path& path, const PreferenceStore::FileSystem& fileSystem) {
    FileDescriptor file(fileSystem.open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC, 0));
    if (file.Get() < 0) {
        const int error = errno;
        if (error == ENOENT) return NoFile{};
        return Unusable{"it cannot be opened: " + ErrnoText(error)};
    }
    struct stat status {};
    if (::fstat(file.Get(), &status) != 0) {
        const int error = errno;
        return Unusable{"it cannot be examined: " + ErrnoText(error)};
    }
    if (!S_ISREG(status.st_mode)) return Unusable{"it is " + KindOf(status.st_mode)};
    const auto tooLarge = [] {
        return Unusable{"it is larger than " + std::to_string(PreferenceStore::maxFileSize >> 20) + " MiB"};
    };
    if (static_cast<std::uintmax_t>(status.st_size) > PreferenceStore::maxFileSize) return tooLarge();
    std::string bytes;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(file.Get(), buffer, sizeof buffer);
        const int error = errno;
        if (n < 0 && error == EINTR) continue;
        if (n < 0) return Unusable{"it cannot be read: " + ErrnoText(error)};
        if (n == 0) return bytes;
        // The file may grow while it is read.
        if (bytes.size() + static_cast<std::size_t>(n) > PreferenceStore::maxFileSize) return tooLarge();
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
}

// A save killed half-way leaves its temporary file behind, and nothing else would ever remove
// it. One is stale when the process that wrote it is gone; a live process's file may be a save
// in progress (another game sharing the directory, or this one), and is left alone. A leftover
// whose id a live process took over since stays until that process ends: saves skip past it.
void RemoveStaleTemporaries(const std::filesystem::path& dir, std::string_view fileName) {
    std::error_code error;
    std::filesystem::directory_iterator entries(dir.empty() ? "." : dir, error);
    if (error) return;
    for (; entries != std::filesystem::directory_iterator(); entries.increment(error)) {
        if (error) return;
        const std::filesystem::path& path = entries->path();
        const auto owner = TemporaryOwner(path.filename().string(), fileName);
        if (!owner || IsLiveProcess(*owner)) continue;
        std::error_code ignored;
        if (std::filesystem::is_directory(std::filesystem::symlink_status(path, ignored))) continue;
        // A file that cannot be removed (a read-only directory) stays; saving fails there anyway.
        ::unlink(path.c_str());
    }
}

}  // namespace chipfall::preference_file
