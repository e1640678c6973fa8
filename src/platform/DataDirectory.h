// Where the game keeps its files (preferences, progress). The program resolves the directory once
// at start-up from its command line and the environment, creates it, and hands it to the stores.
#pragma once

#include <filesystem>
#include <optional>

namespace chipfall {

// The directory to use: `overrideDir` (the --data-dir option) when given; otherwise
// $XDG_DATA_HOME/chipfall when that variable is set to an absolute path; otherwise
// $HOME/.local/share/chipfall. Throws std::runtime_error when none of them is usable.
std::filesystem::path ResolveDataDirectory(const std::optional<std::filesystem::path>& overrideDir);

// Creates `dir` and its missing parents; an existing directory is fine. Throws std::runtime_error
// naming the path when it cannot be created or something that is not a directory is in the way.
void CreateDataDirectory(const std::filesystem::path& dir);

}  // namespace chipfall
