/*
 * Writes a float as its shortest text that reads back equal, through to_chars where the library
 * has it and a printf search elsewhere.
 */
#include "content/DecimalText.h"

#include <cstdio>
#include <cstdlib>
#include <limits>
#include <version>

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
#include <charconv>
#define CHIPFALL_HAS_FLOAT_TO_CHARS 1
#endif

namespace chipfall {

std::string ShortestDecimalTextByPrintf(float value) {
    constexpr int mostDigits = std::numeric_limits<float>::max_digits10;
    char text[32];
    for (int digits = 1;; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        // For 0.1f one digit already reads back equal. The digit limit also ends the loop for NaN,
        // which equals nothing.
        if (digits == mostDigits || std::strtof(text, nullptr) == value) return text;
    }
}

std::string ShortestDecimalText(float value) {
#ifdef CHIPFALL_HAS_FLOAT_TO_CHARS
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, value);
    // to_chars writes no terminating zero, so the end pointer sets the length.
    return std::string(text, written.ptr);
#else
    return ShortestDecimalTextByPrintf(value);
#endif
}

}  // namespace chipfall
