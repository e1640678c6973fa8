// PlainBoards: boards written as plain text, one digit per cell, for the move search tools. The
// first line is "N R C K" (boards, rows, columns, colours), then N boards of R lines of C digits
// 0 to K - 1, the top row first. `chipfall moves`, its tests and the benchmarks read them and
// build each board as a level.
#pragma once

#include <cstddef>
#include <filesystem>
#include <istream>
#include <stdexcept>
#include <string>
#include <vector>

#include "board/LevelProfile.h"

namespace chipfall {

// A file that breaks the format; the message names the file and the line.
class PlainBoardError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct PlainBoards {
    int rows = 0;
    int columns = 0;
    int colours = 0;
    // Each board as its rows of digits, the top row first.
    std::vector<std::vector<std::string>> boards;
};

PlainBoards ReadPlainBoards(const std::filesystem::path& file);
// `name` is what the messages call the text.
PlainBoards ParsePlainBoards(std::istream& in, const std::string& name);

// The level of one board: a cell for every digit, holding a chip of colour slot d, and no
// generators, so that the board keeps its chips.
LevelProfile PlainBoardLevel(const PlainBoards& set, size_t index);

}  // namespace chipfall
