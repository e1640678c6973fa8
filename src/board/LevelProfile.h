// LevelProfile: the complete description of one level — board size, which cells exist and what they
// hold at the start, where chips enter, the goal, the limit, the star scores. The level loader fills
// profiles; board construction, the session, the boosters and the HUD read the one `main` points at.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

namespace chipfall {

// The level's goal.
enum class FieldTarget : int32_t { Score = 0, Jelly = 1, Block = 2, Color = 3, SugarDrop = 4 };

// The level's limit: a number of moves or a number of seconds.
enum class Limitation : int32_t { Moves = 0, Time = 1 };

// The kinds of bomb. The level grids code bombs differently (1 cross, 2 simple, 3 colour); board
// construction translates.
enum class Powerup : int32_t { SimpleBomb = 0, CrossBomb = 1, ColorBomb = 2 };

// Names as level files write them ("Score", "Moves", "CrossBomb", ...). A value outside the
// enumeration gives an empty name; a name that is not exactly one of the members gives nothing.
std::string_view ToString(FieldTarget value);
std::string_view ToString(Limitation value);
std::string_view ToString(Powerup value);
std::optional<FieldTarget> ParseFieldTarget(std::string_view name);
std::optional<Limitation> ParseLimitation(std::string_view name);
std::optional<Powerup> ParsePowerup(std::string_view name);

// A plain data class. Copying (construction or assignment) gives a profile with arrays of its own:
// a deep copy. Only GetClone() makes a profile that shares its arrays with the source. There is no
// move: moving copies, so a profile never exists without its arrays.
class LevelProfile {
public:
    static constexpr int maxSize = 12;
    static constexpr int cellCount = maxSize * maxSize;
    static constexpr int targetCountSize = 6;

    template <class T>
    using CellArray = std::array<T, cellCount>;

    // The level being played; profiles are owned by whoever loaded them (the level map's buttons).
    static LevelProfile* main;

    int32_t levelID = 0;
    int32_t level = 0;
    int32_t width = 9;
    int32_t height = 9;
    int32_t chipCount = 6;
    int32_t targetColorCount = 30;
    int32_t targetSugarDropsCount = 0;
    int32_t firstStarScore = 100;
    int32_t secondStarScore = 200;
    int32_t thirdStarScore = 300;
    float stonePortion = 0;
    FieldTarget target = FieldTarget::Score;
    Limitation limitation = Limitation::Moves;
    int32_t moveCount = 30;
    int32_t duraction = 100;
    // Held through shared pointers so that GetClone() can share them; never null.
    std::shared_ptr<std::array<int32_t, targetCountSize>> countOfEachTargetCount;
    std::shared_ptr<CellArray<bool>> slot;
    std::shared_ptr<CellArray<bool>> generator;
    std::shared_ptr<CellArray<int32_t>> teleport;
    std::shared_ptr<CellArray<bool>> sugarDrop;
    std::shared_ptr<CellArray<int32_t>> chip;
    std::shared_ptr<CellArray<int32_t>> jelly;
    std::shared_ptr<CellArray<int32_t>> block;
    std::shared_ptr<CellArray<int32_t>> powerup;
    std::shared_ptr<CellArray<bool>> wallV;
    std::shared_ptr<CellArray<bool>> wallH;

    // Every slot present, generators along profile row 0, sugar exits along profile row 11.
    LevelProfile();
    LevelProfile(const LevelProfile& other);
    LevelProfile& operator=(const LevelProfile& other);
    ~LevelProfile() = default;

    // Per-cell accessors: column x, profile row y (row 0 is the top of the board), entry x + 12 * y.
    // Only that index is checked: outside 0-143 the accessor throws std::out_of_range and changes
    // nothing. x and y are not checked one by one, nor compared with width and height, so
    // SetChip(13, 0, v) writes column 1 of row 1.
    bool GetSlot(int32_t x, int32_t y) const;
    void SetSlot(int32_t x, int32_t y, bool value);
    bool GetGenerator(int32_t x, int32_t y) const;
    void SetGenerator(int32_t x, int32_t y, bool value);
    bool GetSugarDrop(int32_t x, int32_t y) const;
    void SetSugarDrop(int32_t x, int32_t y, bool value);
    bool GetWallV(int32_t x, int32_t y) const;
    void SetWallV(int32_t x, int32_t y, bool value);
    bool GetWallH(int32_t x, int32_t y) const;
    void SetWallH(int32_t x, int32_t y, bool value);
    int32_t GetTeleport(int32_t x, int32_t y) const;
    void SetTeleport(int32_t x, int32_t y, int32_t value);
    int32_t GetChip(int32_t x, int32_t y) const;
    void SetChip(int32_t x, int32_t y, int32_t value);
    int32_t GetJelly(int32_t x, int32_t y) const;
    void SetJelly(int32_t x, int32_t y, int32_t value);
    int32_t GetBlock(int32_t x, int32_t y) const;
    void SetBlock(int32_t x, int32_t y, int32_t value);
    int32_t GetPowerup(int32_t x, int32_t y) const;
    void SetPowerup(int32_t x, int32_t y, int32_t value);

    // Entry `index` (0-5, colour slots) of countOfEachTargetCount; outside it, std::out_of_range.
    int32_t GetTargetCount(int32_t index) const;
    void SetTargetCount(int32_t index, int32_t target);

    // A new profile with the source's level, size, colours, goal, scores and counts by value, sharing
    // countOfEachTargetCount and the ten per-cell arrays (a cell changed through either is changed in
    // both). levelID, stonePortion and limitation are not taken over: the clone has 0, 0 and Moves.
    // Returned on the heap so that no copy (which would be deep) can come between.
    std::unique_ptr<LevelProfile> GetClone() const;
};

}  // namespace chipfall
