#include "PlayCommand.h"

#include <array>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "content/LevelFile.h"
#include "content/LevelPack.h"

namespace chipfall {

namespace {

namespace fs = std::filesystem;

// What the program can do so far, one line per subsystem that is built.
constexpr std::array<std::string_view, 2> builtSubsystems = {
    "level files: the level pack in levels/*.json, loaded and checked",
    "engine layer: scene objects, behaviours, routines, clock, random numbers, stores",
};

// An explicit --levels wins; then a "levels" directory above the working directory (running from
// the source tree or a build tree inside it); then the pack of the tree the program was built from.
std::optional<fs::path> LevelsDirectory(const PlayOptions& options) {
    if (options.levelsDirectory) return fs::path(*options.levelsDirectory);
    std::error_code error;
    if (auto found = FindLevelsDirectory(fs::current_path(error)); found && !error) return found;
    const fs::path built(CHIPFALL_DEFAULT_LEVELS_DIR);
    if (fs::is_directory(built, error)) return built;
    return std::nullopt;
}

std::string Plural(std::size_t count, std::string_view word) {
    return std::to_string(count) + " " + std::string(word) + (count == 1 ? "" : "s");
}

}  // namespace

int RunPlay(const PlayOptions& options, std::ostream& out, std::ostream& err) {
    out << "chipfall: no window yet; the game has:\n";
    for (std::string_view line : builtSubsystems) out << "  " << line << '\n';

    const auto directory = LevelsDirectory(options);
    if (!directory) {
        err << "chipfall: no level pack found (no levels/ above the current directory, none at "
            << CHIPFALL_DEFAULT_LEVELS_DIR << "); give one with --levels DIR\n";
        return 1;
    }
    std::vector<fs::path> files;
    try {
        files = ListLevelFiles(*directory);
    } catch (const LevelFileError& error) {
        err << error.what() << '\n';
        return 1;
    }
    if (files.empty()) {
        err << directory->string() << ": the level pack has no levels (*.json)\n";
        return 1;
    }

    // Only the refused files are listed; the summary counts the rest.
    const ValidationSummary summary = ValidateLevelFiles(files, out, false);
    out << "level pack: " << Plural(summary.checked, "level") << ", "
        << (summary.failed == 0 ? std::string("all valid") : std::to_string(summary.failed) + " invalid")
        << " (" << directory->string() << ")\n";
    return summary.failed == 0 ? 0 : 1;
}

}  // namespace chipfall
