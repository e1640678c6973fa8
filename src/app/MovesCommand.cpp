/*
 * Runs the game's move search on boards read from a file, without a window. One engine and one
 * game scene serve all the boards: each board in turn becomes the current level, is stepped until
 * it rests, then searched and printed. Moves go to `out`, errors and timings to `err`, so the
 * results can be read by another program.
 */
#include "MovesCommand.h"

#include <algorithm>
#include <ctime>
#include <ostream>
#include <vector>

#include "backends/headless/HeadlessEngine.h"
#include "board/FieldAssistant.h"
#include "board/LevelProfile.h"
#include "content/GameScene.h"
#include "content/PlainBoards.h"

namespace chipfall {

namespace {

// Each search is repeated this often on every board, so that the clock's grain does not matter.
constexpr int timedRepeats = 100;
// Bounds the wait, so that a board that never settles ends the command with an error.
constexpr int64_t settleFrames = 6000;

double CpuMicroseconds(std::clock_t from, std::clock_t to) {
    return 1e6 * static_cast<double>(to - from) / CLOCKS_PER_SEC;
}

// Mean CPU microseconds of one call of `search`.
template <class Search>
double MeanMicroseconds(Search search) {
    const std::clock_t start = std::clock();
    for (int i = 0; i < timedRepeats; ++i) search();
    return CpuMicroseconds(start, std::clock()) / timedRepeats;
}

}  // namespace

// Session rows count from the bottom, printed ones from the top. With 8 rows, a move from x 2, y 3
// to x 2, y 4 has its upper cell in row 8 - 1 - 4 = 3 and becomes "3,2-4,2".
std::string MoveText(const SessionAssistant::Move& move, int rows) {
    // The upper cell of a vertical pair is its second one.
    const int top = rows - 1 - std::max(move.fromY, move.toY);
    const int bottom = rows - 1 - std::min(move.fromY, move.toY);
    return std::to_string(top) + "," + std::to_string(move.fromX) + "-" + std::to_string(bottom) + "," +
           std::to_string(move.toX);
}

int RunMoves(const MovesOptions& options, std::ostream& out, std::ostream& err) {
    PlainBoards set;
    try {
        set = ReadPlainBoards(options.boards);
    } catch (const PlainBoardError& error) {
        err << "chipfall moves: " << error.what() << '\n';
        return 1;
    }

    HeadlessEngine engine;
    GameScene game = BuildGameScene(engine.GetEngine(), {.synthesiseSound = false});
    SessionAssistant& session = *game.session;
    LevelProfile level;
    // Points at the local `level`, which the loop overwrites for each board; it is cleared before
    // the returns below because `level` ends with this function.
    LevelProfile::main = &level;
    double reference = 0;
    double fast = 0;
    int status = 0;
    for (size_t b = 0; b < set.boards.size(); ++b) {
        level = PlainBoardLevel(set, b);
        game.field->CreateField();
        // The first chips fly in; the search looks at the board at rest.
        if (!engine.StepUntil([&] { return session.CanIWait(); }, settleFrames)) {
            err << "chipfall moves: board " << b + 1 << " did not come to rest within " << settleFrames
                << " frames\n";
            LevelProfile::main = nullptr;
            return 1;
        }

        const std::vector<SessionAssistant::Move> moves = session.FindMoves();
        out << moves.size();
        for (const SessionAssistant::Move& move : moves) out << ' ' << MoveText(move, set.rows);
        out << '\n';

        if (!options.time) continue;
        if (session.FindMovesReference() != moves) {
            err << "chipfall moves: board " << b + 1 << ": the two searches disagree\n";
            // A disagreement sets the exit code but does not stop the run, so the remaining boards
            // are still printed.
            status = 1;
        }
        // Adds up one mean per board; the sums are divided by the number of boards at the end, so
        // means of 30 and 50 are reported as 40.
        reference += MeanMicroseconds([&] { return session.FindMovesReference(); });
        fast += MeanMicroseconds([&] { return session.FindMoves(); });
    }
    LevelProfile::main = nullptr;

    // An empty set has no average, and dividing by its size would be a division by zero.
    if (options.time && !set.boards.empty()) {
        const double boards = static_cast<double>(set.boards.size());
        err.setf(std::ios::fixed);
        err.precision(2);
        err << "moves: reference " << reference / boards << " us/board, fast " << fast / boards
            << " us/board\n";
    }
    return status;
}

}  // namespace chipfall
