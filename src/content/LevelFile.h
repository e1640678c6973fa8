// LevelFile: reads and writes the level pack's JSON files (one LevelProfile per file). The level
// pack, `chipfall validate` and level tools go through it; a file that breaks the format or a rule of
// the profile is refused with a LevelFileError whose message is one line naming file, field and cell.
#pragma once

#include <cstddef>
#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <stdexcept>
#include <string>
#include <string_view>

#include "board/LevelProfile.h"

namespace chipfall {

// One line: "FILE: field "chip", row 2, column 5: code 7 is not a chip code (valid: ...)". Rows and
// columns are those of the profile grid, counted from 0: row 0 is the first row of the file, the top
// of the board.
class LevelFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Fewest colours a level may have. With one every refill matches; with two a random 9 x 9 board is
// free of lines of three only about once in 10^12, so within a few swaps the refills feed the cascade
// for good (boards of 6 x 6 and up did not come to rest in 30000 frames). Three is also the fewest
// that always leave a random first chip a colour unlike both neighbours drawn before it.
inline constexpr int minChipCount = 3;

// Level files are a few kilobytes; anything bigger is refused before it is parsed.
inline constexpr std::size_t maxLevelFileBytes = 1024 * 1024;

// Format: a JSON object whose keys are LevelProfile field names. Grids are lists of `height` rows,
// profile row 0 first, each a list of `width` integers (booleans as 0/1 or true/false); a grid left
// out keeps the defaults of a new profile. `target` and `limitation` are written by name. Required:
// width, height, chipCount, target, limitation, the three star scores, and moveCount or duraction,
// whichever the limitation counts; every other field is optional and defaults as a new profile.
LevelProfile ParseLevel(std::string_view bytes, const std::string& fileNameForMessages);

// Reads at most maxLevelFileBytes (+1 to notice more) and parses them; a missing, unreadable or
// oversized file is a LevelFileError like any other.
LevelProfile LoadLevelFile(const std::filesystem::path& file);

// The same format, every field written; grids cover the board (width x height) only, since entries
// outside it are never read. ParseLevel(FormatLevelFile(p)) gives p back on the board.
nlohmann::json ToJson(const LevelProfile& profile);
// Fields in declaration order, one grid row per line, so the file reads like the board.
std::string FormatLevelFile(const LevelProfile& profile);
// Throws LevelFileError when the file cannot be written.
void SaveLevelFile(const LevelProfile& profile, const std::filesystem::path& file);

}  // namespace chipfall
