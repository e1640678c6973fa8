// `chipfall moves`: the move search on plain boards (content/PlainBoards.h). Each board is built as
// a level without generators and searched by the game's own FindMoves; one line per board gives
// the number of moves and the moves as "r1,c1-r2,c2". main() calls it.
#pragma once

#include <iosfwd>
#include <string>

#include "session/SessionAssistant.h"

namespace chipfall {

struct MovesOptions {
    std::string boards;
    // Also time the game's search and the analysis-based one it must equal, on stderr.
    bool time = false;
};

// A move on a board of `rows` rows: rows counted from the top, the upper or left cell first.
std::string MoveText(const SessionAssistant::Move& move, int rows);

// Exit code: 0 when every board was searched; 1 when the file was refused or, with `time`, the two
// searches disagreed on a board.
int RunMoves(const MovesOptions& options, std::ostream& out, std::ostream& err);

}  // namespace chipfall
