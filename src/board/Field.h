// Field: the board description in board coordinates (x from the left, y from the bottom), one grid
// per kind of cell content. Board construction fills it from the level and calls
// FirstChipGeneration once; during play the cells, blocks and the move search keep it as a mirror.
#pragma once

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace chipfall {

class Random;

// A width x height grid indexed (x, y). Reaching outside it through the grid is a programming
// error and throws std::out_of_range; callers that may ask about any coordinate use the Field's
// GetSlot and GetChip, which answer for the outside as well.
template <class T>
class Grid {
public:
    Grid(int32_t width, int32_t height)
        : width_(width < 0 ? 0 : width),
          height_(height < 0 ? 0 : height),
          cells_(static_cast<size_t>(width_) * static_cast<size_t>(height_)) {}

    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }
    bool Contains(int32_t x, int32_t y) const { return x >= 0 && x < width_ && y >= 0 && y < height_; }

    T& operator()(int32_t x, int32_t y) { return cells_[Index(x, y)].value; }
    const T& operator()(int32_t x, int32_t y) const { return cells_[Index(x, y)].value; }
    // The entry at index x + width * y, unchecked: for a loop over the whole grid in that order.
    const T& operator[](size_t index) const { return cells_[index].value; }

private:
    // Wrapped so that a bool grid hands out real references, not std::vector<bool> proxies.
    struct Cell {
        T value{};
    };

    size_t Index(int32_t x, int32_t y) const {
        if (!Contains(x, y)) {
            throw std::out_of_range("Grid: cell (" + std::to_string(x) + ", " + std::to_string(y) +
                                    ") is outside the " + std::to_string(width_) + " x " +
                                    std::to_string(height_) + " board");
        }
        return static_cast<size_t>(x) + static_cast<size_t>(width_) * static_cast<size_t>(y);
    }

    int32_t width_;
    int32_t height_;
    std::vector<Cell> cells_;
};

class Field {
public:
    // Chip code of a stone; it is no colour and passes through generation unchanged.
    static constexpr int32_t stoneCode = 9;

    int32_t width;
    int32_t height;
    int32_t chipCount = 0;
    Grid<bool> slots;
    Grid<int32_t> teleport;
    Grid<bool> generator;
    Grid<bool> sugarDrop;
    // Before generation the level's chip codes; after it -1 (or another negative value) for no
    // chip, a colour id 0-5 or 9 for a stone; during play the id of the chip last set into a cell.
    Grid<int32_t> chips;
    Grid<int32_t> powerUps;
    Grid<int32_t> blocks;
    Grid<int32_t> jellies;
    // wallsH(x, y) separates (x, y) from (x, y + 1); wallsV(x, y) separates (x, y) from (x + 1, y).
    Grid<bool> wallsH;
    Grid<bool> wallsV;

    // A field is plain data with no scene object of its own, so it is handed the engine's one
    // generator to draw from; the generator must outlive the field.
    Field(int32_t w, int32_t h, Random& random);

    // False / 0 for any coordinate outside the board.
    bool GetSlot(int32_t x, int32_t y) const;
    int32_t GetChip(int32_t x, int32_t y) const;

    // Draws a code from 1 to chipCount for the cell unless it holds -1. With `unmatching` it draws
    // again while the code equals an orthogonal neighbour (outside neighbours read 0). When every
    // code is held by a neighbour no draw could succeed: the cell then takes one more uniform draw
    // and keeps it, so a crowded cell may repeat a neighbour but generation always ends, and the
    // draws made when a free code exists are exactly those of the plain redraw.
    void NewRandomChip(int32_t x, int32_t y, bool unmatching);

    // Turns the level's chip codes into the first layout: clears cells without a slot or under a
    // blocker (a branch keeps its chip, and its -1 becomes random), draws the random chips, turns
    // codes 1-6 into colour slots 0-5, draws the colour mask (a random 6-cycle, so no slot keeps
    // its own colour) and maps the slots through it. The mask goes to SessionAssistant::main; with
    // no session (tests of the field alone) it is only kept here, and GetColorMask always has it.
    // A chip code 7, 8 or 10+ left in a cell with a chip fails with std::out_of_range naming the
    // cell; codes above 9 are not lowered, so that 10 cannot pass for a stone.
    void FirstChipGeneration();

    // The mask of the last FirstChipGeneration: entry s is the colour id shown for colour slot s.
    const std::array<int32_t, 6>& GetColorMask() const { return colorMask_; }

private:
    bool HasFreeCode(int32_t x, int32_t y) const;
    bool MatchesANeighbour(int32_t x, int32_t y) const;

    Random* random_;
    std::array<int32_t, 6> colorMask_{};
};

}  // namespace chipfall
