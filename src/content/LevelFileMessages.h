// The wording of the level file reader's refusals: where in the document a message points, how
// values from the file are shown, and the one-line LevelFileError itself. Only the reader uses it.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>

namespace chipfall::levelfile {

// A field, and for grids a row and column (for countOfEachTargetCount an entry); -1 is "none".
struct Where {
    std::string field;
    int row = -1;
    int column = -1;
    int entry = -1;
};

// `field "chip", row 2, column 5`
std::string WhereText(const Where& where);

// Text from the file (keys, string values) escaped to ASCII and cut short, in quotes.
std::string Quoted(const std::string& text);

// A value as a message shows it: numbers and names as written, lists and objects by kind.
std::string ValueText(const nlohmann::json& value);

// The JSON parser's own message without its exception-id prefix and with raw bytes masked.
std::string ParserMessage(const char* what);

// " (did you mean "width"?)" for a key close to a level field, else "".
std::string Suggestion(const std::string& key);

// Throws LevelFileError("FILE: detail"), with any line break in it turned into a space.
[[noreturn]] void FailFile(const std::string& file, const std::string& detail);

}  // namespace chipfall::levelfile
