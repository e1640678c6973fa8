// `chipfall play` (and `chipfall` alone): the game. Until the window exists it reports what the game
// has and checks the level pack it would play. main() calls it after parsing the command line.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

namespace chipfall {

struct PlayOptions {
    std::optional<std::string> levelsDirectory;  // the level pack; found when not given
    std::optional<std::string> dataDirectory;    // progress and settings; kept for the game
    std::optional<uint64_t> seed;                // random numbers; kept for the game
};

// Exit code: 0 when the level pack was found and all its levels are valid, else 1.
int RunPlay(const PlayOptions& options, std::ostream& out, std::ostream& err);

}  // namespace chipfall
