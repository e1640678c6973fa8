/*
 * Holds the preferences in a map and goes to disk at two points: OpenFile reads and checks the
 * whole file, and Save writes the whole map back. Between them GetInt, SetInt and HasKey work on
 * the map alone, so a value set but not saved is lost when the process ends. The disk work is done
 * by preference_file through the store's own FileSystem, whose callbacks OpenFile completes before
 * first use. Problems become one warning line and an empty store or a false result. Both paths
 * share savingWarned_, which keeps a broken disk from being reported at each save.
 */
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

#include "platform/PreferenceFile.h"

namespace chipfall {

namespace {

using preference_file::ErrnoText;
using preference_file::BrokenName;
using preference_file::Quoted;
using Values = std::map<std::string, int, std::less<>>;

// A key printed the way JSON writes it, so that any bytes stay on one line.
std::string PrintableKey(const std::string& key) {
    // Indent -1 keeps the text on one line, and the true escapes non-ASCII characters. The replace
    // handler substitutes invalid UTF-8, where the default one would throw while a warning is
    // being built.
    return nlohmann::json(key).dump(-1, ' ', true, nlohmann::json::error_handler_t::replace);
}

// The values of a well-formed file, or a short reason why the file is not one.
std::variant<Values, std::string> ParseValues(std::string_view bytes) {
    // The final false turns parse exceptions off; bad input comes back as a discarded value
    // instead.
    const nlohmann::json document = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (document.is_discarded()) return std::string("it is not valid JSON");
    if (!document.is_object()) return std::string("it is not a JSON object");
    Values values;
    for (const auto& [key, value] : document.items()) {
        if (!value.is_number_integer()) return "the value of " + PrintableKey(key) + " is not an integer";
        // The parser stores non-negative numbers as unsigned, so each kind is compared in its own
        // type. Read as signed, 18446744073709551615 would turn into -1 and pass; compared as
        // unsigned, it is refused, as is 2147483648.
        const bool fits = value.is_number_unsigned()
                              ? value.get<std::uint64_t>() <= INT_MAX
                              : value.get<std::int64_t>() >= INT_MIN && value.get<std::int64_t>() <= INT_MAX;
        if (!fits) return "the value of " + PrintableKey(key) + " does not fit in an integer";
        values.emplace(key, static_cast<int>(value.get<std::int64_t>()));
    }
    return values;
}

// Lets a caller set just the calls it wants to replace: invoking an empty std::function would
// throw.
void FillMissing(PreferenceStore::FileSystem& fileSystem) {
    PreferenceStore::FileSystem real = PreferenceStore::FileSystem::Real();
    if (!fileSystem.open) fileSystem.open = std::move(real.open);
    if (!fileSystem.write) fileSystem.write = std::move(real.write);
    if (!fileSystem.fsync) fileSystem.fsync = std::move(real.fsync);
    if (!fileSystem.rename) fileSystem.rename = std::move(real.rename);
    if (!fileSystem.now) fileSystem.now = std::move(real.now);
}

}  // namespace

PreferenceStore::FileSystem PreferenceStore::FileSystem::Real() {
    // The lambdas are matched to the fields by position, so they must stay in the order FileSystem
    // declares them.
    return FileSystem{
        [](const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); },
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
    store.warnings_ = &warnings;
    const std::filesystem::path& path = *store.filePath_;

    preference_file::RemoveStaleTemporaries(dir, fileName);
    preference_file::Contents contents = preference_file::Read(path, store.fileSystem_);
    if (std::holds_alternative<preference_file::NoFile>(contents)) return store;
    std::string reason;
    if (auto* bytes = std::get_if<std::string>(&contents)) {
        auto parsed = ParseValues(*bytes);
        if (auto* values = std::get_if<Values>(&parsed)) {
            // The map is taken whole or not at all: in {"a": 1, "b": 2.5} the bad "b" rejects the
            // file, and "a" is not kept either.
            store.values_ = std::move(*values);
            return store;
        }
        reason = std::get<std::string>(parsed);
    } else {
        reason = std::get<preference_file::Unusable>(contents).reason;
    }

    // Keep the unreadable file for whoever wants to look at it, and start afresh rather than
    // refuse to run: losing progress is bad, but a game that never starts is worse.
    const std::filesystem::path aside = BrokenName(path, store.fileSystem_.now());
    // BrokenName looked for an unused name because rename would silently replace a file kept aside
    // earlier.
    if (store.fileSystem_.rename(path.c_str(), aside.c_str()) == 0) {
        store.Warn("the preferences " + Quoted(path) + " cannot be read (" + reason + "); kept them as " +
                   Quoted(aside) + " and started from defaults");
    } else {
        // Read errno before the message is built, since the string work could change it.
        const int error = errno;
        // Whatever stopped the rename will most likely stop the saves too: this is the warning.
        store.Warn("the preferences " + Quoted(path) + " cannot be read (" + reason + ") nor moved to " +
                   Quoted(aside) + " (" + ErrnoText(error) +
                   "); started from defaults, and a later save replaces them if it can");
        store.savingWarned_ = true;
    }
    return store;
}

void PreferenceStore::Warn(const std::string& line) {
    // A store in memory has no stream, so its warnings are dropped.
    if (warnings_) *warnings_ << "warning: " << line << '\n' << std::flush;
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    // The map's std::less<> compares a string_view directly, so a lookup builds no std::string.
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

bool PreferenceStore::Save() {
    // With no backing file nothing can fail, so this counts as success.
    if (!filePath_) return true;
    try {
        std::string bytes;
        try {
            // dump throws on a key that is not valid UTF-8. That exception is not a
            // std::runtime_error, so it is rethrown as one for the outer catch to treat like a
            // disk failure. Nothing has been written by then.
            bytes = nlohmann::json(values_).dump(2) + "\n";
        } catch (const nlohmann::json::exception&) {
            throw std::runtime_error("cannot save preferences to " + Quoted(*filePath_) +
                                     ": a key is not valid UTF-8 text");
        }
        preference_file::WriteAtomically(*filePath_, bytes, fileSystem_);
    } catch (const std::runtime_error& error) {
        if (!savingWarned_) Warn(std::string(error.what()) + "; the game goes on without saving");
        savingWarned_ = true;
        return false;
    }
    // A success re-arms the warning, so a later failure is told again.
    savingWarned_ = false;
    return true;
}

}  // namespace chipfall
