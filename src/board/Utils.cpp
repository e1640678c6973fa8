/*
 * Side queries share one constant table: a side's numeric value picks a row, and each query
 * returns one field of it. Text replacement works on UTF-16 units, so the UTF-8 overload converts
 * its input, calls the UTF-16 overload and converts the result back. The wait is a coroutine that
 * checks its condition once per frame and adds up unscaled frame time while the condition holds.
 */
#include "board/Utils.h"

#include <stdexcept>

#include "platform/Time.h"

namespace chipfall {

namespace {
struct SideRow {
    int32_t offsetX;
    int32_t offsetY;
    Side mirror;
    Side horizontal;
    Side vertical;
};

// The row order must match the numeric values of Side and the order of the names in ToString:
// Null, Top, Bottom, Right, Left, then TopRight, TopLeft, BottomRight, BottomLeft. Y grows
// upwards, so Top has offset +1.
constexpr std::array<SideRow, 9> sideTable = {{
    {0, 0, Side::Null, Side::Null, Side::Null},
    {0, +1, Side::Bottom, Side::Null, Side::Top},
    {0, -1, Side::Top, Side::Null, Side::Bottom},
    {+1, 0, Side::Left, Side::Right, Side::Null},
    {-1, 0, Side::Right, Side::Left, Side::Null},
    {+1, +1, Side::BottomLeft, Side::Right, Side::Top},
    {-1, +1, Side::BottomRight, Side::Left, Side::Top},
    {+1, -1, Side::TopLeft, Side::Right, Side::Bottom},
    {-1, -1, Side::TopRight, Side::Left, Side::Bottom},
}};

// A value outside the table falls back to the Null row, so the reference returned always points
// into the table.
const SideRow& RowOf(Side s) {
    const auto index = static_cast<int32_t>(s);
    return index >= 0 && index < static_cast<int32_t>(sideTable.size()) ? sideTable[index] : sideTable[0];
}

std::u16string Utf8ToUtf16(const std::string& text) {
    std::u16string out;
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        char32_t code = lead;
        size_t length = 1;
        // Tested from the highest threshold down, because a four-byte lead also passes the two
        // lower tests. For the bytes E2 82 AC the lead leaves 2, and the two following bytes add
        // six bits each, giving 0x20AC.
        if (lead >= 0xF0) {
            code = lead & 0x07;
            length = 4;
        } else if (lead >= 0xE0) {
            code = lead & 0x0F;
            length = 3;
        } else if (lead >= 0xC0) {
            code = lead & 0x1F;
            length = 2;
        }
        if (i + length > text.size()) {
            // A sequence cut short by the end of the text counts as one replacement character.
            length = 1;
            code = 0xFFFD;
        }
        for (size_t k = 1; k < length; ++k)
            code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        // Codes beyond 16 bits become a surrogate pair: 0x1F600 less 0x10000 is 0xF600, whose
        // upper bits give 0xD83D and lower ten bits 0xDE00.
        if (code >= 0x10000) {
            code -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(code));
        }
        i += length;
    }
    return out;
}

std::string Utf16ToUtf8(const std::u16string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t code = text[i];
        // The length test has to come before the read of the next unit. A joined pair uses up two
        // units, hence the extra step of the index.
        if (code >= 0xD800 && code < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] < 0xE000) {
            code = 0x10000 + ((code - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        }
        if (code < 0x80) {
            out.push_back(static_cast<char>(code));
        } else if (code < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (code >> 6)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        } else if (code < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (code >> 12)));
            out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (code >> 18)));
            out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        }
    }
    return out;
}
}  // namespace

const char* ToString(Side side) {
    static constexpr const char* names[] = {"Null",     "Top",     "Bottom",      "Right",     "Left",
                                            "TopRight", "TopLeft", "BottomRight", "BottomLeft"};
    const auto index = static_cast<int32_t>(side);
    return index >= 0 && index < 9 ? names[index] : "Null";
}

Side Utils::MirrorSide(Side s) {
    return RowOf(s).mirror;
}
Side Utils::SideHorizontal(Side s) {
    return RowOf(s).horizontal;
}
Side Utils::SideVertical(Side s) {
    return RowOf(s).vertical;
}
int32_t Utils::SideOffsetX(Side s) {
    return RowOf(s).offsetX;
}
int32_t Utils::SideOffsetY(Side s) {
    return RowOf(s).offsetY;
}

std::u16string Utils::StringReplaceAt(const std::u16string& value, int32_t index, char16_t newchar) {
    // Checked before the cast below: as an unsigned size, -1 would be huge and would pass for an
    // index beyond the end.
    if (index < 0) throw std::out_of_range("Utils::StringReplaceAt: the index must not be negative");
    if (static_cast<size_t>(index) >= value.size()) return value;
    std::u16string result = value;
    result[static_cast<size_t>(index)] = newchar;
    return result;
}

std::string Utils::StringReplaceAt(const std::string& valueUtf8, int32_t index, char newchar) {
    return Utf16ToUtf8(StringReplaceAt(Utf8ToUtf16(valueUtf8), index, static_cast<char16_t>(newchar)));
}

Routine Utils::WaitFor(std::function<bool()> condition, float delay) {
    const Time& clock = co_await CurrentTime();
    float time = 0;
    while (true) {
        // With a delay of 0.1 and frames of 0.04 seconds the sum runs 0.04, 0.08, 0.12, and the
        // fourth step ends the wait without evaluating the condition again.
        if (time > delay) co_return;
        if (condition()) {
            time += clock.GetUnscaledDeltaTime();
        } else {
            time = 0;
        }
        co_await NextFrame();
    }
}

}  // namespace chipfall
