/*
 * Finds the directory of levels, lists its files in a fixed order and checks them by loading each
 * one. FindLevelPack takes the first existing directory from LevelPackPlaces. ValidateLevelFiles
 * carries on past a refused file, so one run reports them all.
 */
#include "content/LevelPack.h"

#include <algorithm>
#include <ostream>
#include <system_error>

#include "content/LevelFile.h"

namespace chipfall {

namespace fs = std::filesystem;

std::vector<fs::path> ListLevelFiles(const fs::path& directory) {
    std::error_code error;
    // With an error_code a failed open does not throw filesystem_error, and the caller gets a
    // LevelFileError instead.
    fs::directory_iterator entries(directory, error);
    if (error) throw LevelFileError(directory.string() + ": cannot list the level pack: " + error.message());
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : entries) {
        std::error_code typeError;
        // The extension must match exactly, so "001.JSON" is skipped.
        if (entry.path().extension() == ".json" && !entry.is_directory(typeError))
            files.push_back(entry.path());
    }
    // Directory iteration has no set order. Names compare as text, which puts "10.json" before
    // "2.json"; numbers need leading zeros.
    std::sort(files.begin(), files.end(),
              [](const fs::path& a, const fs::path& b) { return a.filename() < b.filename(); });
    return files;
}

// lexically_normal folds the ".." by text alone, without looking at the disk: /opt/game/bin gives
// /opt/game/share/chipfall/levels.
std::vector<fs::path> LevelPackPlaces(const fs::path& programDirectory) {
    return {programDirectory / "levels",
            (programDirectory / ".." / "share" / "chipfall" / "levels").lexically_normal()};
}

std::optional<fs::path> FindLevelPack(const fs::path& programDirectory) {
    for (const fs::path& place : LevelPackPlaces(programDirectory)) {
        std::error_code error;
        if (fs::is_directory(place, error)) return place;
    }
    return std::nullopt;
}

ValidationSummary ValidateLevelFiles(const std::vector<fs::path>& files, std::ostream& out,
                                     bool reportValid) {
    ValidationSummary summary;
    for (const fs::path& file : files) {
        ++summary.checked;
        try {
            LoadLevelFile(file);
            if (reportValid) out << "ok " << file.string() << '\n';
        } catch (const LevelFileError& error) {
            ++summary.failed;
            out << error.what() << '\n';
        }
    }
    return summary;
}

}  // namespace chipfall
