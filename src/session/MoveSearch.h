// MoveSearch: the move search of SessionAssistant::FindMoves without touching the board. It reads
// the board description's grids and, once per call, what each cell's holder holds, and analyses
// only the two cells of each pair with the chips exchanged in its own copy. The hint, every pass of
// a shuffle and the bot call it; SessionAssistant::FindMovesReference is the answer it must equal.
#pragma once

#include <optional>
#include <vector>

#include "session/SessionAssistant.h"

namespace chipfall {

class FieldAssistant;

// The builder's board when a move search may look at it: the builder's object active, a level
// current, and a board that is built and not being removed. None otherwise (no board, no moves).
const FieldAssistant* SearchableBoard();

// The moves of `board` in search order, or none while chips are falling: a chip in flight is
// matchable or not by where it is on the screen, which only the analysis on the board can tell.
std::optional<std::vector<SessionAssistant::Move>> SearchMoves(const FieldAssistant& board);

}  // namespace chipfall
