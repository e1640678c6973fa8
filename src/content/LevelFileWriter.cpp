/*
 * Turns a LevelProfile into the text of a level file and saves it. ToJson gathers the fields in
 * one JSON object, and FormatLevelFile takes them out again in the order of the lists in
 * LevelFileFields.h, because the object itself sorts its keys by name. SaveLevelFile writes that
 * text to disk. A new field has to go into both ToJson and a list: if it is only listed, at()
 * throws, and if it is only in ToJson, it is silently left out of the file.
 */
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "content/DecimalText.h"
#include "content/LevelFile.h"
#include "content/LevelFileFields.h"

namespace chipfall {

namespace {

using nlohmann::json;

// The float's shortest decimal text read back as a double: 0.1f is written 0.1, not
// 0.10000000149011612, and still reads back as the same float.
double ShortestDecimal(float value) {
    return std::strtod(ShortestDecimalText(value).c_str(), nullptr);
}

// The getter is a pointer to a member function called with (x, y), while the result is indexed
// [y][x], one inner array per row. The cast makes each cell a JSON integer whatever integral or
// enum type the getter returns.
template <class Getter>
json Grid(const LevelProfile& profile, Getter get) {
    json rows = json::array();
    for (int y = 0; y < profile.height; ++y) {
        json row = json::array();
        for (int x = 0; x < profile.width; ++x) row.push_back(static_cast<int32_t>((profile.*get)(x, y)));
        rows.push_back(std::move(row));
    }
    return rows;
}

// One row per line, every value right-aligned to the widest of the grid, so columns line up.
std::string FormatGrid(const json& grid) {
    // A first pass finds the widest cell, minus sign included. With the values -1, 0 and 12 the
    // width is 2, and 0 is written with one space before it.
    std::size_t cellWidth = 1;
    for (const json& row : grid) {
        for (const json& value : row) cellWidth = std::max(cellWidth, value.dump().size());
    }
    std::string text = "[\n";
    for (std::size_t y = 0; y < grid.size(); ++y) {
        text += "    [";
        for (std::size_t x = 0; x < grid[y].size(); ++x) {
            const std::string value = grid[y][x].dump();
            if (x > 0) text += ",";
            text += std::string(cellWidth - value.size(), ' ') + value;
        }
        // JSON allows no comma after the last element, so the last row ends without one.
        text += y + 1 < grid.size() ? "],\n" : "]\n";
    }
    return text + "  ]";
}

}  // namespace

json ToJson(const LevelProfile& profile) {
    json document = json::object();
    document["levelID"] = profile.levelID;
    document["level"] = profile.level;
    document["width"] = profile.width;
    document["height"] = profile.height;
    document["chipCount"] = profile.chipCount;
    document["targetColorCount"] = profile.targetColorCount;
    document["targetSugarDropsCount"] = profile.targetSugarDropsCount;
    document["firstStarScore"] = profile.firstStarScore;
    document["secondStarScore"] = profile.secondStarScore;
    document["thirdStarScore"] = profile.thirdStarScore;
    document["stonePortion"] = ShortestDecimal(profile.stonePortion);
    document["target"] = std::string(ToString(profile.target));
    document["limitation"] = std::string(ToString(profile.limitation));
    document["moveCount"] = profile.moveCount;
    document["duraction"] = profile.duraction;
    // The pointer is followed without a test, so the profile must have its list of counts in place
    // before it is written.
    document[std::string(levelfile::targetCountField)] = *profile.countOfEachTargetCount;
    document["slot"] = Grid(profile, &LevelProfile::GetSlot);
    document["generator"] = Grid(profile, &LevelProfile::GetGenerator);
    document["teleport"] = Grid(profile, &LevelProfile::GetTeleport);
    document["sugarDrop"] = Grid(profile, &LevelProfile::GetSugarDrop);
    document["chip"] = Grid(profile, &LevelProfile::GetChip);
    document["jelly"] = Grid(profile, &LevelProfile::GetJelly);
    document["block"] = Grid(profile, &LevelProfile::GetBlock);
    document["powerup"] = Grid(profile, &LevelProfile::GetPowerup);
    document["wallV"] = Grid(profile, &LevelProfile::GetWallV);
    document["wallH"] = Grid(profile, &LevelProfile::GetWallH);
    return document;
}

// The layout is built by hand because dump() would put the whole document on one line, or, with an
// indent, each grid cell on a line of its own.
std::string FormatLevelFile(const LevelProfile& profile) {
    const json document = ToJson(profile);
    std::string text = "{\n";
    auto field = [&](std::string_view name, const std::string& value) {
        // The text starts as the two characters of "{\n", so anything longer already holds a field
        // and needs a comma before the next one.
        if (text.size() > 2) text += ",\n";
        text += "  \"" + std::string(name) + "\": " + value;
    };
    for (std::string_view name : levelfile::scalarFields) field(name, document.at(std::string(name)).dump());
    field(levelfile::targetCountField, document.at(std::string(levelfile::targetCountField)).dump());
    for (std::string_view name : levelfile::gridFields)
        field(name, FormatGrid(document.at(std::string(name))));
    return text + "\n}\n";
}

void SaveLevelFile(const LevelProfile& profile, const std::filesystem::path& file) {
    // The text is complete before the file is opened: if formatting throws, an existing file has
    // not yet been truncated.
    const std::string text = FormatLevelFile(profile);
    // Binary mode keeps each line break a single '\n' on every platform.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Closing flushes the buffer, and a full disk may show only then, so the stream is tested
    // afterwards. That one test also covers a failed open or write, since the error state stays
    // set.
    out.close();
    if (!out) throw LevelFileError(file.string() + ": cannot be written");
}

}  // namespace chipfall
