// LevelPack: the directory of level files the game plays, found, listed in map order and checked as
// a whole. `chipfall validate` and `chipfall play` use it; the level map will load its levels from it.
#pragma once

#include <cstddef>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <vector>

namespace chipfall {

// The `*.json` files of `directory` (not of its subdirectories) sorted by file name: 001.json,
// 002.json, ... is the order of the level map. Throws LevelFileError when the directory cannot be read.
std::vector<std::filesystem::path> ListLevelFiles(const std::filesystem::path& directory);

// Where the game looks for its level pack when it is given none, in this order: "levels" beside the
// program (the build tree links the source pack there), then the installed data directory
// "../share/chipfall/levels" beside the program's directory. Never the working directory: the pack
// that comes with the program is the one it plays, wherever it is started from.
std::vector<std::filesystem::path> LevelPackPlaces(const std::filesystem::path& programDirectory);
// The first of those places that is a directory.
std::optional<std::filesystem::path> FindLevelPack(const std::filesystem::path& programDirectory);

struct ValidationSummary {
    std::size_t checked = 0;
    std::size_t failed = 0;
};

// Loads each file and writes one line for it to `out`: "ok FILE" (left out when `reportValid` is
// false) or the reason it was refused.
ValidationSummary ValidateLevelFiles(const std::vector<std::filesystem::path>& files, std::ostream& out,
                                     bool reportValid = true);

}  // namespace chipfall
