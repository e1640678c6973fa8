#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "content/DecimalText.h"

namespace chipfall {
namespace {

struct DecimalCase {
    float value;
    const char* shortest;
};

// Values a level's stone portion may take, and the corners of the float range.
constexpr DecimalCase kCases[] = {
    {0.0f, "0"},
    {-0.0f, "-0"},
    {0.1f, "0.1"},
    {0.3f, "0.3"},
    {1.0f / 3.0f, "0.33333334"},
    {0.25f, "0.25"},
    {1.0f, "1"},
    {0.999999f, "0.999999"},
    {16777216.0f, "16777216"},
    {123456.79f, "123456.79"},
    {1e10f, "1e+10"},
    {2.5e-8f, "2.5e-08"},
    {std::numeric_limits<float>::max(), "3.4028235e+38"},
    {std::numeric_limits<float>::min(), "1.1754944e-38"},
    {std::numeric_limits<float>::denorm_min(), "1e-45"},
    {-7.0e-3f, "-0.007"},
};

TEST(DecimalText, PrintfFallbackIsShortestAndReadsBackEqual) {
    for (const DecimalCase& c : kCases) {
        const std::string text = ShortestDecimalTextByPrintf(c.value);
        EXPECT_EQ(text, c.shortest) << c.value;
        EXPECT_EQ(std::strtof(text.c_str(), nullptr), c.value) << text;
        EXPECT_EQ(std::signbit(std::strtof(text.c_str(), nullptr)), std::signbit(c.value)) << text;
    }
}

// Whichever way the toolchain makes it, the text reads back as the same float with no more digits
// than the fallback's.
TEST(DecimalText, ShortestTextReadsBackEqual) {
    for (const DecimalCase& c : kCases) {
        const std::string text = ShortestDecimalText(c.value);
        EXPECT_EQ(std::strtof(text.c_str(), nullptr), c.value) << text;
        EXPECT_LE(text.size(), ShortestDecimalTextByPrintf(c.value).size()) << text;
    }
}

}  // namespace
}  // namespace chipfall
