/*
 * Hands the paths to ValidateLevelFiles, which is given `out`, and turns its failure count into
 * the exit code.
 */
#include "ValidateCommand.h"

#include <filesystem>

#include "content/LevelPack.h"

namespace chipfall {

int RunValidate(const std::vector<std::string>& files, std::ostream& out) {
    const std::vector<std::filesystem::path> paths(files.begin(), files.end());
    return ValidateLevelFiles(paths, out).failed == 0 ? 0 : 1;
}

}  // namespace chipfall
