// The keys of a level file, shared by its reader and its writer: the LevelProfile fields that a
// file carries, in declaration order (the order the writer uses).
#pragma once

#include <array>
#include <string_view>

namespace chipfall::levelfile {

// The array size is part of the type: a name added without raising 15 does not compile, and a name
// removed without lowering it leaves an empty entry at the end. FormatLevelFile looks each name up
// with at(), so a spelling here must match the key set in ToJson, "duraction" included; changing
// only one side makes saving throw.
inline constexpr std::array<std::string_view, 15> scalarFields = {"levelID",
                                                                  "level",
                                                                  "width",
                                                                  "height",
                                                                  "chipCount",
                                                                  "targetColorCount",
                                                                  "targetSugarDropsCount",
                                                                  "firstStarScore",
                                                                  "secondStarScore",
                                                                  "thirdStarScore",
                                                                  "stonePortion",
                                                                  "target",
                                                                  "limitation",
                                                                  "moveCount",
                                                                  "duraction"};

// Kept out of scalarFields because its value is a list; the writer puts it between the scalars and
// the grids.
inline constexpr std::string_view targetCountField = "countOfEachTargetCount";

inline constexpr std::array<std::string_view, 10> gridFields = {
    "slot", "generator", "teleport", "sugarDrop", "chip", "jelly", "block", "powerup", "wallV", "wallH"};

// The comparison is exact and case-sensitive: "wallV" is a grid field, "wallv" is not.
inline bool IsGridField(std::string_view name) {
    for (std::string_view grid : gridFields) {
        if (grid == name) return true;
    }
    return false;
}

// Accepts the union of the three groups, so a name added to either array is known here without
// another change.
inline bool IsLevelField(std::string_view name) {
    if (name == targetCountField || IsGridField(name)) return true;
    for (std::string_view scalar : scalarFields) {
        if (scalar == name) return true;
    }
    return false;
}

}  // namespace chipfall::levelfile
