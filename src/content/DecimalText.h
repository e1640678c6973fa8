// DecimalText: the shortest decimal text of a float that reads back as the same float, so that files
// the game writes say 0.1 rather than 0.10000000149011612. The level file writer uses it.
//
// The standard library's floating-point std::to_chars gives it directly, but the web toolchain's
// libc++ 13 has none; there a printf-based search stands in, chosen at compile time. The search is
// declared here too so that it is tested on every toolchain, not only where it is used.
#pragma once

#include <string>

namespace chipfall {

// Finite values only. Digits and exponent as to_chars or "%g" writes them ("0.3", "1e+10").
std::string ShortestDecimalText(float value);

// "%.*g" with 1, 2, ... 9 significant digits, the first that reads back equal (9 always does).
// Relies on the C locale, which the game never changes.
std::string ShortestDecimalTextByPrintf(float value);

}  // namespace chipfall
