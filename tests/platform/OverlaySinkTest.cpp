/*
 * Checks that published values are kept as text by category and name, with a later value replacing
 * an earlier one.
 */
#include "platform/OverlaySink.h"

#include <gtest/gtest.h>

namespace chipfall {
namespace {

TEST(OverlaySink, KeepsTheLastValueOfEachNameByCategory) {
    OverlaySink sink;
    sink.Publish("Session", "Animate", 2);
    sink.Publish("Session", "Animate", 0);
    sink.Publish("Session", "IsPlaying", true);
    sink.Publish("Frame", "Animate", 1.5f);

    ASSERT_NE(sink.Find("Session", "Animate"), nullptr);
    EXPECT_EQ(*sink.Find("Session", "Animate"), "0");
    EXPECT_EQ(*sink.Find("Session", "IsPlaying"), "true");
    // Floats are written with two decimals.
    EXPECT_EQ(*sink.Find("Frame", "Animate"), "1.50");
    EXPECT_EQ(sink.Find("Session", "Gravity"), nullptr);
    EXPECT_EQ(sink.Find("Nothing", "Animate"), nullptr);
    // This counts the two categories, not the three names held in them.
    EXPECT_EQ(sink.GetValues().size(), 2u);
}

}  // namespace
}  // namespace chipfall
