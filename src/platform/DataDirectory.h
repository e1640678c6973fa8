// Where the game keeps its files (preferences, progress). The program resolves the directory once
// at start-up from its command line and the environment, creates it, and hands it to the stores.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>

#include "platform/PreferenceStore.h"

namespace chipfall {

// The directory to use: `overrideDir` (the --data-dir option) when given; otherwise
// $XDG_DATA_HOME/chipfall when that variable is set to an absolute path; otherwise
// $HOME/.local/share/chipfall. Throws std::runtime_error when none of them is usable.
std::filesystem::path ResolveDataDirectory(const std::optional<std::filesystem::path>& overrideDir);

// Creates `dir` and its missing parents; an existing directory is fine. Throws std::runtime_error
// naming the path when it cannot be created or something that is not a directory is in the way.
void CreateDataDirectory(const std::filesystem::path& dir);

// The player's store: prefs.json in the directory ResolveDataDirectory gives, created first. A
// directory that cannot be found or created never stops the game: one line goes to `warnings`
// and the store lives in memory, so the game plays without saving. (A directory that cannot be
// written is found out, and told once, by the store's first save.)
PreferenceStore OpenPreferences(const std::optional<std::filesystem::path>& overrideDir,
                                std::ostream& warnings);

}  // namespace chipfall
