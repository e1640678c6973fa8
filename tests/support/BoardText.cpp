/*
 * Turns a board drawn as text into a LevelProfile and on into a Field, and writes the chips of a
 * Field back as text. SplitRows cuts the drawing into cells, a CellReader decodes each cell, and
 * ToProfile checks the shape and stores the result. Profile rows count from the top while field
 * rows count from the bottom, so ToField flips them and ChipsOf flips them back. A drawing that
 * cannot be read ends in std::invalid_argument with the reason, and the cell if one is at fault.
 */
#include "support/BoardText.h"

#include <cctype>
#include <optional>
#include <stdexcept>
#include <vector>

#include "platform/Random.h"

namespace chipfall::testing {

namespace {

// The error messages in ToProfile spell this limit out as 12, so they have to follow if maxSize
// changes.
constexpr int kMax = LevelProfile::maxSize;

// Splits at line ends and then at any run of whitespace. Blank lines give no row, so a raw string
// may begin and end with a line break and be indented freely.
std::vector<std::vector<std::string>> SplitRows(std::string_view text) {
    std::vector<std::vector<std::string>> rows;
    size_t start = 0;
    // The comparison includes the end of the text, where one last empty line is read and dropped;
    // start then becomes size + 1 and the loop ends.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::vector<std::string> cells;
        std::string cell;
        for (size_t i = start; i < end; ++i) {
            const char c = text[i];
            // The cast is needed because isspace is undefined for negative values, which a plain
            // char can hold. A carriage return counts as whitespace too.
            if (std::isspace(static_cast<unsigned char>(c))) {
                if (!cell.empty()) cells.push_back(std::move(cell));
                // A string that has been moved from has an unspecified value, so it is cleared
                // before the next cell is collected.
                cell.clear();
            } else {
                cell += c;
            }
        }
        // The last cell of a line has no whitespace behind it and would be lost without this.
        if (!cell.empty()) cells.push_back(std::move(cell));
        if (!cells.empty()) rows.push_back(std::move(cells));
        start = end + 1;
    }
    return rows;
}

// One drawn cell, read into the profile's codes.
struct CellMarks {
    bool slot = true;
    int chip = 0;
    int jelly = 0;
    // 0 is no blocker, 1 to 3 are the levels of b, 4 comes from w and 5 from %.
    int block = 0;
    int powerup = 0;
    int teleport = 0;
    bool wallRight = false;
    bool wallBelow = false;
    bool generator = false;
    bool sugarDrop = false;
};

// Reads one cell, keeping its place in pos_. It holds the cell by reference, so the text must
// outlive it, and it needs at least one character, which SplitRows ensures by dropping empty
// cells.
class CellReader {
public:
    CellReader(const std::string& cell, int row, int column) : cell_(cell), row_(row), column_(column) {}

    // The first character is the chip or ground and the rest are marks in any order. "1p2|" gives
    // chip 1, powerup 2 and a wall on the right, while "12" fails because 2 is not a mark.
    CellMarks Read() {
        CellMarks marks;
        const char chip = cell_[0];
        if (chip == '.') {
            marks.chip = 0;
        } else if (chip >= '1' && chip <= '6') {
            marks.chip = chip - '0';
        } else if (chip == 'S') {
            marks.chip = Field::stoneCode;
        } else if (chip == '-') {
            // An empty cell is still a slot that chips can enter, unlike #, which takes the slot
            // itself away.
            marks.chip = -1;
        } else if (chip == '#') {
            marks.slot = false;
        } else {
            Fail("it must start with one of . 1-6 S - #");
        }
        // The loop header does not advance pos_: the body takes the mark, and Number takes the
        // digits that belong to it.
        for (pos_ = 1; pos_ < cell_.size();) {
            const char mark = cell_[pos_++];
            switch (mark) {
                case 'j':
                    // The number is optional here, so j alone means 1; p and t refuse to go
                    // without one.
                    marks.jelly = Number().value_or(1);
                    break;
                case 'b':
                    SetBlocker(marks, Number().value_or(1));
                    if (marks.block > 3) Fail("a block has a level of 1 to 3");
                    break;
                case 'w':
                    SetBlocker(marks, 4);
                    break;
                case '%':
                    SetBlocker(marks, 5);
                    break;
                case 'p':
                    marks.powerup = Required("p");
                    break;
                case 't':
                    marks.teleport = Required("t");
                    break;
                case '|':
                    marks.wallRight = true;
                    break;
                case '_':
                    marks.wallBelow = true;
                    break;
                case '^':
                    marks.generator = true;
                    break;
                case 'v':
                    marks.sugarDrop = true;
                    break;
                default:
                    Fail(std::string("unknown mark '") + mark + "' (marks: j b w % p t | _ ^ v)");
            }
        }
        return marks;
    }

private:
    // Takes all digits at the current place, so j12 is 12 and not 1 followed by a mark. Without a
    // digit it returns nothing and leaves pos_ where it was.
    std::optional<int> Number() {
        if (pos_ >= cell_.size() || !std::isdigit(static_cast<unsigned char>(cell_[pos_])))
            return std::nullopt;
        int value = 0;
        while (pos_ < cell_.size() && std::isdigit(static_cast<unsigned char>(cell_[pos_]))) {
            value = value * 10 + (cell_[pos_++] - '0');
        }
        return value;
    }
    int Required(const char* mark) {
        std::optional<int> value = Number();
        if (!value) Fail(std::string("the mark ") + mark + " needs a number");
        // Reached only with a value, because Fail throws and never returns.
        return *value;
    }
    // The marks b, w and % share one field, so a second one would silently replace the first;
    // "1b2w" is refused instead.
    void SetBlocker(CellMarks& marks, int code) {
        if (marks.block != 0) Fail("a cell has at most one blocker");
        marks.block = code;
    }
    // Row and column are counted from 0 as drawn, so row 0 is the top line, not the bottom row of
    // the board.
    [[noreturn]] void Fail(const std::string& reason) const {
        throw std::invalid_argument("BoardText: row " + std::to_string(row_) + ", column " +
                                    std::to_string(column_) + ", cell \"" + cell_ + "\": " + reason);
    }

    const std::string& cell_;
    int row_;
    int column_;
    size_t pos_ = 0;
};

// Letters stand for the codes 0 to 5. The null character means that the code has no letter, and
// ChipsOf then writes it as a number.
char ChipLetter(int32_t code) {
    static constexpr char letters[] = {'R', 'G', 'B', 'Y', 'P', 'O'};
    if (code < 0) return '-';
    if (code < 6) return letters[code];
    if (code == Field::stoneCode) return 'S';
    return '\0';
}

}  // namespace

LevelProfile BoardText::ToProfile(std::string_view text) {
    const auto rows = SplitRows(text);
    // Tested before rows[0] is read, which does not exist for a blank drawing.
    if (rows.empty() || rows.size() > static_cast<size_t>(kMax)) {
        throw std::invalid_argument("BoardText: a board has 1 to 12 rows, this drawing has " +
                                    std::to_string(rows.size()));
    }
    // The first row sets the width for all others. It cannot be 0, because SplitRows keeps no
    // empty rows.
    const size_t width = rows[0].size();
    if (width > static_cast<size_t>(kMax)) {
        throw std::invalid_argument("BoardText: a board has 1 to 12 columns, row 0 has " +
                                    std::to_string(width));
    }
    LevelProfile level;
    level.width = static_cast<int32_t>(width);
    level.height = static_cast<int32_t>(rows.size());
    // Generators and sugar drops have defaults in the profile. They stay if the drawing has no
    // such mark; a single mark anywhere makes the drawing decide for every cell.
    bool generatorsDrawn = false;
    bool sugarDropsDrawn = false;
    std::vector<std::vector<CellMarks>> cells;
    for (size_t r = 0; r < rows.size(); ++r) {
        if (rows[r].size() != width) {
            throw std::invalid_argument("BoardText: row " + std::to_string(r) + " has " +
                                        std::to_string(rows[r].size()) + " cells, row 0 has " +
                                        std::to_string(width));
        }
        auto& row = cells.emplace_back();
        for (size_t x = 0; x < width; ++x) {
            row.push_back(CellReader(rows[r][x], static_cast<int>(r), static_cast<int>(x)).Read());
            generatorsDrawn |= row.back().generator;
            sugarDropsDrawn |= row.back().sugarDrop;
        }
    }
    // Clears the full grid and not just the drawn part, so no default is left outside the board.
    // This has to come before the loop that stores the drawn marks.
    for (int y = 0; y < kMax; ++y) {
        for (int x = 0; x < kMax; ++x) {
            if (generatorsDrawn) level.SetGenerator(x, y, false);
            if (sugarDropsDrawn) level.SetSugarDrop(x, y, false);
        }
    }
    // The row index is used as drawn, with row 0 at the top; the flip happens later, in ToField.
    for (int r = 0; r < level.height; ++r) {
        for (int x = 0; x < level.width; ++x) {
            const CellMarks& cell = cells[static_cast<size_t>(r)][static_cast<size_t>(x)];
            level.SetSlot(x, r, cell.slot);
            level.SetChip(x, r, cell.chip);
            level.SetJelly(x, r, cell.jelly);
            level.SetBlock(x, r, cell.block);
            level.SetPowerup(x, r, cell.powerup);
            level.SetTeleport(x, r, cell.teleport);
            level.SetWallV(x, r, cell.wallRight);
            level.SetWallH(x, r, cell.wallBelow);
            if (generatorsDrawn) level.SetGenerator(x, r, cell.generator);
            if (sugarDropsDrawn) level.SetSugarDrop(x, r, cell.sugarDrop);
        }
    }
    return level;
}

// Copies the profile cell by cell, codes unchanged, and turns the rows over. On a board of height
// 2, field row 0 comes from profile row 1.
Field BoardText::ToField(const LevelProfile& level, Random& random) {
    const int w = level.width, h = level.height;
    Field field(w, h, random);
    field.chipCount = level.chipCount;
    for (int x = 0; x < w; ++x) {
        for (int y = 0; y < h; ++y) {
            const int r = h - 1 - y;
            field.slots(x, y) = level.GetSlot(x, r);
            field.generator(x, y) = level.GetGenerator(x, r);
            field.sugarDrop(x, y) = level.GetSugarDrop(x, r);
            field.teleport(x, y) = level.GetTeleport(x, r);
            field.jellies(x, y) = level.GetJelly(x, r);
            field.blocks(x, y) = level.GetBlock(x, r);
            field.chips(x, y) = level.GetChip(x, r);
            field.powerUps(x, y) = level.GetPowerup(x, r);
            // A field keeps walls only between two cells, so a wall drawn on the right edge of the
            // last column is dropped.
            if (x + 1 < w) field.wallsV(x, y) = level.GetWallV(x, r);
            // The wall flag of a profile row lies under that row, between board rows y and y + 1.
            if (y + 1 < h) field.wallsH(x, y) = level.GetWallH(x, h - 2 - y);
        }
    }
    return field;
}

Field BoardText::ToField(std::string_view text, int chipCount, Random& random) {
    LevelProfile level = ToProfile(text);
    // Set after parsing because a drawing says nothing about how many kinds of chip the level
    // uses.
    level.chipCount = chipCount;
    return ToField(level, random);
}

// Writes the top row first, as in a drawing, but the result is meant for comparison: ToProfile
// would refuse letters such as R or G.
std::string BoardText::ChipsOf(const Field& field) {
    std::string text;
    for (int y = field.height - 1; y >= 0; --y) {
        for (int x = 0; x < field.width; ++x) {
            if (x > 0) text += ' ';
            const int32_t code = field.chips(x, y);
            // Checked before the chip code, so a hole reads as # whatever code is stored there.
            if (!field.slots(x, y)) {
                text += '#';
            } else if (const char letter = ChipLetter(code)) {
                text += letter;
            } else {
                text += std::to_string(code);
            }
        }
        // Line breaks go between rows only, so the text has none at its end and expected strings
        // must not have one either.
        if (y > 0) text += '\n';
    }
    return text;
}

}  // namespace chipfall::testing
