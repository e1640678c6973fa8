#include "session/MoveSearch.h"

#include <array>
#include <string_view>
#include <utility>

#include "board/FieldAssistant.h"
#include "board/LevelProfile.h"
#include "board/Slot.h"
#include "board/SlotForChip.h"
#include "chips/Chip.h"
#include "platform/SceneObject.h"

namespace chipfall {

namespace {

using Move = SessionAssistant::Move;
using Solution = SessionAssistant::Solution;

// The board is framed by a border of cells that no run passes through, so that the walks need no
// bounds checks: cell (x, y) sits at index (x + 1) + stride * (y + 1), stride = width + 2.
constexpr int maxFramed = (LevelProfile::maxSize + 2) * (LevelProfile::maxSize + 2);
// The colour of a cell no run passes through: a hole, an empty holder, a colourless chip or one
// that cannot match (being destroyed). Chips that can match have colour ids from 0.
constexpr int noRun = -1;

// What a cell's holder holds, as far as the search cares. A pair exchanges these.
struct Held {
    int colour = noRun;
    int potencial = 0;
    bool chip = false;
    // Of a kind other than "SimpleChip": two such side by side are a move of their own.
    bool special = false;
};

// What the grids say about a cell for the pair rules, which go by the grids alone.
struct CellRules {
    int chip = -1;
    // It has a slot, no blocker and a chip id other than -1.
    bool pairable = false;
    bool wallRight = false;
    bool wallUp = false;
};

// A new board is all frame; Read fills in the cells.
struct Board {
    int width = 0;
    int height = 0;
    int stride = 0;
    std::array<Held, maxFramed> held;
    std::array<CellRules, maxFramed> grid;

    int Index(int x, int y) const { return (x + 1) + stride * (y + 1); }
};

constexpr std::string_view plainKind = "SimpleChip";

// The board as it stands. The cells are those of the builder's table, which has the board's size.
// The chips are gathered in a loop of their own: each is a chain of loads from one object to the
// next, and short independent chains let the processor follow many cells at once.
void Read(const FieldAssistant& builder, Board& board) {
    const Field& field = *builder.field;
    const std::vector<Ref<Slot>>& cells = builder.GetCells();
    board.width = field.width;
    board.height = field.height;
    board.stride = field.width + 2;
    const size_t count = static_cast<size_t>(field.width) * static_cast<size_t>(field.height);

    std::array<const Chip*, LevelProfile::cellCount> chips;
    for (size_t cell = 0; cell < count; ++cell) {
        const Slot* slot = field.slots[cell] ? cells[cell].Get() : nullptr;
        chips[cell] = slot && slot->slotForChip ? slot->slotForChip->GetChip() : nullptr;
    }

    for (int y = 0; y < field.height; ++y) {
        for (int x = 0; x < field.width; ++x) {
            const size_t cell = static_cast<size_t>(x + field.width * y);
            const size_t i = static_cast<size_t>(board.Index(x, y));
            CellRules& rules = board.grid[i];
            rules.chip = field.chips[cell];
            rules.pairable = field.slots[cell] && field.blocks[cell] < 1 && rules.chip != -1;
            rules.wallRight = field.wallsV[cell];
            rules.wallUp = field.wallsH[cell];

            const Chip* chip = chips[cell];
            if (!chip) continue;
            Held& content = board.held[i];
            content.chip = true;
            content.special = std::string_view(chip->chipType) != plainKind;
            // With nothing falling a chip can match while it has a colour and is not being
            // destroyed (Chip::IsMatcheble).
            if (chip->id >= 0 && !chip->destroing) {
                content.colour = chip->id;
                content.potencial = chip->GetPotencial();
            }
        }
    }
}

struct Run {
    int count = 0;
    int potencial = 0;
};

Run Walk(const Board& board, int origin, int step, int colour) {
    Run run;
    for (int i = origin + step; board.held[static_cast<size_t>(i)].colour == colour; i += step) {
        ++run.count;
        run.potencial += board.held[static_cast<size_t>(i)].potencial;
    }
    return run;
}

// Whether a chip of `colour` (a colour id, not noRun) at `origin` would stand in a line of three,
// its pair partner lying at origin + `partner` and holding another colour, so that the line along
// the pair can only run away from the partner. `across` is the step of the other axis. A second step
// is only looked at past a first one on the board, so it never leaves the frame.
inline bool LinesUp(const Board& board, int origin, int colour, int partner, int across) {
    const auto same = [&](int i) { return board.held[static_cast<size_t>(i)].colour == colour; };
    return (same(origin - partner) && same(origin - 2 * partner)) ||
           (same(origin + across) && (same(origin - across) || same(origin + 2 * across))) ||
           (same(origin - across) && same(origin - 2 * across));
}

// The analysis of one cell as the chip holder makes it, on the search's own copy of the board:
// the walks from the origin in the four directions, right, left, up, down.
std::optional<Solution> Analyse(const Board& board, int x, int y) {
    const int origin = board.Index(x, y);
    const int colour = board.held[static_cast<size_t>(origin)].colour;
    if (colour == noRun) return std::nullopt;
    const int up = board.stride;
    const Run right = Walk(board, origin, 1, colour);
    const Run left = Walk(board, origin, -1, colour);
    const Run above = Walk(board, origin, up, colour);
    const Run below = Walk(board, origin, -up, colour);
    if (right.count + left.count < 2 && above.count + below.count < 2) return std::nullopt;
    Solution s;
    s.posH = right.count;
    s.negH = left.count;
    s.posV = above.count;
    s.negV = below.count;
    s.h = s.posH + s.negH >= 2;
    s.v = s.posV + s.negV >= 2;
    s.x = x;
    s.y = y;
    s.id = colour;
    s.count = 1 + (s.v ? s.posV + s.negV : 0) + (s.h ? s.posH + s.negH : 0);
    s.potencial = (s.v ? above.potencial + below.potencial : 0) +
                  (s.h ? right.potencial + left.potencial : 0) +
                  board.held[static_cast<size_t>(origin)].potencial;
    return s;
}

// One pair, with the rules of the analysis-based search: the chips are exchanged only when both
// cells hold one, the richer match becomes the solution, and two special kinds always count.
// Most pairs make nothing; they are told apart from the neighbours alone, without the exchange.
void Consider(Board& board, int fromX, int fromY, int toX, int toY, std::vector<Move>& moves) {
    const int a = board.Index(fromX, fromY);
    const int b = board.Index(toX, toY);
    Held& from = board.held[static_cast<size_t>(a)];
    Held& to = board.held[static_cast<size_t>(b)];
    const bool exchange = from.chip && to.chip;
    const Held& atFrom = exchange ? to : from;
    const Held& atTo = exchange ? from : to;
    const bool bombPair = atFrom.special && atTo.special;
    // Equal colours on both sides cannot come from pairs with different grid ids; should they,
    // the full analysis below still answers exactly.
    if (atFrom.colour != atTo.colour || atFrom.colour == noRun) {
        const int across = b - a == 1 ? board.stride : 1;
        const bool first = atFrom.colour != noRun && LinesUp(board, a, atFrom.colour, b - a, across);
        const bool second = atTo.colour != noRun && LinesUp(board, b, atTo.colour, a - b, across);
        if (!first && !second && !bombPair) return;
    }

    if (exchange) std::swap(from, to);
    Move move{fromX, fromY, toX, toY, Analyse(board, fromX, fromY), 0};
    if (move.solution) move.potencial = move.solution->potencial;
    if (std::optional<Solution> second = Analyse(board, toX, toY)) {
        if (!move.solution || move.potencial < second->potencial) move.solution = second;
        move.potencial += second->potencial;
    }
    if (exchange) std::swap(from, to);
    if (move.potencial != 0 || bombPair) moves.push_back(move);
}

bool Pairable(const Board& board, int a, int b) {
    const CellRules& first = board.grid[static_cast<size_t>(a)];
    const CellRules& second = board.grid[static_cast<size_t>(b)];
    return first.pairable && second.pairable && first.chip != second.chip;
}

}  // namespace

const FieldAssistant* SearchableBoard() {
    const FieldAssistant* builder = FieldAssistant::main;
    if (!builder || !builder->Object().IsActiveInHierarchy() || !LevelProfile::main || !builder->field)
        return nullptr;
    const SceneObject* root = builder->slotFolder.Get();
    if (!root || root->IsDestroying()) return nullptr;
    return builder;
}

std::optional<std::vector<Move>> SearchMoves(const FieldAssistant& builder) {
    const Field& field = *builder.field;
    if (field.width > LevelProfile::maxSize || field.height > LevelProfile::maxSize) return std::nullopt;
    // Cells set up by hand, outside the builder's table, are found by name only.
    if (builder.GetCells().size() != static_cast<size_t>(field.width) * static_cast<size_t>(field.height))
        return std::nullopt;
    if (const SessionAssistant* session = SessionAssistant::main; session && session->gravity != 0)
        return std::nullopt;

    Board board;
    Read(builder, board);
    std::vector<Move> moves;
    // Room for the moves of the richest boards, so that the list is allocated once.
    moves.reserve(64);
    for (int x = 0; x + 1 < board.width; ++x) {
        for (int y = 0; y < board.height; ++y) {
            const int a = board.Index(x, y);
            if (Pairable(board, a, a + 1) && !board.grid[static_cast<size_t>(a)].wallRight)
                Consider(board, x, y, x + 1, y, moves);
        }
    }
    for (int x = 0; x < board.width; ++x) {
        for (int y = 0; y + 1 < board.height; ++y) {
            const int a = board.Index(x, y);
            if (Pairable(board, a, a + board.stride) && !board.grid[static_cast<size_t>(a)].wallUp)
                Consider(board, x, y, x, y + 1, moves);
        }
    }
    return moves;
}

}  // namespace chipfall
