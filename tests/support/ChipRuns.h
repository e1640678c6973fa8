// ChipRuns: whether a swap lines up a colour, read off a board's chip grid. The soak test and the
// swap-cycle benchmark pick their swaps with it; the game's own analysis is MatchAnaliz.
#pragma once

#include <cstdint>
#include <utility>

#include "board/Field.h"
#include "board/Side.h"
#include "board/Utils.h"

namespace chipfall::testing {

// Does the colour at (x, y) of `ids` lie on a straight run of three.
inline bool OnRun(const Grid<int32_t>& ids, int x, int y) {
    const int id = ids(x, y);
    if (id < 0 || id >= 6) return false;
    auto same = [&](int cx, int cy) { return ids.Contains(cx, cy) && ids(cx, cy) == id; };
    int horizontal = 1;
    for (int cx = x - 1; same(cx, y); --cx) ++horizontal;
    for (int cx = x + 1; same(cx, y); ++cx) ++horizontal;
    int vertical = 1;
    for (int cy = y - 1; same(x, cy); --cy) ++vertical;
    for (int cy = y + 1; same(x, cy); ++cy) ++vertical;
    return horizontal >= 3 || vertical >= 3;
}

// Would swapping the chip of (x, y) with its neighbour towards `side` line up a colour.
inline bool SwapLinesUp(const Grid<int32_t>& chips, int x, int y, Side side) {
    const int bx = x + Utils::SideOffsetX(side);
    const int by = y + Utils::SideOffsetY(side);
    if (!chips.Contains(x, y) || !chips.Contains(bx, by)) return false;
    Grid<int32_t> ids = chips;
    std::swap(ids(x, y), ids(bx, by));
    return OnRun(ids, x, y) || OnRun(ids, bx, by);
}

}  // namespace chipfall::testing
