/*
 * Turns a text of digit boards into checked rows and then, one board at a time, into levels.
 * Reading by path opens the file and passes its stream to the parser. The parser settles the
 * header first, since its counts decide how many rows follow, how wide they are and which digits
 * they may hold. The first breach throws, so a caller gets a whole set or none. Building a level
 * relies on those checks and does not repeat them.
 */
#include "content/PlainBoards.h"

#include <charconv>
#include <fstream>
#include <sstream>

namespace chipfall {

namespace {

std::string Where(const std::string& name, int line) {
    return name + ":" + std::to_string(line) + ": ";
}

// A line without the carriage return of a file written on Windows and without trailing blanks.
std::string Trimmed(std::string line) {
    // A line of blanks alone ends up empty, which the check after the last board counts on.
    // Leading blanks stay and count as cells.
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
        line.pop_back();
    return line;
}

// The whole word must be a number that fits an int: "8x" fails because parsing stops at the x, and
// "+8" because from_chars takes no plus sign.
bool ReadInt(std::istringstream& in, int& value) {
    std::string word;
    if (!(in >> word)) return false;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    return error == std::errc() && end == word.data() + word.size();
}

void CheckRange(const std::string& where, const char* what, int value, int low, int high) {
    if (value < low || value > high) {
        throw PlainBoardError(where + what + " " + std::to_string(value) + " is outside " +
                              std::to_string(low) + "-" + std::to_string(high));
    }
}

}  // namespace

PlainBoards ReadPlainBoards(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw PlainBoardError(file.string() + ": no such file or not readable");
    return ParsePlainBoards(in, file.string());
}

PlainBoards ParsePlainBoards(std::istream& in, const std::string& name) {
    std::string line;
    if (!std::getline(in, line)) throw PlainBoardError(Where(name, 1) + "the file is empty");
    std::istringstream header(Trimmed(line));
    int count = 0;
    PlainBoards set;
    std::string rest;
    // The reads run left to right and stop at the first failure. The last one succeeds only on a
    // fifth word, so "2 8 8 5 1" is refused.
    if (!ReadInt(header, count) || !ReadInt(header, set.rows) || !ReadInt(header, set.columns) ||
        !ReadInt(header, set.colours) || (header >> rest)) {
        throw PlainBoardError(Where(name, 1) +
                              "expected \"N R C K\" (boards, rows, columns, colours), not \"" +
                              Trimmed(line) + "\"");
    }
    // Zero passes and gives a set without boards.
    if (count < 0)
        throw PlainBoardError(Where(name, 1) + "the number of boards " + std::to_string(count) +
                              " is negative");
    // PlainBoardLevel walks no further than maxSize, so a larger board would lose cells.
    CheckRange(Where(name, 1), "the number of rows", set.rows, 1, LevelProfile::maxSize);
    CheckRange(Where(name, 1), "the number of columns", set.columns, 1, LevelProfile::maxSize);
    CheckRange(Where(name, 1), "the number of colours", set.colours, 1, 6);

    int number = 1;
    for (int b = 0; b < count; ++b) {
        std::vector<std::string>& board = set.boards.emplace_back();
        for (int r = 0; r < set.rows; ++r) {
            // Counted before the read, so a missing row is reported at the line where it should
            // stand.
            ++number;
            if (!std::getline(in, line)) {
                throw PlainBoardError(Where(name, number) + "the file ends in board " +
                                      std::to_string(b + 1) + " of " + std::to_string(count) +
                                      ", which needs " + std::to_string(set.rows) + " rows");
            }
            line = Trimmed(line);
            // There is at least one column, so a blank line between boards fails here too.
            if (static_cast<int>(line.size()) != set.columns) {
                throw PlainBoardError(Where(name, number) + "a row of " + std::to_string(line.size()) +
                                      " cells, expected " + std::to_string(set.columns));
            }
            for (size_t c = 0; c < line.size(); ++c) {
                // With 5 colours the first digit refused is '5'.
                if (line[c] < '0' || line[c] >= '0' + set.colours) {
                    throw PlainBoardError(Where(name, number) + "column " + std::to_string(c + 1) + ": '" +
                                          std::string(1, line[c]) + "' is not a colour 0-" +
                                          std::to_string(set.colours - 1));
                }
            }
            board.push_back(line);
        }
    }
    while (std::getline(in, line)) {
        ++number;
        if (!Trimmed(line).empty()) {
            throw PlainBoardError(Where(name, number) + "text after the last of the " +
                                  std::to_string(count) + " boards");
        }
    }
    return set;
}

LevelProfile PlainBoardLevel(const PlainBoards& set, size_t index) {
    LevelProfile level;
    level.width = set.columns;
    level.height = set.rows;
    level.chipCount = set.colours;
    // A bad index throws std::out_of_range here.
    const std::vector<std::string>& board = set.boards.at(index);
    // Covers the full grid, not just the board, so generators are switched off outside it as well.
    for (int r = 0; r < LevelProfile::maxSize; ++r) {
        for (int c = 0; c < LevelProfile::maxSize; ++c) {
            level.SetGenerator(c, r, false);
            if (r < set.rows && c < set.columns) {
                const char digit = board[static_cast<size_t>(r)][static_cast<size_t>(c)];
                // Chips count from 1: '0' becomes 1 and '4' becomes 5.
                level.SetChip(c, r, digit - '0' + 1);
            }
        }
    }
    return level;
}

}  // namespace chipfall
