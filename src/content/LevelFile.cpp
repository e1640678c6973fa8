/*
 * Turns the JSON text of one level into a LevelProfile, or stops at the first broken rule with an
 * error that names the file and the place in it. LoadLevelFile reads the bytes from disk and hands
 * them to ParseLevel, which refuses unusable input, parses the rest and notes the top-level keys
 * as written. A LevelReader then fills a profile that starts with its defaults. The order of its
 * steps matters: the board size and the limitation are read before the fields that depend on them,
 * slots before teleports, and rules that span several grids come last.
 */
#include "content/LevelFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <vector>

#include "content/LevelFileFields.h"
#include "content/LevelFileMessages.h"
#include "content/Sprites.h"

namespace chipfall {

namespace {

using levelfile::FailFile;
using levelfile::ParserMessage;
using levelfile::Quoted;
using levelfile::Suggestion;
using levelfile::ValueText;
using levelfile::Where;
using levelfile::WhereText;
using nlohmann::json;

// Held in 64 bits so a parsed number can be compared with them before it is narrowed. int32Max as
// an upper bound also means "no limit of its own", which RangeText relies on.
constexpr int64_t int32Max = std::numeric_limits<int32_t>::max();
constexpr int64_t int32Min = std::numeric_limits<int32_t>::min();
constexpr int32_t stoneCode = 9;
// Block codes 1-3 are the block's levels and 4, 5 are weed and branch, so the code table itself
// keeps blocks within their pictures.
static_assert(obstacleLevelPictures == 3, "block codes 1-3 must stay the levels that have pictures");

// Words a range error by the kind of bound. With max at int32Max the value can only have failed at
// the low end, so -3 for a minimum of 0 gives "-3 is negative" and 0 for a minimum of 1 gives "0
// is below 1". With a real upper bound both ends are shown, as in "7 is outside 0-5".
std::string RangeText(int64_t value, int64_t min, int64_t max) {
    const std::string shown = std::to_string(value);
    if (max == int32Max) {
        return min == 0 ? shown + " is negative" : shown + " is below " + std::to_string(min);
    }
    return shown + " is outside " + std::to_string(min) + "-" + std::to_string(max);
}

// Serves one document: profile_ collects the values as they pass their checks, and since a failure
// throws, a half-filled profile is never returned.
class LevelReader {
public:
    LevelReader(const json& document, const std::string& file) : document_(document), file_(file) {}

    // The sequence is part of the checking. Width and height must be in place before the grids,
    // whose shape is measured against them, and limitation before moveCount and duraction.
    LevelProfile Read(const std::vector<std::string>& keysInOrder) {
        CheckKeys(keysInOrder);
        ReadInt("levelID", profile_.levelID, 0, int32Max, false);
        ReadInt("level", profile_.level, 0, int32Max, false);
        ReadInt("width", profile_.width, 1, LevelProfile::maxSize, true);
        ReadInt("height", profile_.height, 1, LevelProfile::maxSize, true);
        ReadInt("chipCount", profile_.chipCount, minChipCount, LevelProfile::targetCountSize, true,
                "with fewer colours the refills keep making matches and the board never comes to rest");
        ReadInt("targetColorCount", profile_.targetColorCount, 0, int32Max, false);
        ReadInt("targetSugarDropsCount", profile_.targetSugarDropsCount, 0, int32Max, false);
        ReadStarScores();
        ReadStonePortion();
        ReadTarget();
        ReadLimitation();
        // The limitation just read decides which of these two is required. The other may be left
        // out, but if it is given it must still be at least 1.
        ReadInt("moveCount", profile_.moveCount, 1, int32Max, profile_.limitation == Limitation::Moves);
        ReadInt("duraction", profile_.duraction, 1, int32Max, profile_.limitation == Limitation::Time);
        ReadTargetCounts();
        ReadGrids();
        CheckSomeCellExists();
        CheckBombsHaveAColour();
        return profile_;
    }

private:
    // Being noreturn lets callers use a pointer right after the null check that calls this, and
    // lets functions with a result end in it without a return.
    [[noreturn]] void Fail(const Where& where, const std::string& detail) const {
        FailFile(file_, WhereText(where) + ": " + detail);
    }

    // Null means the field is absent. A field written as JSON null is found, and so fails its
    // reader's type check instead of falling back to the default.
    const json* Find(std::string_view field) const {
        const auto found = document_.find(field);
        return found == document_.end() ? nullptr : &*found;
    }

    // Runs before any field is read, so a misspelt required field is reported as unknown, with a
    // suggestion, rather than as missing. The views in the set point into keysInOrder, which
    // outlives them.
    void CheckKeys(const std::vector<std::string>& keysInOrder) const {
        std::set<std::string_view> seen;
        for (const std::string& key : keysInOrder) {
            if (!levelfile::IsLevelField(key)) Fail({key}, "unknown field" + Suggestion(key));
            // The parser keeps only the last of two equal keys; a silent overwrite would hide a slip.
            if (!seen.insert(key).second) Fail({key}, "given twice");
        }
    }

    // The unsigned test must come first: the library's is_number_integer is also true for unsigned
    // numbers, and reading one above the int64 range as int64_t would change its value. So
    // 3000000000 is caught in the first branch and -3000000000 in the second.
    int32_t ToInt32(const Where& where, const json& value) const {
        if (value.is_number_unsigned()) {
            const uint64_t number = value.get<uint64_t>();
            if (number > static_cast<uint64_t>(int32Max)) {
                Fail(where, std::to_string(number) + " does not fit a 32-bit integer");
            }
            return static_cast<int32_t>(number);
        }
        if (value.is_number_integer()) {
            const int64_t number = value.get<int64_t>();
            if (number < int32Min || number > int32Max) {
                Fail(where, std::to_string(number) + " does not fit a 32-bit integer");
            }
            return static_cast<int32_t>(number);
        }
        // Integers too long for 64 bits arrive as floating-point numbers.
        if (value.is_number_float()) {
            // Whole numbers beyond 32 bits, such as 1e20, get the message about size. Others fall
            // through to the type error: 2.5, but also 3.0, because a number written with a
            // fraction is not taken as an integer.
            const double number = value.get<double>();
            if (std::trunc(number) == number && (number < int32Min || number > int32Max)) {
                Fail(where, value.dump() + " does not fit a 32-bit integer");
            }
        }
        Fail(where, "expected an integer, got " + ValueText(value));
    }

    // An absent optional field leaves the target untouched, which is how the profile's defaults
    // survive. The value is stored only once it has passed the range check.
    void ReadInt(const char* field, int32_t& into, int64_t min, int64_t max, bool required,
                 std::string_view whyTheRange = {}) const {
        const json* value = Find(field);
        if (value == nullptr) {
            if (required) Fail({field}, "missing (a level file must give it)");
            return;
        }
        const int32_t number = ToInt32({field}, *value);
        if (number < min || number > max) {
            // The reason is added only where the caller gave one, for bounds that the numbers
            // alone would not explain.
            const std::string why = whyTheRange.empty() ? "" : " (" + std::string(whyTheRange) + ")";
            Fail({field}, RangeText(number, min, max) + why);
        }
        into = number;
    }

    // The three scores must rise strictly: 100, 200, 300 passes, while 100, 100, 300 is refused at
    // secondStarScore. They are all read first, so the comparisons use the file's values.
    void ReadStarScores() {
        ReadInt("firstStarScore", profile_.firstStarScore, 1, int32Max, true);
        ReadInt("secondStarScore", profile_.secondStarScore, 1, int32Max, true);
        ReadInt("thirdStarScore", profile_.thirdStarScore, 1, int32Max, true);
        if (profile_.secondStarScore <= profile_.firstStarScore) {
            Fail({"secondStarScore"}, std::to_string(profile_.secondStarScore) +
                                          " is not above firstStarScore " +
                                          std::to_string(profile_.firstStarScore));
        }
        if (profile_.thirdStarScore <= profile_.secondStarScore) {
            Fail({"thirdStarScore"}, std::to_string(profile_.thirdStarScore) +
                                         " is not above secondStarScore " +
                                         std::to_string(profile_.secondStarScore));
        }
    }

    // Whole numbers 0 and 1 are accepted as well as fractions. The range is checked on the double,
    // before narrowing, because a value a hair above 1 could round to exactly 1 as a float and
    // slip through.
    void ReadStonePortion() {
        const json* value = Find("stonePortion");
        if (value == nullptr) return;
        if (!value->is_number())
            Fail({"stonePortion"}, "expected a number from 0 to 1, got " + ValueText(*value));
        const double portion = value->get<double>();
        if (portion < 0 || portion > 1) Fail({"stonePortion"}, value->dump() + " is outside 0-1");
        profile_.stonePortion = static_cast<float>(portion);
    }

    // The result refers to the string inside the parsed document, so it stays valid only as long
    // as that document does.
    const std::string& ReadName(const char* field) const {
        const json* value = Find(field);
        if (value == nullptr) Fail({field}, "missing (a level file must give it)");
        if (!value->is_string()) Fail({field}, "expected a name, got " + ValueText(*value));
        return value->get_ref<const std::string&>();
    }

    void ReadTarget() {
        const std::string& name = ReadName("target");
        const auto target = ParseFieldTarget(name);
        if (!target)
            Fail({"target"}, Quoted(name) + " is not a goal (valid: Score, Jelly, Block, Color, SugarDrop)");
        profile_.target = *target;
    }

    void ReadLimitation() {
        const std::string& name = ReadName("limitation");
        const auto limitation = ParseLimitation(name);
        if (!limitation) Fail({"limitation"}, Quoted(name) + " is not a limit (valid: Moves, Time)");
        profile_.limitation = *limitation;
    }

    void ReadTargetCounts() {
        const std::string field(levelfile::targetCountField);
        const json* value = Find(field);
        if (value == nullptr) return;
        // A list of another length is refused whole, so counts cannot slide onto the wrong colour
        // slot.
        if (!value->is_array() || value->size() != LevelProfile::targetCountSize) {
            Fail({field}, "expected a list of 6 counts (one per colour slot), got " + ValueText(*value));
        }
        for (int i = 0; i < LevelProfile::targetCountSize; ++i) {
            // The entry's index goes in the last place; the two -1 values fill the row and column,
            // which a plain list does not have.
            const Where where{field, -1, -1, i};
            const int32_t count = ToInt32(where, (*value)[static_cast<std::size_t>(i)]);
            if (count < 0) Fail(where, RangeText(count, 0, int32Max));
            profile_.SetTargetCount(i, count);
        }
    }

    // The whole shape is checked before any cell, so a grid drawn for another board size is
    // reported as such rather than as a bad code somewhere inside it.
    template <class OnCell>
    void ForEachCell(const char* field, OnCell onCell) const {
        // An absent grid means the callback never runs and the profile keeps its default cells.
        const json* grid = Find(field);
        if (grid == nullptr) return;
        const auto width = static_cast<std::size_t>(profile_.width);
        const auto height = static_cast<std::size_t>(profile_.height);
        if (!grid->is_array()) {
            Fail({field}, "expected a list of " + std::to_string(height) + " rows, got " + ValueText(*grid));
        }
        if (grid->size() != height) {
            Fail({field}, "expected " + std::to_string(height) + " rows (the height), got " +
                              std::to_string(grid->size()));
        }
        for (std::size_t y = 0; y < height; ++y) {
            const json& row = (*grid)[y];
            const Where where{field, static_cast<int>(y)};
            if (!row.is_array()) {
                Fail(where, "expected a list of " + std::to_string(width) + " values, got " + ValueText(row));
            }
            if (row.size() != width) {
                Fail(where, "expected " + std::to_string(width) + " values (the width), got " +
                                std::to_string(row.size()));
            }
        }
        for (int y = 0; y < profile_.height; ++y) {
            for (int x = 0; x < profile_.width; ++x) {
                // Where takes the row first, the callback the column first. The third value of the
                // second row is reported as row 1, column 2 and handed on as x = 2, y = 1.
                onCell(Where{field, y, x}, (*grid)[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)],
                       x, y);
            }
        }
    }

    // Only real integers count as flags: 2 is refused by value, and 1.0 is refused by type because
    // it arrives as a floating-point number.
    bool ToBool(const Where& where, const json& value) const {
        if (value.is_boolean()) return value.get<bool>();
        if (value.is_number_integer()) {
            if (value == 0 || value == 1) return value == 1;
            Fail(where, "value " + value.dump() + " is not 0, 1, true or false");
        }
        Fail(where, "expected 0, 1, true or false, got " + ValueText(value));
    }

    // Takes the profile's setter as a member pointer, so the flag grids share one reader and
    // differ only in field name and setter.
    template <class Setter>
    void ReadFlagGrid(const char* field, Setter set) {
        ForEachCell(field, [&](const Where& where, const json& value, int x, int y) {
            (profile_.*set)(x, y, ToBool(where, value));
        });
    }

    // The slot grid has to come first, because CheckTeleport asks whether a teleport's target has
    // a slot. Each cell is checked before it is stored.
    void ReadGrids() {
        ReadFlagGrid("slot", &LevelProfile::SetSlot);
        ReadFlagGrid("generator", &LevelProfile::SetGenerator);
        ForEachCell("teleport", [&](const Where& where, const json& value, int x, int y) {
            const int32_t code = ToInt32(where, value);
            CheckTeleport(where, code, x, y);
            profile_.SetTeleport(x, y, code);
        });
        ReadFlagGrid("sugarDrop", &LevelProfile::SetSugarDrop);
        ForEachCell("chip", [&](const Where& where, const json& value, int x, int y) {
            const int32_t code = ToInt32(where, value);
            // Any negative code passes and is stored as written. Above 6 only the stone code 9 is
            // let through, so 7, 8 and 10 are refused.
            if (code > 6 && code != 9) {
                Fail(where, "code " + std::to_string(code) + " is not a chip code (valid: negative, 0-6, 9)");
            }
            profile_.SetChip(x, y, code);
        });
        ForEachCell("jelly", [&](const Where& where, const json& value, int x, int y) {
            const int32_t level = ToInt32(where, value);
            if (level < 0) Fail(where, "level " + std::to_string(level) + " is negative (0 is no jelly)");
            // The limit follows the number of pictures, so with 3 of them a jelly level of 4 is
            // refused here instead of reaching the drawing code.
            if (level > obstacleLevelPictures) {
                Fail(where, "level " + std::to_string(level) + " is above " +
                                std::to_string(obstacleLevelPictures) +
                                ", the highest jelly level the game draws");
            }
            profile_.SetJelly(x, y, level);
        });
        ForEachCell("block", [&](const Where& where, const json& value, int x, int y) {
            const int32_t code = ToInt32(where, value);
            if (code < 0 || code > 5) {
                Fail(where, "code " + std::to_string(code) + " is not a block code (valid: 0-5)");
            }
            profile_.SetBlock(x, y, code);
        });
        ForEachCell("powerup", [&](const Where& where, const json& value, int x, int y) {
            const int32_t code = ToInt32(where, value);
            if (code < 0 || code > 3) {
                Fail(where, "code " + std::to_string(code) + " is not a bomb code (valid: 0-3)");
            }
            profile_.SetPowerup(x, y, code);
        });
        ReadFlagGrid("wallV", &LevelProfile::SetWallV);
        ReadFlagGrid("wallH", &LevelProfile::SetWallH);
    }

    // Works on the finished profile rather than the JSON, so it holds for a file without a slot
    // grid too.
    void CheckSomeCellExists() const {
        for (int y = 0; y < profile_.height; ++y) {
            for (int x = 0; x < profile_.width; ++x) {
                if (profile_.GetSlot(x, y)) return;
            }
        }
        Fail({"slot"}, "no cell of the board has a slot; a level needs at least one cell");
    }

    // A preset bomb takes the colour of the chip it replaces, and a stone has none. A stone in a
    // blocked or branch cell never starts, so a bomb there gets a random colour like any empty cell.
    void CheckBombsHaveAColour() const {
        for (int y = 0; y < profile_.height; ++y) {
            for (int x = 0; x < profile_.width; ++x) {
                const int32_t bomb = profile_.GetPowerup(x, y);
                // Needs the slot, chip, block and powerup grids together, hence its place after
                // ReadGrids. A bomb code 2 on chip 9 with block 0 is refused; the same cell with
                // block 1 passes.
                if (bomb == 0 || !profile_.GetSlot(x, y) || profile_.GetChip(x, y) != stoneCode ||
                    profile_.GetBlock(x, y) != 0) {
                    continue;
                }
                Fail(Where{"powerup", y, x},
                     "bomb code " + std::to_string(bomb) +
                         " on a stone (chip code 9): a bomb takes the colour of the chip it replaces, and a "
                         "stone has none");
            }
        }
    }

    // Runs after the slot grid is read, so the target's slot is the one the level will have.
    void CheckTeleport(const Where& where, int32_t code, int x, int y) const {
        if (code == 0) return;
        const std::string shown = "code " + std::to_string(code);
        if (code < 0) Fail(where, shown + " is not a teleport code (valid: 0 for none, 1-144 for a target)");
        if (code > LevelProfile::cellCount)
            Fail(where, shown + " points outside the 12 x 12 grid (valid: 0-144)");
        // Codes count cells from 1, row by row across the full 12-wide grid, whatever the board's
        // own width. Code 15 gives 14 % 12 = 2 and 14 / 12 = 1, so column 2, row 1, even on a
        // board 9 wide.
        const int targetX = (code - 1) % LevelProfile::maxSize;
        const int targetY = (code - 1) / LevelProfile::maxSize;
        const std::string target =
            shown + " points at column " + std::to_string(targetX) + ", row " + std::to_string(targetY);
        // Comes before the slot lookup, so a target inside the full grid but off this board is
        // reported as outside rather than as lacking a slot.
        if (targetX >= profile_.width || targetY >= profile_.height) {
            Fail(where, target + ", outside the board (width " + std::to_string(profile_.width) +
                            ", height " + std::to_string(profile_.height) + ")");
        }
        if (!profile_.GetSlot(targetX, targetY)) Fail(where, target + ", which has no slot");
        if (targetX == x && targetY == y) Fail(where, target + ", its own cell");
    }

    // Both references belong to the caller and must outlive the reader. ParseLevel uses it as a
    // temporary, within one expression.
    const json& document_;
    const std::string& file_;
    LevelProfile profile_;
};

}  // namespace

LevelProfile ParseLevel(std::string_view bytes, const std::string& fileNameForMessages) {
    const std::string& file = fileNameForMessages;
    if (bytes.size() > maxLevelFileBytes) {
        FailFile(file, "the file has more than " + std::to_string(maxLevelFileBytes) +
                           " bytes (1 MiB); a level file has a few kilobytes");
    }
    if (bytes.empty()) FailFile(file, "the file is empty; expected a JSON object of level fields");
    // The parser takes a NUL byte for the end of the input and would ignore whatever follows it.
    if (const std::size_t nul = bytes.find('\0'); nul != std::string_view::npos) {
        const std::string_view before = bytes.substr(0, nul);
        const std::size_t lineStart = before.rfind('\n');
        const std::size_t line = 1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
        const std::size_t column = lineStart == std::string_view::npos ? nul + 1 : nul - lineStart;
        FailFile(file, "a NUL byte at line " + std::to_string(line) + ", column " + std::to_string(column) +
                           "; a level file is JSON text");
    }

    // The top-level keys in the order they are written, which the parsed object no longer keeps
    // (it sorts them and drops repeats).
    std::vector<std::string> keys;
    // Depth 1 picks the keys of the outermost object and leaves out those of nested ones.
    // Returning true keeps the value in the document; false would drop it.
    const json::parser_callback_t collectKeys = [&keys](int depth, json::parse_event_t event, json& parsed) {
        if (event == json::parse_event_t::key && depth == 1) keys.push_back(parsed.get<std::string>());
        return true;
    };
    json document;
    try {
        document = json::parse(bytes.begin(), bytes.end(), collectKeys);
    } catch (const json::exception& error) {
        FailFile(file, "not valid JSON: " + ParserMessage(error.what()));
    }
    // A bare number or a list is valid JSON too, and must be stopped here because the reader looks
    // fields up by name.
    if (!document.is_object()) {
        FailFile(file, "expected a JSON object of level fields, got " + ValueText(document));
    }
    return LevelReader(document, file).Read(keys);
}

LevelProfile LoadLevelFile(const std::filesystem::path& file) {
    const std::string name = file.string();
    std::error_code error;
    // This overload reports trouble through its result instead of throwing a filesystem error, so
    // a missing file ends in FailFile like the other refusals.
    const auto status = std::filesystem::status(file, error);
    if (!std::filesystem::exists(status)) FailFile(name, "no such file");
    // Checked separately because on some platforms a directory can be opened as a stream and fails
    // only when read.
    if (std::filesystem::is_directory(status)) FailFile(name, "a directory, not a level file");

    std::ifstream in(file, std::ios::binary);
    if (!in) FailFile(name, "cannot be opened for reading");
    // The size the file system reports is not trusted (a pipe or a growing file); read in chunks
    // and stop one byte past the limit.
    std::string bytes;
    std::vector<char> chunk(64 * 1024);
    // The comparison includes the limit itself, so a file of exactly that size gets one more read
    // to show whether anything follows. The last read is usually short, so gcount says how much of
    // the chunk is real: 70000 bytes arrive as 65536 and then 4464.
    while (bytes.size() <= maxLevelFileBytes && in) {
        in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        bytes.append(chunk.data(), static_cast<std::size_t>(in.gcount()));
    }
    // Reaching the end sets the stream's fail and eof bits but not bad, so testing bad alone keeps
    // a normal short last read from counting as an error.
    if (in.bad()) FailFile(name, "cannot be read");
    // One byte over the limit is kept on purpose: ParseLevel then refuses the file for its size.
    // Cut to the limit exactly, it would be parsed as if it were complete.
    if (bytes.size() > maxLevelFileBytes) bytes.resize(maxLevelFileBytes + 1);
    return ParseLevel(bytes, name);
}

}  // namespace chipfall
