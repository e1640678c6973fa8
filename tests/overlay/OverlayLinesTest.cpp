// The overlay's lines: the front end's facts first, then the sink's values by category and name.
#include <gtest/gtest.h>

#include <ostream>
#include <string_view>

#include "overlay/OverlayLines.h"
#include "platform/OverlaySink.h"

namespace chipfall {

// gtest calls this to print a line when a comparison fails. It finds it by the namespace of
// OverlayLine, so it has to stay outside the unnamed namespace below.
void PrintTo(const OverlayLine& line, std::ostream* out) {
    *out << (line.heading ? "heading " : "") << '"' << line.name << "\" = \"" << line.value << '"';
}

namespace {

TEST(OverlayLines, FactsFirstThenEveryCategoryInNameOrderWithItsValuesInNameOrder) {
    OverlaySink sink;
    // Published out of order, in the categories as well as in the names, so the sorted list
    // expected below cannot come from the order of the calls.
    sink.Publish("Session", "Matching", 2);
    sink.Publish("Ads", "Banner", std::string_view("shown"));
    sink.Publish("Session", "Animate", 1);
    sink.Publish("Session", "IsPlaying", true);
    OverlayFacts facts;
    facts.frameSeconds = 0.0333;
    facts.framesPerDraw = 2;
    // The largest 64-bit unsigned value: passed through a signed type it would turn negative, and
    // through a double it would lose its last digits.
    facts.seed = 18446744073709551615ull;
    facts.levelNumber = 7;
    facts.levelFile = "007.json";
    std::vector<OverlayLine> lines;
    ListOverlayLines(facts, sink, lines);
    const std::vector<OverlayLine> expected = {
        {true, "Frame", ""},
        {false, "Frame time", "33.3 ms"},
        {false, "Frames per draw", "2"},
        {false, "Seed", "18446744073709551615"},
        {false, "Level", "7"},
        {false, "Level file", "007.json"},
        {true, "Ads", ""},
        {false, "Banner", "shown"},
        {true, "Session", ""},
        {false, "Animate", "1"},
        {false, "IsPlaying", "true"},
        {false, "Matching", "2"},
    };
    EXPECT_EQ(lines, expected);
}

TEST(OverlayLines, AFactTooLongForItsLineIsCutShortRatherThanReadPastItsText) {
    // A window stalled for ages, or a clock gone wrong: hundreds of digits.
    OverlayFacts facts;
    // In milliseconds this is 1e303, a number of 304 digits when written out in full.
    facts.frameSeconds = 1e300;
    std::vector<OverlayLine> lines;
    ListOverlayLines(facts, OverlaySink{}, lines);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[1].name, "Frame time");
    EXPECT_LT(lines[1].value.size(), 64u);
    EXPECT_TRUE(lines[1].value.starts_with("1000000")) << lines[1].value;
}

TEST(OverlayLines, BetweenLevelsTheLevelIsADashAndARefillDropsWhatIsGone) {
    OverlaySink sink;
    sink.Publish("Session", "Animate", 0);
    // Twenty stale lines, more than the result has, so that appending to the list or overwriting
    // only its beginning would be noticed.
    std::vector<OverlayLine> lines(20, OverlayLine{true, "stale", "stale"});
    ListOverlayLines({}, sink, lines);
    // Eight lines: the Frame heading, its five facts, the Session heading and Animate. Once the
    // sink is cleared the last two go and six remain.
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[4], (OverlayLine{false, "Level", "-"}));
    EXPECT_EQ(lines[5], (OverlayLine{false, "Level file", "-"}));
    EXPECT_EQ(lines[7], (OverlayLine{false, "Animate", "0"}));
    sink.Clear();
    ListOverlayLines({}, sink, lines);
    EXPECT_EQ(lines.size(), 6u);
}

}  // namespace
}  // namespace chipfall
