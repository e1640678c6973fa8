/*
 * Turns pieces of a refused level file into short printable text and throws the finished line as a
 * LevelFileError. Quoted does the escaping for WhereText and for string values in ValueText, while
 * Suggestion measures an unknown key against the names in LevelFileFields.h. The functions share
 * no state, so they can be called in any order; FailFile comes last because it does not return.
 */
#include "content/LevelFileMessages.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string_view>
#include <vector>

#include "content/LevelFile.h"
#include "content/LevelFileFields.h"

namespace chipfall::levelfile {

using nlohmann::json;

// Keys and strings come from the file and may be long or hold any character: escaped and cut
// short, a message stays one readable line.
std::string Quoted(const std::string& text) {
    constexpr std::size_t maxShown = 40;
    std::string quoted = json(text).dump(-1, ' ', true, json::error_handler_t::replace);
    // The cut removes the closing quote, so it is put back after the dots. Fifty plain letters
    // dump to 52 characters and show as the opening quote, 39 letters, then ..." at the end.
    if (quoted.size() > maxShown) quoted = quoted.substr(0, maxShown) + "...\"";
    return quoted;
}

std::string ValueText(const json& value) {
    switch (value.type()) {
        case json::value_t::array:
            return "a list of " + std::to_string(value.size());
        case json::value_t::object:
            return "an object";
        case json::value_t::string:
            return Quoted(value.get<std::string>());
        default:
            return value.dump();
    }
}

std::string WhereText(const Where& where) {
    std::string text = "field " + Quoted(where.field);
    // Zero is a real index, so only negative values are left out.
    if (where.row >= 0) text += ", row " + std::to_string(where.row);
    if (where.column >= 0) text += ", column " + std::to_string(where.column);
    if (where.entry >= 0) text += ", entry " + std::to_string(where.entry);
    return text;
}

// The parser's messages carry an "[json.exception...] " prefix and may quote raw bytes of the file.
std::string ParserMessage(const char* what) {
    std::string message(what);
    // Cuts only when the prefix stands at the very start and is closed; other messages pass whole.
    // The 2 skips the bracket and the space after it.
    if (const auto end = message.find("] ");
        message.rfind("[json.exception", 0) == 0 && end != std::string::npos) {
        message.erase(0, end + 2);
    }
    for (char& c : message) {
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7f) c = '?';
    }
    return message;
}

[[noreturn]] void FailFile(const std::string& file, const std::string& detail) {
    std::string message = file + ": " + detail;
    for (char& c : message) {
        if (c == '\n' || c == '\r') c = ' ';
    }
    throw LevelFileError(message);
}

namespace {

// Levenshtein distance with a single row: after pass i, row[j] is the cost of turning the first i
// characters of a into the first j of b. "widht" against "width" gives 2, as a swap of neighbours
// counts as two replacements.
std::size_t EditDistance(std::string_view a, std::string_view b) {
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            // Saved before it is overwritten, because it is the diagonal cell for the next j.
            const std::size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

}  // namespace

// A misspelt field is the commonest authoring slip; name the field that was probably meant.
std::string Suggestion(const std::string& key) {
    constexpr std::size_t maxDistance = 2;
    std::string_view best;
    // Starting one past the limit lets the strict comparison accept a distance of 2 but not 3. On
    // a tie the name considered first stays.
    std::size_t bestDistance = maxDistance + 1;
    auto consider = [&](std::string_view name) {
        // A key longer by three or more needs at least three deletions, so the table is not worth
        // computing, however long the key is.
        if (key.size() > name.size() + maxDistance) return;
        if (const std::size_t d = EditDistance(key, name); d < bestDistance) {
            bestDistance = d;
            best = name;
        }
    };
    for (std::string_view name : scalarFields) consider(name);
    consider(targetCountField);
    for (std::string_view name : gridFields) consider(name);
    if (best.empty()) return "";
    return " (did you mean \"" + std::string(best) + "\"?)";
}

}  // namespace chipfall::levelfile
