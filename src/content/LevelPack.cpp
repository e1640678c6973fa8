#include "content/LevelPack.h"

#include <algorithm>
#include <ostream>
#include <system_error>

#include "content/LevelFile.h"

namespace chipfall {

namespace fs = std::filesystem;

std::vector<fs::path> ListLevelFiles(const fs::path& directory) {
    std::error_code error;
    fs::directory_iterator entries(directory, error);
    if (error) throw LevelFileError(directory.string() + ": cannot list the level pack: " + error.message());
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : entries) {
        std::error_code typeError;
        if (entry.path().extension() == ".json" && !entry.is_directory(typeError))
            files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end(),
              [](const fs::path& a, const fs::path& b) { return a.filename() < b.filename(); });
    return files;
}

std::optional<fs::path> FindLevelsDirectory(const fs::path& start) {
    std::error_code error;
    fs::path directory = fs::absolute(start, error).lexically_normal();
    if (error) return std::nullopt;
    while (true) {
        const fs::path candidate = directory / "levels";
        if (fs::is_directory(candidate, error)) return candidate;
        if (!directory.has_relative_path()) return std::nullopt;
        directory = directory.parent_path();
    }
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
