/*
 * Checks the direction helpers and the replacement of one character in a text. The expected
 * offsets, mirrors and parts of each direction are written out as a table, and general rules are
 * then checked over the same values. The fixed order of the side lists is tested too, because code
 * walking them depends on it.
 */
#include <gtest/gtest.h>

#include "board/Utils.h"

namespace chipfall {
namespace {

TEST(Utils, DirectionTable) {
    struct Row {
        Side side;
        int dx, dy;
        Side mirror, horizontal, vertical;
    };
    // Up is positive y. A slanted side splits into its two straight parts, while a straight side
    // has Null for the part it lacks. The last two rows are numbers outside the enumeration and
    // must behave like Null.
    const Row rows[] = {
        {Side::Null, 0, 0, Side::Null, Side::Null, Side::Null},
        {Side::Top, 0, 1, Side::Bottom, Side::Null, Side::Top},
        {Side::Bottom, 0, -1, Side::Top, Side::Null, Side::Bottom},
        {Side::Right, 1, 0, Side::Left, Side::Right, Side::Null},
        {Side::Left, -1, 0, Side::Right, Side::Left, Side::Null},
        {Side::TopRight, 1, 1, Side::BottomLeft, Side::Right, Side::Top},
        {Side::TopLeft, -1, 1, Side::BottomRight, Side::Left, Side::Top},
        {Side::BottomRight, 1, -1, Side::TopLeft, Side::Right, Side::Bottom},
        {Side::BottomLeft, -1, -1, Side::TopRight, Side::Left, Side::Bottom},
        {static_cast<Side>(9), 0, 0, Side::Null, Side::Null, Side::Null},
        {static_cast<Side>(-1), 0, 0, Side::Null, Side::Null, Side::Null},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.side));
        EXPECT_EQ(Utils::SideOffsetX(row.side), row.dx);
        EXPECT_EQ(Utils::SideOffsetY(row.side), row.dy);
        EXPECT_EQ(Utils::MirrorSide(row.side), row.mirror);
        EXPECT_EQ(Utils::SideHorizontal(row.side), row.horizontal);
        EXPECT_EQ(Utils::SideVertical(row.side), row.vertical);
    }
}

TEST(Utils, MirrorTwiceIsIdentityAndOffsetsOfAMirrorAreNegated) {
    // The numbers 0 to 8 take in Null and the eight directions. Null is its own mirror and has
    // offset 0, so it needs no exception.
    for (int value = 0; value <= 8; ++value) {
        Side side = static_cast<Side>(value);
        EXPECT_EQ(Utils::MirrorSide(Utils::MirrorSide(side)), side);
        // For example, TopRight is (1, 1) and its mirror BottomLeft is (-1, -1).
        EXPECT_EQ(Utils::SideOffsetX(Utils::MirrorSide(side)), -Utils::SideOffsetX(side));
        EXPECT_EQ(Utils::SideOffsetY(Utils::MirrorSide(side)), -Utils::SideOffsetY(side));
    }
}

TEST(Utils, TablesWalkInTheirFixedOrder) {
    EXPECT_EQ(Utils::allSides[4], Side::TopLeft);
    EXPECT_EQ(Utils::allSides[5], Side::TopRight);
    const std::array<Side, 4> straight = {Side::Top, Side::Bottom, Side::Right, Side::Left};
    const std::array<Side, 4> slanted = {Side::TopLeft, Side::TopRight, Side::BottomRight, Side::BottomLeft};
    // Arrays compare element by element, so the order counts and not just which sides are present.
    EXPECT_EQ(Utils::straightSides, straight);
    EXPECT_EQ(Utils::slantedSides, slanted);
    // The full list is the four straight sides followed by the four slanted ones, hence the shift
    // by 4.
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(Utils::allSides[i], straight[i]);
        EXPECT_EQ(Utils::allSides[i + 4], slanted[i]);
    }
}

// The index counts UTF-16 units although the strings hold UTF-8 bytes. "é" takes two bytes but one
// unit; the last case starts with four bytes that make two units, so its index 2 is the "a".
TEST(Utils, StringReplaceAtCountsSixteenBitUnits) {
    struct Case {
        std::string value;
        int index;
        char newchar;
        std::string expected;
    };
    const Case cases[] = {
        {"abc", 1, 'x', "axc"},
        {"abc", 3, 'x', "abc"},
        {"abc", 0, 'z', "zbc"},
        {"", 0, 'x', ""},
        // "é" is one unit, so index 2 is the "c".
        {"\xC3\xA9"
         "bc",
         2, 'x',
         "\xC3\xA9"
         "bx"},
        // A character outside the basic plane is two units.
        {"\xF0\x9F\x8D\xAC"
         "a",
         2, 'b',
         "\xF0\x9F\x8D\xAC"
         "b"},
    };
    for (const Case& c : cases) EXPECT_EQ(Utils::StringReplaceAt(c.value, c.index, c.newchar), c.expected);
    // The two ends are treated differently: an index at the length, such as 3 for "abc", leaves
    // the text as it is, while a negative one throws.
    EXPECT_THROW(Utils::StringReplaceAt(std::string("abc"), -1, 'x'), std::out_of_range);
}

}  // namespace
}  // namespace chipfall
