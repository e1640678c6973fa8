/*
 * Stores a level's settings in plain fields and its per-cell data in flat arrays of 144 entries,
 * and converts the level enumerations to and from their names. Each per-cell accessor turns x and
 * y into one checked index before it touches an array, so a bad coordinate throws and leaves the
 * data as it was. The arrays sit behind shared pointers, and how a profile is duplicated decides
 * who sees later edits: construction from another profile and assignment allocate new arrays,
 * while GetClone hands over the same ones.
 */
#include "board/LevelProfile.h"

#include <stdexcept>
#include <string>

namespace chipfall {

// Null until something assigns it, and it does not own the profile it names, so whoever destroys
// that profile must repoint it first.
LevelProfile* LevelProfile::main = nullptr;

namespace {

// The position in each of these three tables is the numeric value of the enumerator, so a new or
// reordered enumerator needs the same change here.
constexpr std::array<std::string_view, 5> fieldTargetNames = {"Score", "Jelly", "Block", "Color",
                                                              "SugarDrop"};
constexpr std::array<std::string_view, 2> limitationNames = {"Moves", "Time"};
constexpr std::array<std::string_view, 3> powerupNames = {"SimpleBomb", "CrossBomb", "ColorBomb"};

// N is deduced from the table, so the bound follows its size. The views refer to string literals,
// which live as long as the program, so callers may keep the result.
template <class Enum, std::size_t N>
std::string_view NameOf(Enum value, const std::array<std::string_view, N>& names) {
    const auto index = static_cast<int32_t>(value);
    if (index < 0 || index >= static_cast<int32_t>(N)) return {};
    return names[static_cast<std::size_t>(index)];
}

// Enum appears only in the return type and cannot be deduced, which is why callers spell it out.
// The comparison is exact: "SugarDrop" matches at i = 4 and gives FieldTarget::SugarDrop, while
// "sugardrop" gives nullopt.
template <class Enum, std::size_t N>
std::optional<Enum> ValueOf(std::string_view name, const std::array<std::string_view, N>& names) {
    for (std::size_t i = 0; i < N; ++i) {
        if (names[i] == name) return static_cast<Enum>(i);
    }
    return std::nullopt;
}

// The flat index is computed in 64 bits so that a huge x or y is reported, not wrapped into range.
std::size_t CellIndex(const char* accessor, int32_t x, int32_t y) {
    // With y = 357913942 the product is 4294967304, which 32 bits would wrap to 8, a valid cell.
    // Only the sum is tested, so x = -1, y = 1 gives 11, the last column of row 0.
    const int64_t index = int64_t{x} + int64_t{LevelProfile::maxSize} * int64_t{y};
    if (index < 0 || index >= LevelProfile::cellCount) {
        // The 12 and 0-143 in the text are literals, so they have to be edited by hand if maxSize
        // changes.
        throw std::out_of_range("LevelProfile::" + std::string(accessor) + "(x " + std::to_string(x) +
                                ", y " + std::to_string(y) +
                                "): index x + 12 * y = " + std::to_string(index) + " is outside 0-143");
    }
    return static_cast<std::size_t>(index);
}

// Dereferences the source unconditionally, so it relies on the rule that a profile's arrays are
// never null. The result has an owner count of its own, independent of the source.
template <class T>
std::shared_ptr<T> Duplicate(const std::shared_ptr<T>& source) {
    return std::make_shared<T>(*source);
}

}  // namespace

std::string_view ToString(FieldTarget value) {
    return NameOf(value, fieldTargetNames);
}
std::string_view ToString(Limitation value) {
    return NameOf(value, limitationNames);
}
std::string_view ToString(Powerup value) {
    return NameOf(value, powerupNames);
}

std::optional<FieldTarget> ParseFieldTarget(std::string_view name) {
    return ValueOf<FieldTarget>(name, fieldTargetNames);
}
std::optional<Limitation> ParseLimitation(std::string_view name) {
    return ValueOf<Limitation>(name, limitationNames);
}
std::optional<Powerup> ParsePowerup(std::string_view name) {
    return ValueOf<Powerup>(name, powerupNames);
}

LevelProfile::LevelProfile()
    : countOfEachTargetCount(std::make_shared<std::array<int32_t, targetCountSize>>()),
      slot(std::make_shared<CellArray<bool>>()),
      generator(std::make_shared<CellArray<bool>>()),
      teleport(std::make_shared<CellArray<int32_t>>()),
      sugarDrop(std::make_shared<CellArray<bool>>()),
      chip(std::make_shared<CellArray<int32_t>>()),
      jelly(std::make_shared<CellArray<int32_t>>()),
      block(std::make_shared<CellArray<int32_t>>()),
      powerup(std::make_shared<CellArray<int32_t>>()),
      wallV(std::make_shared<CellArray<bool>>()),
      wallH(std::make_shared<CellArray<bool>>()) {
    // make_shared value-initialises: every other entry is already 0 or false.
    slot->fill(true);
    // Index x alone is row 0, and x + 12 * 11 covers 132 to 143, row 11. The loop runs over all
    // twelve columns rather than the default width of 9, so a profile widened later already has
    // these flags.
    for (int x = 0; x < maxSize; ++x) {
        (*generator)[x] = true;
        (*sugarDrop)[x + maxSize * (maxSize - 1)] = true;
    }
}

// The arrays start null here and are filled by the assignment, which is where copying is spelled out.
LevelProfile::LevelProfile(const LevelProfile& other) {
    *this = other;
}

// Fresh arrays rather than writing into the old ones: this profile may share them with a clone,
// which must not see the assignment.
LevelProfile& LevelProfile::operator=(const LevelProfile& other) {
    levelID = other.levelID;
    level = other.level;
    width = other.width;
    height = other.height;
    chipCount = other.chipCount;
    targetColorCount = other.targetColorCount;
    targetSugarDropsCount = other.targetSugarDropsCount;
    firstStarScore = other.firstStarScore;
    secondStarScore = other.secondStarScore;
    thirdStarScore = other.thirdStarScore;
    stonePortion = other.stonePortion;
    target = other.target;
    limitation = other.limitation;
    moveCount = other.moveCount;
    duraction = other.duraction;
    // Each copy is complete before the pointer releases its old array, so assigning a profile to
    // itself still reads intact data. A field added to the class must be added to this list too,
    // or copies silently keep their previous value.
    countOfEachTargetCount = Duplicate(other.countOfEachTargetCount);
    slot = Duplicate(other.slot);
    generator = Duplicate(other.generator);
    teleport = Duplicate(other.teleport);
    sugarDrop = Duplicate(other.sugarDrop);
    chip = Duplicate(other.chip);
    jelly = Duplicate(other.jelly);
    block = Duplicate(other.block);
    powerup = Duplicate(other.powerup);
    wallV = Duplicate(other.wallV);
    wallH = Duplicate(other.wallH);
    return *this;
}

bool LevelProfile::GetSlot(int32_t x, int32_t y) const {
    return (*slot)[CellIndex("GetSlot", x, y)];
}
void LevelProfile::SetSlot(int32_t x, int32_t y, bool value) {
    (*slot)[CellIndex("SetSlot", x, y)] = value;
}
bool LevelProfile::GetGenerator(int32_t x, int32_t y) const {
    return (*generator)[CellIndex("GetGenerator", x, y)];
}
void LevelProfile::SetGenerator(int32_t x, int32_t y, bool value) {
    (*generator)[CellIndex("SetGenerator", x, y)] = value;
}
bool LevelProfile::GetSugarDrop(int32_t x, int32_t y) const {
    return (*sugarDrop)[CellIndex("GetSugarDrop", x, y)];
}
void LevelProfile::SetSugarDrop(int32_t x, int32_t y, bool value) {
    (*sugarDrop)[CellIndex("SetSugarDrop", x, y)] = value;
}
bool LevelProfile::GetWallV(int32_t x, int32_t y) const {
    return (*wallV)[CellIndex("GetWallV", x, y)];
}
void LevelProfile::SetWallV(int32_t x, int32_t y, bool value) {
    (*wallV)[CellIndex("SetWallV", x, y)] = value;
}
bool LevelProfile::GetWallH(int32_t x, int32_t y) const {
    return (*wallH)[CellIndex("GetWallH", x, y)];
}
void LevelProfile::SetWallH(int32_t x, int32_t y, bool value) {
    (*wallH)[CellIndex("SetWallH", x, y)] = value;
}
int32_t LevelProfile::GetTeleport(int32_t x, int32_t y) const {
    return (*teleport)[CellIndex("GetTeleport", x, y)];
}
void LevelProfile::SetTeleport(int32_t x, int32_t y, int32_t value) {
    (*teleport)[CellIndex("SetTeleport", x, y)] = value;
}
int32_t LevelProfile::GetChip(int32_t x, int32_t y) const {
    return (*chip)[CellIndex("GetChip", x, y)];
}
void LevelProfile::SetChip(int32_t x, int32_t y, int32_t value) {
    (*chip)[CellIndex("SetChip", x, y)] = value;
}
int32_t LevelProfile::GetJelly(int32_t x, int32_t y) const {
    return (*jelly)[CellIndex("GetJelly", x, y)];
}
void LevelProfile::SetJelly(int32_t x, int32_t y, int32_t value) {
    (*jelly)[CellIndex("SetJelly", x, y)] = value;
}
int32_t LevelProfile::GetBlock(int32_t x, int32_t y) const {
    return (*block)[CellIndex("GetBlock", x, y)];
}
void LevelProfile::SetBlock(int32_t x, int32_t y, int32_t value) {
    (*block)[CellIndex("SetBlock", x, y)] = value;
}
// Returns the raw grid code, which is numbered differently from the Powerup enumeration, so
// casting it to Powerup names the wrong bomb for some codes.
int32_t LevelProfile::GetPowerup(int32_t x, int32_t y) const {
    return (*powerup)[CellIndex("GetPowerup", x, y)];
}
void LevelProfile::SetPowerup(int32_t x, int32_t y, int32_t value) {
    (*powerup)[CellIndex("SetPowerup", x, y)] = value;
}

namespace {

// The counterpart of CellIndex for the six target counts: 5 is accepted, while 6 and -1 throw
// before the array is reached.
std::size_t TargetIndex(const char* accessor, int32_t index) {
    if (index < 0 || index >= LevelProfile::targetCountSize) {
        throw std::out_of_range("LevelProfile::" + std::string(accessor) + "(" + std::to_string(index) +
                                "): index is outside 0-5");
    }
    return static_cast<std::size_t>(index);
}

}  // namespace

int32_t LevelProfile::GetTargetCount(int32_t index) const {
    return (*countOfEachTargetCount)[TargetIndex("GetTargetCount", index)];
}
// The parameter hides the member of the same name: this writes a count and leaves the level's goal
// alone.
void LevelProfile::SetTargetCount(int32_t index, int32_t target) {
    (*countOfEachTargetCount)[TargetIndex("SetTargetCount", index)] = target;
}

std::unique_ptr<LevelProfile> LevelProfile::GetClone() const {
    // The default constructor allocates a full set of arrays, which the pointer assignments below
    // release again. Fields not assigned here keep their defaults.
    auto clone = std::make_unique<LevelProfile>();
    clone->level = level;
    clone->width = width;
    clone->height = height;
    clone->chipCount = chipCount;
    clone->targetColorCount = targetColorCount;
    clone->targetSugarDropsCount = targetSugarDropsCount;
    clone->firstStarScore = firstStarScore;
    clone->secondStarScore = secondStarScore;
    clone->thirdStarScore = thirdStarScore;
    clone->target = target;
    clone->moveCount = moveCount;
    clone->duraction = duraction;
    // From here on pointers are copied, not contents, so the arrays live until the last profile
    // holding them is gone. The sharing ends for a profile that is later assigned to, since
    // assignment gives it fresh arrays.
    clone->countOfEachTargetCount = countOfEachTargetCount;
    clone->slot = slot;
    clone->generator = generator;
    clone->teleport = teleport;
    clone->sugarDrop = sugarDrop;
    clone->chip = chip;
    clone->jelly = jelly;
    clone->block = block;
    clone->powerup = powerup;
    clone->wallV = wallV;
    clone->wallH = wallH;
    return clone;
}

}  // namespace chipfall
