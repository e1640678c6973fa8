/*
 * Pins down how level files are read, refused, written and stored. Text goes through ParseLevel
 * or, from disk, through LoadLevelFile, and a bad level comes out as a LevelFileError whose
 * message is compared word for word. Many inputs are made by patching one small valid level, so a
 * case differs from a good file just by the fields under test. The writing tests send a full level
 * out and read it back, which holds reader and writer to the same layout. The last tests read
 * fixture files and the game's first level.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "content/LevelFile.h"

namespace chipfall {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The smallest complete level: every required field, a 3 x 3 board, all grids left out.
const char* const kBase =
    R"({"width": 3, "height": 3, "chipCount": 4, "target": "Score", "limitation": "Moves",
    "moveCount": 10, "firstStarScore": 100, "secondStarScore": 200, "thirdStarScore": 300})";

// kBase with the fields of `overrides` (a JSON object) set over it; a null value removes the field.
std::string With(const std::string& overrides) {
    json document = json::parse(kBase);
    // A merge patch replaces lists whole, so a grid in the overrides is taken as it stands.
    // Patching {"width": null} gives a level without a width, which the reader then reports as
    // missing. The result is a parsed object written out again, so it cannot hold a key twice or
    // broken syntax; such cases pass their raw text instead.
    document.merge_patch(json::parse(overrides));
    return document.dump();
}

// Just LevelFileError is caught, so a refusal by another exception type escapes and fails the
// test. The fixed "(accepted)" makes a level that should have been refused show up plainly in the
// comparison.
std::string ErrorOf(const std::string& bytes) {
    try {
        ParseLevel(bytes, "t.json");
    } catch (const LevelFileError& error) {
        return error.what();
    }
    return "(accepted)";
}

std::string LoadErrorOf(const fs::path& file) {
    try {
        LoadLevelFile(file);
    } catch (const LevelFileError& error) {
        return error.what();
    }
    return "(loaded)";
}

void WriteFile(const fs::path& file, const std::string& bytes) {
    // Binary mode keeps the byte count exact, which the size limit tests depend on. The stream
    // closes at the end of the function, so the bytes are written before the loader opens the
    // file.
    std::ofstream out(file, std::ios::binary);
    out << bytes;
}

TEST(LevelFileRead, MinimalLevelTakesTheDefaultsOfANewProfile) {
    const LevelProfile profile = ParseLevel(kBase, "t.json");
    // An untouched profile supplies the expected grids, so the defaults need not be spelled out
    // here. The grids are dereferenced below to compare their contents; comparing the members
    // themselves would compare two different profiles' pointers.
    const LevelProfile fresh;
    EXPECT_EQ(profile.width, 3);
    EXPECT_EQ(profile.chipCount, 4);
    EXPECT_EQ(profile.moveCount, 10);
    EXPECT_EQ(profile.levelID, 0);
    EXPECT_EQ(profile.targetColorCount, 30);
    EXPECT_EQ(profile.duraction, 100);
    EXPECT_EQ(profile.stonePortion, 0.0f);
    EXPECT_EQ(*profile.slot, *fresh.slot);
    EXPECT_EQ(*profile.generator, *fresh.generator);
    EXPECT_EQ(*profile.sugarDrop, *fresh.sugarDrop);
    EXPECT_EQ(*profile.chip, *fresh.chip);
    EXPECT_EQ(*profile.countOfEachTargetCount, *fresh.countOfEachTargetCount);
}

// Rows are profile rows from the top and values run along x; flags may be 0/1 or true/false; every
// valid chip code (negative, 0-6, 9) and the edges of the other code ranges are accepted.
TEST(LevelFileRead, GridsAreRowsFromTheTopOfTheBoard) {
    // The inner lists are rows, so the second value of the first one belongs to x 1, y 0: the 0
    // there in "slot" makes GetSlot(1, 0) false. With four columns and two rows, swapped axes
    // would show.
    const LevelProfile profile = ParseLevel(With(R"({"width": 4, "height": 2,
        "slot":     [[1, 0, true, false], [1, 1, 1, 1]],
        "chip":     [[-7, 0, 6, 9], [1, 2, -1, 3]],
        "block":    [[0, 5, 1, 4], [0, 0, 0, 0]],
        "powerup":  [[0, 3, 0, 1], [2, 0, 0, 0]],
        "jelly":    [[0, 0, 0, 0], [0, 0, 0, 3]],
        "teleport": [[0, 0, 0, 0], [14, 0, 0, 1]],
        "wallV":    [[0, 0, 0, 0], [0, 1, 0, 0]],
        "wallH":    [[0, 0, 1, 0], [0, 0, 0, 0]]})"),
                                            "t.json");
    EXPECT_TRUE(profile.GetSlot(0, 0));
    EXPECT_FALSE(profile.GetSlot(1, 0));
    EXPECT_TRUE(profile.GetSlot(2, 0));
    EXPECT_FALSE(profile.GetSlot(3, 0));
    EXPECT_EQ(profile.GetChip(0, 0), -7);
    EXPECT_EQ(profile.GetChip(3, 0), 9);
    EXPECT_EQ(profile.GetChip(0, 1), 1);
    EXPECT_EQ(profile.GetChip(3, 1), 3);
    EXPECT_EQ(profile.GetBlock(1, 0), 5);
    EXPECT_EQ(profile.GetPowerup(1, 0), 3);
    EXPECT_EQ(profile.GetPowerup(0, 1), 2);
    EXPECT_EQ(profile.GetJelly(3, 1), 3);
    // Teleport codes number the cells of a grid 12 wide, starting at 1, whatever the board's own
    // width: 14 - 1 = 13 = 12 * 1 + 1. Code 0 is left free to mean no teleport.
    EXPECT_EQ(profile.GetTeleport(0, 1), 14);  // to column 1 of row 1
    EXPECT_EQ(profile.GetTeleport(3, 1), 1);   // to column 0 of row 0
    EXPECT_TRUE(profile.GetWallV(1, 1));
    EXPECT_TRUE(profile.GetWallH(2, 0));
    EXPECT_FALSE(profile.GetWallH(2, 1));
    // Outside the board the grid keeps its defaults.
    EXPECT_TRUE(profile.GetSlot(5, 0));
    EXPECT_TRUE(profile.GetGenerator(7, 0));
}

TEST(LevelFileRead, ScalarsAndEnumerationsByName) {
    // The null takes away the base level's moveCount of 10; with a Time limit the reader asks for
    // duraction instead and accepts the gap. The star scores begin at 1, the lowest accepted, and
    // end at the largest 32-bit integer.
    const LevelProfile profile = ParseLevel(With(R"({"levelID": 12, "level": 3, "targetColorCount": 0,
        "targetSugarDropsCount": 4, "stonePortion": 0.1, "target": "SugarDrop", "limitation": "Time",
        "moveCount": null, "duraction": 45, "countOfEachTargetCount": [1, 0, 2, 0, 0, 30],
        "firstStarScore": 1, "secondStarScore": 2, "thirdStarScore": 2147483647})"),
                                            "t.json");
    EXPECT_EQ(profile.levelID, 12);
    EXPECT_EQ(profile.level, 3);
    EXPECT_EQ(profile.targetColorCount, 0);
    EXPECT_EQ(profile.targetSugarDropsCount, 4);
    // Compared exactly: the text 0.1 must give the same float as the literal, with no rounding
    // error on the way.
    EXPECT_EQ(profile.stonePortion, 0.1f);
    EXPECT_EQ(profile.target, FieldTarget::SugarDrop);
    EXPECT_EQ(profile.limitation, Limitation::Time);
    EXPECT_EQ(profile.moveCount, 30);  // not needed by a Time level, so the default stays
    EXPECT_EQ(profile.duraction, 45);
    EXPECT_EQ(profile.GetTargetCount(2), 2);
    EXPECT_EQ(profile.GetTargetCount(5), 30);
    EXPECT_EQ(profile.thirdStarScore, 2147483647);
}

// The edges of the rules that keep a board playable: the fewest colours, a single cell, and bombs
// over stone codes in cells where no stone starts (a blocker or branch holds the cell, or it has no
// slot), which get a random colour like any empty cell.
TEST(LevelFileRead, PlayableEdgesAreAccepted) {
    // In the top row the blocks 5, 2 and 4 hold the cells with stone code 9, so bombs 1, 2 and 3
    // are accepted there. At x 2, y 1 the slot is 0, so bomb 1 over a 9 passes too. The
    // BombOnAStone case has a bomb over a 9 in an open cell, and that is refused.
    const LevelProfile profile = ParseLevel(With(R"({"chipCount": 3,
        "slot":    [[1, 1, 1], [1, 1, 0], [0, 0, 0]],
        "chip":    [[9, 9, 9], [9, 0, 9], [0, 0, 0]],
        "block":   [[5, 2, 4], [0, 0, 0], [0, 0, 0]],
        "powerup": [[1, 2, 3], [0, 0, 1], [0, 0, 0]]})"),
                                            "t.json");
    EXPECT_EQ(profile.chipCount, 3);
    EXPECT_EQ(profile.GetPowerup(0, 0), 1);
    EXPECT_EQ(profile.GetPowerup(2, 1), 1);
    // The slot grid is given as one row of one value, since a grid's shape has to match the width
    // and height.
    EXPECT_NO_THROW(ParseLevel(With(R"({"width": 1, "height": 1, "slot": [[1]]})"), "t.json"));
}

struct BrokenCase {
    // The name labels the case in test output, bytes is the whole document handed to the reader,
    // and message is the full text expected back, file name included.
    const char* name;
    std::string bytes;
    std::string message;
};

// GoogleTest prints parameters with this operator, so a failing case is shown by its name instead
// of a dump of its strings.
std::ostream& operator<<(std::ostream& out, const BrokenCase& c) {
    return out << c.name;
}

class LevelFileRefuses : public testing::TestWithParam<BrokenCase> {};

TEST_P(LevelFileRefuses, WithOneLineNamingFileFieldAndCell) {
    // The full text is compared, so the wording, the cell's position and the list of valid codes
    // are all part of what is promised: rewording an error means changing its case too. The search
    // for a line break covers messages that quote a value from the input.
    const std::string message = ErrorOf(GetParam().bytes);
    EXPECT_EQ(message, GetParam().message);
    EXPECT_EQ(message.find('\n'), std::string::npos);
}

// The 7 is the second value of the third list, which the message calls row 2, column 1, as
// positions count from 0. The fixture bad_chip_code.json is expected to give the same complaint.
const std::string kChipGrid7 = R"({"chip": [[0, 0, 0], [0, 0, 0], [0, 7, 0]]})";

// ShapeBeforeCodes has two faults, a 7 in row 0 and a short row 2, and the short row must be the
// one reported. The NUL case passes the length 11 because a string made from the bare literal
// would stop at the NUL. Teleport codes are 1 + column + 12 * row: 37 is column 0, row 3, below a
// board of height 3, and 15 is column 2, row 1, where that case has no slot. The code beyond 64
// bits is read as a floating-point number, hence 1e+20 in its message.
INSTANTIATE_TEST_SUITE_P(
    LevelFile, LevelFileRefuses,
    testing::Values(
        // Not a level document at all.
        BrokenCase{"Empty", "", "t.json: the file is empty; expected a JSON object of level fields"},
        BrokenCase{
            "Blank", "  \n ",
            "t.json: not valid JSON: parse error at line 2, column 2: syntax error while parsing value - "
            "unexpected end of input; expected '[', '{', or a literal"},
        BrokenCase{
            "Truncated", R"({"width": 3, "height": )",
            "t.json: not valid JSON: parse error at line 1, column 24: syntax error while parsing value - "
            "unexpected end of input; expected '[', '{', or a literal"},
        BrokenCase{
            "NotUtf8", "{\"width\": \"\xff\"}",
            "t.json: not valid JSON: parse error at line 1, column 12: syntax error while parsing value - "
            "invalid string: ill-formed UTF-8 byte; last read: '\"?'"},
        BrokenCase{"NulByteAfterALevel", With("{}") + std::string("\n \0 garbage", 11),
                   "t.json: a NUL byte at line 2, column 2; a level file is JSON text"},
        BrokenCase{"Array", "[1, 2]", "t.json: expected a JSON object of level fields, got a list of 2"},
        BrokenCase{"Number", "42", "t.json: expected a JSON object of level fields, got 42"},
        BrokenCase{"Null", "null", "t.json: expected a JSON object of level fields, got null"},
        // Keys.
        BrokenCase{"UnknownFieldNearAName", With(R"({"widht": 3})"),
                   "t.json: field \"widht\": unknown field (did you mean \"width\"?)"},
        BrokenCase{"UnknownField", With(R"({"colours": 3})"), "t.json: field \"colours\": unknown field"},
        BrokenCase{"DuplicateField", R"({"width": 3, "height": 3, "width": 4})",
                   "t.json: field \"width\": given twice"},
        BrokenCase{"MissingRequired", With(R"({"width": null})"),
                   "t.json: field \"width\": missing (a level file must give it)"},
        BrokenCase{"MissingCountOfTheLimit", With(R"({"limitation": "Time"})"),
                   "t.json: field \"duraction\": missing (a level file must give it)"},
        // Types.
        BrokenCase{"StringForInteger", With(R"({"width": "9"})"),
                   "t.json: field \"width\": expected an integer, got \"9\""},
        BrokenCase{"Fraction", With(R"({"height": 9.5})"),
                   "t.json: field \"height\": expected an integer, got 9.5"},
        BrokenCase{"BoolForInteger", With(R"({"chipCount": true})"),
                   "t.json: field \"chipCount\": expected an integer, got true"},
        BrokenCase{"NumberForName", With(R"({"target": 0})"),
                   "t.json: field \"target\": expected a name, got 0"},
        BrokenCase{"StringForPortion", With(R"({"stonePortion": "0"})"),
                   "t.json: field \"stonePortion\": expected a number from 0 to 1, got \"0\""},
        // Ranges of the scalars.
        BrokenCase{"WidthZero", With(R"({"width": 0})"), "t.json: field \"width\": 0 is outside 1-12"},
        BrokenCase{"WidthThirteen", With(R"({"width": 13})"), "t.json: field \"width\": 13 is outside 1-12"},
        BrokenCase{"HeightNegative", With(R"({"height": -1})"),
                   "t.json: field \"height\": -1 is outside 1-12"},
        BrokenCase{
            "ChipCountSeven", With(R"({"chipCount": 7})"),
            "t.json: field \"chipCount\": 7 is outside 3-6 (with fewer colours the refills keep making "
            "matches and the board never comes to rest)"},
        BrokenCase{
            "ChipCountOne", With(R"({"chipCount": 1})"),
            "t.json: field \"chipCount\": 1 is outside 3-6 (with fewer colours the refills keep making "
            "matches and the board never comes to rest)"},
        BrokenCase{
            "ChipCountTwo", With(R"({"chipCount": 2})"),
            "t.json: field \"chipCount\": 2 is outside 3-6 (with fewer colours the refills keep making "
            "matches and the board never comes to rest)"},
        BrokenCase{"MovesZero", With(R"({"moveCount": 0})"), "t.json: field \"moveCount\": 0 is below 1"},
        BrokenCase{"DurationZero", With(R"({"limitation": "Time", "duraction": 0})"),
                   "t.json: field \"duraction\": 0 is below 1"},
        BrokenCase{"LevelIdNegative", With(R"({"levelID": -1})"),
                   "t.json: field \"levelID\": -1 is negative"},
        BrokenCase{"LevelNegative", With(R"({"level": -3})"), "t.json: field \"level\": -3 is negative"},
        BrokenCase{"PortionAboveOne", With(R"({"stonePortion": 1.5})"),
                   "t.json: field \"stonePortion\": 1.5 is outside 0-1"},
        BrokenCase{"UnknownGoal", With(R"({"target": "score"})"),
                   "t.json: field \"target\": \"score\" is not a goal (valid: Score, Jelly, Block, Color, "
                   "SugarDrop)"},
        BrokenCase{"UnknownLimit", With(R"({"limitation": "Turns"})"),
                   "t.json: field \"limitation\": \"Turns\" is not a limit (valid: Moves, Time)"},
        BrokenCase{
            "TargetCountsFive", With(R"({"countOfEachTargetCount": [1, 2, 3, 4, 5]})"),
            "t.json: field \"countOfEachTargetCount\": expected a list of 6 counts (one per colour slot), "
            "got a list of 5"},
        BrokenCase{"TargetCountNegative", With(R"({"countOfEachTargetCount": [0, 0, -1, 0, 0, 0]})"),
                   "t.json: field \"countOfEachTargetCount\", entry 2: -1 is negative"},
        // Star scores.
        BrokenCase{"ThirdStarZero", With(R"({"thirdStarScore": 0})"),
                   "t.json: field \"thirdStarScore\": 0 is below 1"},
        BrokenCase{"SecondNotAboveFirst", With(R"({"secondStarScore": 100})"),
                   "t.json: field \"secondStarScore\": 100 is not above firstStarScore 100"},
        BrokenCase{"ThirdBelowSecond", With(R"({"thirdStarScore": 150})"),
                   "t.json: field \"thirdStarScore\": 150 is not above secondStarScore 200"},
        // Huge numbers.
        BrokenCase{"WidthBeyond32Bits", With(R"({"width": 4294967296})"),
                   "t.json: field \"width\": 4294967296 does not fit a 32-bit integer"},
        BrokenCase{"MovesBeyond32BitsNegative", With(R"({"moveCount": -2147483649})"),
                   "t.json: field \"moveCount\": -2147483649 does not fit a 32-bit integer"},
        BrokenCase{"CellBeyond64Bits",
                   With(R"({"jelly": [[0, 0, 0], [0, 99999999999999999999, 0], [0, 0, 0]]})"),
                   "t.json: field \"jelly\", row 1, column 1: 1e+20 does not fit a 32-bit integer"},
        BrokenCase{"NumberOverflow", R"({"moveCount": 1e400})",
                   "t.json: not valid JSON: number overflow parsing '1e400'"},
        // Grid shapes.
        BrokenCase{"GridNotAList", With(R"({"chip": 5})"),
                   "t.json: field \"chip\": expected a list of 3 rows, got 5"},
        BrokenCase{"GridTooManyRows", With(R"({"jelly": [[0, 0, 0], [0, 0, 0], [0, 0, 0], [0, 0, 0]]})"),
                   "t.json: field \"jelly\": expected 3 rows (the height), got 4"},
        BrokenCase{"GridShortRow", With(R"({"slot": [[1, 1, 1], [1, 1], [1, 1, 1]]})"),
                   "t.json: field \"slot\", row 1: expected 3 values (the width), got 2"},
        BrokenCase{"RowNotAList", With(R"({"block": [[0, 0, 0], {"a": 1}, [0, 0, 0]]})"),
                   "t.json: field \"block\", row 1: expected a list of 3 values, got an object"},
        BrokenCase{"ShapeBeforeCodes", With(R"({"chip": [[7, 0, 0], [0, 0, 0], [0, 0]]})"),
                   "t.json: field \"chip\", row 2: expected 3 values (the width), got 2"},
        // Cell codes.
        BrokenCase{
            "ChipCodeSeven", With(kChipGrid7),
            "t.json: field \"chip\", row 2, column 1: code 7 is not a chip code (valid: negative, 0-6, 9)"},
        BrokenCase{
            "ChipCodeEight", With(R"({"chip": [[0, 0, 8], [0, 0, 0], [0, 0, 0]]})"),
            "t.json: field \"chip\", row 0, column 2: code 8 is not a chip code (valid: negative, 0-6, 9)"},
        BrokenCase{
            "ChipCodeTen", With(R"({"chip": [[0, 0, 0], [10, 0, 0], [0, 0, 0]]})"),
            "t.json: field \"chip\", row 1, column 0: code 10 is not a chip code (valid: negative, 0-6, 9)"},
        BrokenCase{"ChipCodeString", With(R"({"chip": [[0, "a", 0], [0, 0, 0], [0, 0, 0]]})"),
                   "t.json: field \"chip\", row 0, column 1: expected an integer, got \"a\""},
        BrokenCase{"BlockCodeSix", With(R"({"block": [[0, 0, 0], [0, 0, 6], [0, 0, 0]]})"),
                   "t.json: field \"block\", row 1, column 2: code 6 is not a block code (valid: 0-5)"},
        BrokenCase{"BlockCodeNegative", With(R"({"block": [[-1, 0, 0], [0, 0, 0], [0, 0, 0]]})"),
                   "t.json: field \"block\", row 0, column 0: code -1 is not a block code (valid: 0-5)"},
        BrokenCase{"PowerupFour", With(R"({"powerup": [[0, 0, 0], [0, 0, 0], [0, 0, 4]]})"),
                   "t.json: field \"powerup\", row 2, column 2: code 4 is not a bomb code (valid: 0-3)"},
        BrokenCase{"PowerupNegative", With(R"({"powerup": [[0, -1, 0], [0, 0, 0], [0, 0, 0]]})"),
                   "t.json: field \"powerup\", row 0, column 1: code -1 is not a bomb code (valid: 0-3)"},
        BrokenCase{"JellyNegative", With(R"({"jelly": [[0, -1, 0], [0, 0, 0], [0, 0, 0]]})"),
                   "t.json: field \"jelly\", row 0, column 1: level -1 is negative (0 is no jelly)"},
        BrokenCase{
            "JellyAboveItsPictures", With(R"({"jelly": [[0, 0, 0], [0, 0, 0], [0, 4, 0]]})"),
            "t.json: field \"jelly\", row 2, column 1: level 4 is above 3, the highest jelly level the "
            "game draws"},
        // Boards that would load but could not be played.
        BrokenCase{
            "NoCell", With(R"({"slot": [[0, 0, 0], [0, 0, 0], [0, 0, 0]]})"),
            "t.json: field \"slot\": no cell of the board has a slot; a level needs at least one cell"},
        BrokenCase{"BombOnAStone", With(R"({"chip": [[0, 0, 0], [0, 0, 9], [0, 0, 0]],
                                           "powerup": [[0, 0, 0], [0, 0, 3], [0, 0, 0]]})"),
                   "t.json: field \"powerup\", row 1, column 2: bomb code 3 on a stone (chip code 9): a bomb "
                   "takes the colour of the chip it replaces, and a stone has none"},
        BrokenCase{"FlagTwo", With(R"({"wallV": [[2, 0, 0], [0, 0, 0], [0, 0, 0]]})"),
                   "t.json: field \"wallV\", row 0, column 0: value 2 is not 0, 1, true or false"},
        BrokenCase{"FlagString", With(R"({"generator": [[1, 1, "yes"], [0, 0, 0], [0, 0, 0]]})"),
                   "t.json: field \"generator\", row 0, column 2: expected 0, 1, true or false, got \"yes\""},
        // Teleports.
        BrokenCase{
            "TeleportNegative", With(R"({"teleport": [[0, 0, 0], [0, -2, 0], [0, 0, 0]]})"),
            "t.json: field \"teleport\", row 1, column 1: code -2 is not a teleport code (valid: 0 for "
            "none, 1-144 for a target)"},
        BrokenCase{
            "TeleportOutsideTheGrid", With(R"({"teleport": [[0, 0, 0], [0, 0, 0], [145, 0, 0]]})"),
            "t.json: field \"teleport\", row 2, column 0: code 145 points outside the 12 x 12 grid (valid: "
            "0-144)"},
        BrokenCase{
            "TeleportOutsideTheBoard", With(R"({"teleport": [[0, 4, 0], [0, 0, 0], [0, 0, 0]]})"),
            "t.json: field \"teleport\", row 0, column 1: code 4 points at column 3, row 0, outside the "
            "board (width 3, height 3)"},
        BrokenCase{
            "TeleportBelowTheBoard", With(R"({"teleport": [[0, 0, 0], [0, 0, 0], [0, 0, 37]]})"),
            "t.json: field \"teleport\", row 2, column 2: code 37 points at column 0, row 3, outside the "
            "board (width 3, height 3)"},
        BrokenCase{
            "TeleportToNoSlot", With(R"({"slot": [[1, 1, 1], [1, 1, 0], [1, 1, 1]],
                            "teleport": [[0, 0, 0], [0, 0, 0], [0, 0, 15]]})"),
            "t.json: field \"teleport\", row 2, column 2: code 15 points at column 2, row 1, which has no "
            "slot"},
        BrokenCase{
            "TeleportToItself", With(R"({"teleport": [[0, 0, 0], [0, 14, 0], [0, 0, 0]]})"),
            "t.json: field \"teleport\", row 1, column 1: code 14 points at column 1, row 1, its own cell"}));

TEST(LevelFileRefusesMessages, ShowLongKeysAndStringsCutShortAndEscaped) {
    const std::string longKey(100000, 'k');
    // A key of 100000 letters appears as its first 39 and three dots, so the message stays short
    // however long the key is.
    const std::string message = ErrorOf("{\"" + longKey + "\": 1}");
    EXPECT_EQ(message, "t.json: field \"" + std::string(39, 'k') + "...\": unknown field");
    // The raw string leaves the escapes to the JSON parser, which turns them into a real letter
    // and a real line break. The message has to escape them again, or the line break would split
    // it in two.
    EXPECT_EQ(
        ErrorOf(With(R"({"target": "Sc\u00f6re\n"})")),
        "t.json: field \"target\": \"Sc\\u00f6re\\n\" is not a goal (valid: Score, Jelly, Block, Color, "
        "SugarDrop)");
}

TEST(LevelFileRefusesMessages, DeepNestingIsRefusedWithoutCrashing) {
    // A reader that called itself for each level of 200000 brackets could run out of stack. The
    // message counts the entries of the outermost list, which is one however deep the nesting
    // goes.
    const std::string deep = std::string(200000, '[') + std::string(200000, ']');
    EXPECT_EQ(ErrorOf(deep), "t.json: expected a JSON object of level fields, got a list of 1");
    // Here the nesting sits inside a known field. The grid's own length is what gets reported, one
    // entry against a height of 3, and not what lies within that entry.
    EXPECT_EQ(ErrorOf(With(R"({"chip": [[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]})")),
              "t.json: field \"chip\": expected 3 rows (the height), got 1");
}

TEST(LevelFileRefusesMessages, SizeIsCheckedBeforeParsing) {
    // The braces add two bytes to a filling that already has the full limit. As JSON this is a
    // valid empty object, so parsing it first would lead to a complaint about a missing field; the
    // message about size shows which check comes first.
    const std::string huge = "{" + std::string(maxLevelFileBytes, ' ') + "}";
    EXPECT_EQ(ErrorOf(huge),
              "t.json: the file has more than 1048576 bytes (1 MiB); a level file has a few kilobytes");
    std::string padded = kBase;
    // Spaces bring the level to exactly the limit, which is still accepted: the limit itself is
    // allowed, and JSON permits blanks after the closing brace.
    padded.resize(maxLevelFileBytes, ' ');
    EXPECT_NO_THROW(ParseLevel(padded, "t.json"));
}

// A level with something in every grid, on a board that is not square so that x and y cannot swap.
LevelProfile FullLevel() {
    // Values such as moveCount 20, targetColorCount 20 and duraction 75 differ from the defaults
    // of 30, 30 and 100, so a field lost in writing cannot come back right by chance.
    LevelProfile profile;
    profile.levelID = 8;
    profile.level = 2;
    profile.width = 7;
    profile.height = 5;
    profile.chipCount = 5;
    profile.targetColorCount = 20;
    profile.targetSugarDropsCount = 2;
    profile.firstStarScore = 1200;
    profile.secondStarScore = 2500;
    profile.thirdStarScore = 4000;
    profile.stonePortion = 0.3f;
    profile.target = FieldTarget::Color;
    profile.limitation = Limitation::Time;
    profile.moveCount = 20;
    profile.duraction = 75;
    for (int i = 0; i < 6; ++i) profile.SetTargetCount(i, 5 * i);
    for (int y = 0; y < profile.height; ++y) {
        for (int x = 0; x < profile.width; ++x) {
            // Leaves holes along diagonals, for instance at x 3, y 1, where 4 % 5 is 4. The
            // teleports set below must not point at one of these, or the reader would refuse the
            // level.
            profile.SetSlot(x, y, (x + y) % 5 != 4);
            profile.SetGenerator(x, y, y == 0 && x % 2 == 0);
            profile.SetSugarDrop(x, y, y == profile.height - 1);
            constexpr int chipCodes[] = {-1, 0, 1, 2, 3, 4, 5, 6, 9};
            // The pattern moves on by two codes per row: row 0 runs from -1 to 5, row 1 from 1 to
            // 6 and then 9, so the nine listed codes all occur. The text and JSON tests below
            // spell out values from these rows and change with this formula.
            profile.SetChip(x, y, chipCodes[(x + 2 * y) % 9]);
            profile.SetJelly(x, y, (x + 2 * y) % 3);
            profile.SetBlock(x, y, (x * y) % 6);
            // A bomb over a stone that starts has no colour to take.
            const bool stoneStarts = profile.GetChip(x, y) == 9 && profile.GetBlock(x, y) == 0;
            // At x 6, y 1 the chip is 9 and the block is 6 % 6 = 0, so a stone starts there. The
            // plain pattern would put bomb 7 % 4 = 3 on it, and the level could not be read back.
            profile.SetPowerup(x, y, stoneStarts ? 0 : (x + y) % 4);
            profile.SetWallV(x, y, x % 3 == 1);
            profile.SetWallH(x, y, y % 2 == 1);
        }
    }
    // Code 1 leads from the board's last cell to column 0, row 0. The next one, 1 + 3 + 12 * 2 =
    // 28, leads to column 3, row 2, where (3 + 2) % 5 is 0 and so a slot exists.
    profile.SetTeleport(6, 4, 1);
    profile.SetTeleport(2, 1, 1 + 3 + 12 * 2);
    return profile;
}

void ExpectSameLevel(const LevelProfile& actual, const LevelProfile& expected) {
    EXPECT_EQ(actual.levelID, expected.levelID);
    EXPECT_EQ(actual.level, expected.level);
    EXPECT_EQ(actual.width, expected.width);
    EXPECT_EQ(actual.height, expected.height);
    EXPECT_EQ(actual.chipCount, expected.chipCount);
    EXPECT_EQ(actual.targetColorCount, expected.targetColorCount);
    EXPECT_EQ(actual.targetSugarDropsCount, expected.targetSugarDropsCount);
    EXPECT_EQ(actual.firstStarScore, expected.firstStarScore);
    EXPECT_EQ(actual.secondStarScore, expected.secondStarScore);
    EXPECT_EQ(actual.thirdStarScore, expected.thirdStarScore);
    // Exact on purpose for a float: the written text has to carry enough digits to give the same
    // value back.
    EXPECT_EQ(actual.stonePortion, expected.stonePortion);
    EXPECT_EQ(actual.target, expected.target);
    EXPECT_EQ(actual.limitation, expected.limitation);
    EXPECT_EQ(actual.moveCount, expected.moveCount);
    EXPECT_EQ(actual.duraction, expected.duraction);
    EXPECT_EQ(*actual.countOfEachTargetCount, *expected.countOfEachTargetCount);
    // Just the cells on the board are compared. A file holds as many rows as the height and as
    // many values as the width, so what a profile has beyond them is not carried over. The trace
    // adds the cell to a failure's output.
    for (int y = 0; y < expected.height; ++y) {
        for (int x = 0; x < expected.width; ++x) {
            SCOPED_TRACE("x " + std::to_string(x) + ", y " + std::to_string(y));
            EXPECT_EQ(actual.GetSlot(x, y), expected.GetSlot(x, y));
            EXPECT_EQ(actual.GetGenerator(x, y), expected.GetGenerator(x, y));
            EXPECT_EQ(actual.GetTeleport(x, y), expected.GetTeleport(x, y));
            EXPECT_EQ(actual.GetSugarDrop(x, y), expected.GetSugarDrop(x, y));
            EXPECT_EQ(actual.GetChip(x, y), expected.GetChip(x, y));
            EXPECT_EQ(actual.GetJelly(x, y), expected.GetJelly(x, y));
            EXPECT_EQ(actual.GetBlock(x, y), expected.GetBlock(x, y));
            EXPECT_EQ(actual.GetPowerup(x, y), expected.GetPowerup(x, y));
            EXPECT_EQ(actual.GetWallV(x, y), expected.GetWallV(x, y));
            EXPECT_EQ(actual.GetWallH(x, y), expected.GetWallH(x, y));
        }
    }
}

TEST(LevelFileWrite, FormattedLevelReadsBackTheSame) {
    const LevelProfile level = FullLevel();
    const std::string text = FormatLevelFile(level);
    // The round trip shows that reader and writer agree, but a mistake made by both, such as
    // swapped axes, would cancel out. The text itself is therefore checked as well.
    ExpectSameLevel(ParseLevel(text, "t.json"), level);
    // One grid row per line, profile row 0 first.
    EXPECT_NE(text.find("\"chip\": [\n    [-1, 0, 1, 2, 3, 4, 5],\n    [ 1, 2, 3, 4, 5, 6, 9],\n"),
              std::string::npos)
        << text;
    // The float nearest to 0.3 is about 0.300000012; the file must show the short form that reads
    // back as the same float.
    EXPECT_NE(text.find("\"stonePortion\": 0.3,"), std::string::npos) << text;
    EXPECT_NE(text.find("\"target\": \"Color\""), std::string::npos) << text;
}

TEST(LevelFileWrite, JsonHoldsGridsAsRowsOfTheBoard) {
    const json document = ToJson(FullLevel());
    ASSERT_EQ(document.at("chip").size(), 5u);
    ASSERT_EQ(document.at("chip").at(0).size(), 7u);
    // JSON takes the row first and the column second, the reverse of the profile's x, y. This is x
    // 6, y 1, where (6 + 2 * 1) % 9 = 8 picks the last of the chip codes, 9.
    EXPECT_EQ(document.at("chip").at(1).at(6), 9);
    EXPECT_EQ(document.at("teleport").at(4).at(6), 1);
    // Flags are written as the numbers 0 and 1; a JSON false would not compare equal to 0. The
    // cell is x 3, y 1, one of the level's holes.
    EXPECT_EQ(document.at("slot").at(1).at(3), 0);
    EXPECT_EQ(document.at("limitation"), "Time");
    EXPECT_EQ(document.at("countOfEachTargetCount"), json::parse("[0, 5, 10, 15, 20, 25]"));
}

class LevelFileOnDisk : public testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name give each test in each process a directory of its
        // own, so runs side by side do not overwrite or delete one another's files.
        directory_ =
            fs::temp_directory_path() / ("chipfall-levelfile-" + std::to_string(::getpid()) + "-" +
                                         testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(directory_);
    }
    // GoogleTest calls this after a failed assertion in the test body too, so the directory goes
    // away with whatever the test left in it.
    void TearDown() override { fs::remove_all(directory_); }

    fs::path directory_;
};

TEST_F(LevelFileOnDisk, SavedLevelLoadsBack) {
    const fs::path file = directory_ / "005.json";
    // FullLevel builds an equal profile at each call, so one can be saved and another can serve as
    // the expected value.
    SaveLevelFile(FullLevel(), file);
    ExpectSameLevel(LoadLevelFile(file), FullLevel());
}

TEST_F(LevelFileOnDisk, FilesThatCannotBeReadAreRefusedByName) {
    const fs::path missing = directory_ / "missing.json";
    EXPECT_EQ(LoadErrorOf(missing), missing.string() + ": no such file");
    EXPECT_EQ(LoadErrorOf(directory_), directory_.string() + ": a directory, not a level file");
    // Saving is not expected to create missing parent directories: a path that cannot be written
    // has to raise the same error type as one that cannot be read.
    EXPECT_THROW(SaveLevelFile(FullLevel(), directory_ / "no" / "such" / "dir.json"), LevelFileError);
}

TEST_F(LevelFileOnDisk, OversizedFileIsRefusedBeforeParsing) {
    const fs::path file = directory_ / "big.json";
    // Apart from its size this is valid JSON, an empty object padded to three times the limit, so
    // the message has to come from the size check.
    WriteFile(file, "{" + std::string(3 * maxLevelFileBytes, ' ') + "}");
    EXPECT_EQ(
        LoadErrorOf(file),
        file.string() + ": the file has more than 1048576 bytes (1 MiB); a level file has a few kilobytes");
    std::string exactlyTheLimit = kBase;
    // The limit is inclusive for files on disk too. Line breaks serve as padding, and the
    // moveCount of 10 shows that the level in front of them was really read.
    exactlyTheLimit.resize(maxLevelFileBytes, '\n');
    WriteFile(file, exactlyTheLimit);
    EXPECT_EQ(LoadLevelFile(file).moveCount, 10);
}

TEST(LevelFileFixtures, BrokenFilesNameTheirPath) {
    const fs::path fixtures = fs::path(CHIPFALL_FIXTURES_DIR) / "levels";
    const struct {
        const char* file;
        const char* message;
    } cases[] = {
        {"bad_chip_code.json",
         ": field \"chip\", row 2, column 1: code 7 is not a chip code (valid: negative, 0-6, 9)"},
        {"truncated.json",
         ": not valid JSON: parse error at line 3, column 28: syntax error while parsing object key - "
         "invalid string: missing closing quote; last read: '\"limit'; expected string literal"},
    };
    for (const auto& c : cases) {
        const fs::path file = fixtures / c.file;
        // From disk, the path stands where the parsing tests have "t.json", so the table holds
        // each message from the colon on and the path is put in front here.
        EXPECT_EQ(LoadErrorOf(file), file.string() + c.message);
    }
    const LevelProfile good = LoadLevelFile(fixtures / "good_small.json");
    EXPECT_EQ(good.limitation, Limitation::Time);
    EXPECT_FALSE(good.GetSlot(1, 1));
    // Code 4 stands for column 3, row 0, read here from the cell at x 4, y 3. Values off the
    // diagonal like this one would come out wrong if the loader swapped rows and columns.
    EXPECT_EQ(good.GetTeleport(4, 3), 4);
    EXPECT_TRUE(good.GetWallH(4, 1));
}

TEST(LevelFilePack, FirstLevelIsAPlainScoreLevel) {
    const LevelProfile level = LoadLevelFile(fs::path(CHIPFALL_LEVELS_DIR) / "001.json");
    EXPECT_EQ(level.width, 9);
    EXPECT_EQ(level.height, 9);
    EXPECT_EQ(level.target, FieldTarget::Score);
    EXPECT_EQ(level.limitation, Limitation::Moves);
    EXPECT_EQ(level.moveCount, 25);
    EXPECT_GE(level.chipCount, 5);
    EXPECT_LT(level.firstStarScore, level.secondStarScore);
    EXPECT_LT(level.secondStarScore, level.thirdStarScore);
    const LevelProfile fresh;
    // Equal grids mean the level changes none of a new profile's slots, generators or chips.
    // Giving the first level holes or preset chips would need this test changed as well.
    EXPECT_EQ(*level.slot, *fresh.slot);
    EXPECT_EQ(*level.generator, *fresh.generator);
    EXPECT_EQ(*level.chip, *fresh.chip);
}

}  // namespace
}  // namespace chipfall
