#include "platform/DataDirectory.h"

#include <cstdlib>
#include <ostream>
#include <stdexcept>
#include <string>
#include <system_error>

namespace chipfall {

namespace {

// A variable that is unset, empty or relative counts as absent. The XDG rules say so for
// XDG_DATA_HOME; a relative HOME would make the save files depend on the working directory.
std::optional<std::filesystem::path> AbsoluteFromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') return std::nullopt;
    std::filesystem::path path(value);
    if (!path.is_absolute()) return std::nullopt;
    return path;
}

}  // namespace

std::filesystem::path ResolveDataDirectory(const std::optional<std::filesystem::path>& overrideDir) {
    if (overrideDir) {
        if (overrideDir->empty())
            throw std::runtime_error("the data directory given on the command line is empty");
        return *overrideDir;
    }
    if (auto xdg = AbsoluteFromEnvironment("XDG_DATA_HOME")) return *xdg / "chipfall";
    if (auto home = AbsoluteFromEnvironment("HOME")) return *home / ".local" / "share" / "chipfall";
    throw std::runtime_error(
        "cannot find a data directory: neither XDG_DATA_HOME nor HOME is set to an absolute path; "
        "pass --data-dir DIR instead");
}

void CreateDataDirectory(const std::filesystem::path& dir) {
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    if (error) {
        throw std::runtime_error("cannot create the data directory '" + dir.string() +
                                 "': " + error.message());
    }
    // create_directories reports success when the last part already exists as a file.
    if (!std::filesystem::is_directory(dir, error)) {
        throw std::runtime_error("cannot use '" + dir.string() +
                                 "' as the data directory: it is not a directory");
    }
}

PreferenceStore OpenPreferences(const std::optional<std::filesystem::path>& overrideDir,
                                std::ostream& warnings) {
    std::filesystem::path dir;
    try {
        dir = ResolveDataDirectory(overrideDir);
        CreateDataDirectory(dir);
    } catch (const std::runtime_error& error) {
        warnings << "warning: " << error.what() << "; the game goes on without saving\n" << std::flush;
        return PreferenceStore();
    }
    return PreferenceStore::OpenFile(dir, warnings);
}

}  // namespace chipfall
