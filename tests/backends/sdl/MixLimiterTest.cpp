#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "backends/sdl/MixLimiter.h"

namespace chipfall {
namespace {

constexpr int rate = 44100;

// Stereo frames of a sine of `hz` at `level`, the right side inverted.
std::vector<float> Tone(float hz, float level, double seconds) {
    const size_t frames = static_cast<size_t>(seconds * rate);
    std::vector<float> out(2 * frames);
    for (size_t i = 0; i < frames; ++i) {
        const float s = level * std::sin(2 * std::numbers::pi_v<float> * hz * static_cast<float>(i) / rate);
        out[2 * i] = s;
        out[2 * i + 1] = -s;
    }
    return out;
}

float PeakOf(const std::vector<float>& samples, size_t fromFrame = 0, size_t toFrame = SIZE_MAX) {
    float peak = 0;
    for (size_t i = 2 * fromFrame; i < std::min(samples.size(), 2 * toFrame); ++i)
        peak = std::max(peak, std::fabs(samples[i]));
    return peak;
}

// Fed in blocks of the mixer's size, as the audio thread does.
void ProcessInBlocks(MixLimiter& limiter, std::vector<float>& samples) {
    for (size_t at = 0; at < samples.size(); at += 2048) {
        limiter.Process({samples.data() + at, std::min<size_t>(2048, samples.size() - at)});
    }
}

TEST(MixLimiter, AQuietMixOnlyLosesItsHeadroomAndComesOutALookAheadLater) {
    MixLimiter limiter(rate, 2);
    const size_t delay = limiter.LookaheadFrames();
    EXPECT_EQ(delay, 88u);
    const std::vector<float> in = Tone(440, 1, 0.2);  // one full-scale clip: 0.7 after the headroom
    std::vector<float> out = in;
    ProcessInBlocks(limiter, out);
    for (size_t i = 0; i < 2 * delay; ++i) ASSERT_EQ(out[i], 0) << "nothing has come through yet";
    for (size_t i = 2 * delay; i < out.size(); ++i) ASSERT_FLOAT_EQ(out[i], 0.7f * in[i - 2 * delay]) << i;
    EXPECT_EQ(limiter.CurrentGain(), 1);
}

TEST(MixLimiter, ABombChainOverTheMusicStaysUnderTheCeilingAndRecovers) {
    // The music, then four effects starting together, each at full scale: five times the ceiling.
    std::vector<float> in = Tone(110, 0.5f, 3.0);
    const std::vector<float> chain[] = {Tone(60, 1, 0.5), Tone(330, 1, 0.4), Tone(523, 1, 0.6),
                                        Tone(880, 1, 0.3)};
    const size_t start = rate / 2;
    for (const std::vector<float>& effect : chain) {
        for (size_t i = 0; i < effect.size(); ++i) in[2 * start + i] += effect[i];
    }
    std::vector<float> out = in;
    MixLimiter limiter(rate, 2);
    const size_t delay = limiter.LookaheadFrames();
    // Half a look-ahead into the chain only music has come out, but the gain is already falling.
    const size_t early = 2 * (start + delay / 2);
    limiter.Process({out.data(), early});
    EXPECT_LT(limiter.CurrentGain(), 0.9f);
    limiter.Process({out.data() + early, out.size() - early});

    EXPECT_LE(PeakOf(out), 0.89f + 1e-5f) << "no sample reaches the ceiling, let alone full scale";
    // Turned down, not squashed: the loud stretch still reaches the ceiling.
    EXPECT_GT(PeakOf(out, start + delay, start + delay + rate / 4), 0.85f);
    // A second after the chain the music is back at its own level.
    EXPECT_NEAR(PeakOf(out, start + 2 * rate, 3 * rate), 0.7f * 0.5f, 0.01f);
    EXPECT_GT(limiter.CurrentGain(), 0.999f);
}

TEST(MixLimiter, ALoneSpikeIsCaughtWithoutTouchingWhatIsFarFromIt) {
    std::vector<float> in(2 * rate / 2, 0.1f);
    const size_t spike = rate / 4;
    in[2 * spike] = 5;
    std::vector<float> out = in;
    MixLimiter limiter(rate, 2);
    ProcessInBlocks(limiter, out);
    const size_t delay = limiter.LookaheadFrames();
    EXPECT_NEAR(out[2 * (spike + delay)], 0.89f, 1e-4f);
    EXPECT_FLOAT_EQ(out[2 * (spike + delay)] / in[2 * spike],
                    out[2 * (spike + delay) + 1] / in[2 * spike + 1])
        << "both sides take the same gain, so the stereo image holds";
    EXPECT_FLOAT_EQ(out[2 * (spike - 2 * delay)], 0.07f) << "before the look-ahead nothing changes";
}

}  // namespace
}  // namespace chipfall
