/*
 * Feeds a clock real frame lengths and compares its game time, which is capped and scaled, with
 * its unscaled time, which follows the real steps.
 */
#include <gtest/gtest.h>

#include "platform/Time.h"

namespace chipfall {
namespace {

TEST(Time, GameTimeFollowsTheScaleAndTheMaximumStepUnscaledTimeDoesNot) {
    struct Step {
        double real;
        float scale;
        float expectedGameDelta;
    };
    Time time;
    time.SetMaximumDeltaTime(0.1f);
    double game = 0, real = 0;
    // The cap comes before the scale: 0.5 s is cut to 0.1, and 0.2 s at scale 2 is cut to 0.1 and
    // then doubled to 0.2.
    for (Step s : {Step{1.0 / 60, 1, 1.0f / 60}, Step{0.5, 1, 0.1f}, Step{0.05, 0.5f, 0.025f},
                   Step{0.05, 0, 0}, Step{0.2, 2, 0.2f}}) {
        time.SetTimeScale(s.scale);
        time.Advance(s.real);
        game += s.expectedGameDelta;
        real += s.real;
        EXPECT_FLOAT_EQ(time.GetDeltaTime(), s.expectedGameDelta);
        EXPECT_FLOAT_EQ(time.GetUnscaledDeltaTime(), static_cast<float>(s.real));
        EXPECT_NEAR(time.GetTime(), game, 1e-6);
        EXPECT_NEAR(time.GetUnscaledTime(), real, 1e-9);
    }
    EXPECT_EQ(time.GetFrameCount(), 5);
}

TEST(Time, RefusesANegativeScaleAndANonPositiveMaximumStep) {
    Time time;
    EXPECT_THROW(time.SetTimeScale(-1), std::invalid_argument);
    EXPECT_THROW(time.SetMaximumDeltaTime(0), std::invalid_argument);
    EXPECT_FLOAT_EQ(time.GetTimeScale(), 1);
}

}  // namespace
}  // namespace chipfall
