#include "board/Field.h"

#include <utility>

#include "platform/Random.h"
#include "session/SessionAssistant.h"

namespace chipfall {

namespace {
constexpr int32_t branchCode = 5;

std::string CellText(int32_t x, int32_t y) {
    return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
}
}  // namespace

Field::Field(int32_t w, int32_t h, Random& random)
    : width(w),
      height(h),
      slots(w, h),
      teleport(w, h),
      generator(w, h),
      sugarDrop(w, h),
      chips(w, h),
      powerUps(w, h),
      blocks(w, h),
      jellies(w, h),
      wallsH(w, h),
      wallsV(w, h),
      random_(&random) {}

bool Field::GetSlot(int32_t x, int32_t y) const {
    return slots.Contains(x, y) && slots(x, y);
}

int32_t Field::GetChip(int32_t x, int32_t y) const {
    return chips.Contains(x, y) ? chips(x, y) : 0;
}

// Neighbours in the order the redraw tests them: above, right, below, left.
bool Field::MatchesANeighbour(int32_t x, int32_t y) const {
    const int32_t code = chips(x, y);
    return code == GetChip(x, y + 1) || code == GetChip(x + 1, y) || code == GetChip(x, y - 1) ||
           code == GetChip(x - 1, y);
}

bool Field::HasFreeCode(int32_t x, int32_t y) const {
    for (int32_t code = 1; code <= chipCount; ++code) {
        if (code != GetChip(x, y + 1) && code != GetChip(x + 1, y) && code != GetChip(x, y - 1) &&
            code != GetChip(x - 1, y))
            return true;
    }
    return false;
}

void Field::NewRandomChip(int32_t x, int32_t y, bool unmatching) {
    int32_t& code = chips(x, y);
    if (code == -1) return;
    code = random_->Range(1, chipCount + 1);
    if (!unmatching || !MatchesANeighbour(x, y)) return;
    if (!HasFreeCode(x, y)) {
        // Level data left this cell no code of its own; settle for one more draw rather than
        // redrawing for ever.
        code = random_->Range(1, chipCount + 1);
        return;
    }
    while (MatchesANeighbour(x, y)) code = random_->Range(1, chipCount + 1);
}

void Field::FirstChipGeneration() {
    for (int32_t x = 0; x < width; ++x) {
        for (int32_t y = 0; y < height; ++y) {
            const int32_t block = blocks(x, y);
            int32_t& code = chips(x, y);
            if (!slots(x, y) || (block > 0 && block != branchCode)) {
                code = -1;
            } else if (block == branchCode && code == -1) {
                // A branch grows around a chip: only another negative code leaves it empty.
                code = 0;
            }
        }
    }

    // Column by column from the bottom: the neighbours below and to the left are final when a
    // cell is drawn, which is what keeps every random chip apart from all four neighbours.
    for (int32_t x = 0; x < width; ++x) {
        for (int32_t y = 0; y < height; ++y) {
            if (chips(x, y) == 0) NewRandomChip(x, y, true);
        }
    }

    for (int32_t x = 0; x < width; ++x) {
        for (int32_t y = 0; y < height; ++y) {
            int32_t& code = chips(x, y);
            if (code > 0 && code < stoneCode) --code;
        }
    }

    // Sattolo's shuffle: a uniformly chosen cyclic permutation, so no slot keeps its own colour.
    std::array<int32_t, 6> mask = {0, 1, 2, 3, 4, 5};
    for (int32_t i = 5; i >= 1; --i) {
        const int32_t j = random_->Range(0, i);
        std::swap(mask[static_cast<size_t>(i)], mask[static_cast<size_t>(j)]);
    }
    colorMask_ = mask;
    if (SessionAssistant::main) SessionAssistant::main->colorMask = mask;

    for (int32_t x = 0; x < width; ++x) {
        for (int32_t y = 0; y < height; ++y) {
            int32_t& code = chips(x, y);
            if (code < 0 || code == stoneCode) continue;
            if (code >= static_cast<int32_t>(mask.size())) {
                const int32_t levelCode = code > stoneCode ? code : code + 1;
                throw std::out_of_range("Field: cell " + CellText(x, y) + " has chip code " +
                                        std::to_string(levelCode) +
                                        ", which is no chip code (valid: negative, 0-6 or 9)");
            }
            code = mask[static_cast<size_t>(code)];
        }
    }
}

}  // namespace chipfall
