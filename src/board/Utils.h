// Utils: the direction tables and direction arithmetic every board rule walks, and WaitFor,
// the wait for a condition that has held on consecutive frames, used by every routine that
// waits for a quiet board.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "board/Side.h"
#include "platform/Routine.h"

namespace chipfall {

class Utils {
public:
    // Walk orders matter: rules that iterate directions take them in table order.
    static constexpr std::array<Side, 8> allSides = {Side::Top,         Side::Bottom,    Side::Right,
                                                     Side::Left,        Side::TopLeft,   Side::TopRight,
                                                     Side::BottomRight, Side::BottomLeft};
    static constexpr std::array<Side, 4> straightSides = {Side::Top, Side::Bottom, Side::Right, Side::Left};
    static constexpr std::array<Side, 4> slantedSides = {Side::TopLeft, Side::TopRight, Side::BottomRight,
                                                         Side::BottomLeft};

    // Values outside 0–8 give Null, and 0 for the offsets.
    static Side MirrorSide(Side s);
    static Side SideHorizontal(Side s);
    static Side SideVertical(Side s);
    static int32_t SideOffsetX(Side s);
    static int32_t SideOffsetY(Side s);

    // A copy of `value` with the text unit at `index` replaced; `value` itself when index is past
    // the end. Indices count UTF-16 units, so a character outside the basic plane takes two.
    static std::u16string StringReplaceAt(const std::u16string& value, int32_t index, char16_t newchar);
    static std::string StringReplaceAt(const std::string& valueUtf8, int32_t index, char newchar);

    // Ends once `condition` has held on consecutive frames for more than `delay` seconds of
    // unscaled time. It never ends in the step where the condition first holds, a single false
    // evaluation restarts the count, and a negative delay ends at once without evaluating.
    static Routine WaitFor(std::function<bool()> condition, float delay);
};

}  // namespace chipfall
