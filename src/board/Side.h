// Side: the eight directions of the board and Null, with the integer pair int2 that carries a
// board coordinate. Board y grows upwards, so Top is +1 in y and Right is +1 in x.
#pragma once

#include <cstdint>

namespace chipfall {

enum class Side : int32_t {
    Null = 0,
    Top = 1,
    Bottom = 2,
    Right = 3,
    Left = 4,
    TopRight = 5,
    TopLeft = 6,
    BottomRight = 7,
    BottomLeft = 8,
};

const char* ToString(Side side);

struct int2 {
    int32_t x = 0;
    int32_t y = 0;

    constexpr bool operator==(const int2&) const = default;
};

}  // namespace chipfall
