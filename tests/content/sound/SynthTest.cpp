/*
 * Tests the building blocks of the synthesiser one at a time, from noise, oscillators, envelopes
 * and filters to mixing, finishing and echo. Most are fed simple inputs such as constants, single
 * impulses and pure sines, for which the right output can be worked out by hand. Oscillators,
 * envelopes and filters are stepped one sample at a time and keep state between calls, so the
 * number and order of calls decide which moment a check sees.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

#include "content/sound/Synth.h"

namespace chipfall {
namespace {

// The output level of `process` for a sine of `hz`, relative to the input, once settled.
float GainAt(const std::function<float(float)>& process, float hz) {
    // At 44100 frames a second this skips 0.1 s and measures 0.2 s. The frequencies used below all
    // complete whole cycles in 0.2 s (50 Hz makes ten), so no partial cycle skews the energy. The
    // skipped part also lets a filter forget the sine of an earlier call, as the callers reuse
    // their filters.
    const size_t settle = 4410;
    const size_t measure = 8820;
    double in = 0, out = 0;
    Phase phase;
    for (size_t n = 0; n < settle + measure; ++n) {
        const float x = SinCycle(phase.Advance(Increment(hz)));
        const float y = process(x);
        if (n >= settle) {
            in += static_cast<double>(x) * x;
            out += static_cast<double>(y) * y;
        }
    }
    // Both sums cover the same number of samples, so the root of their ratio is the ratio of the
    // RMS levels.
    return static_cast<float>(std::sqrt(out / in));
}

TEST(SynthNoise, IsRepeatableFromItsSeedAndSpreadOverMinusOneToOne) {
    NoiseSource a(5), b(5), c(6);
    double sum = 0;
    bool differs = false;
    for (int i = 0; i < 20000; ++i) {
        const float x = a.Next();
        ASSERT_EQ(x, b.Next());
        // Once a difference is found the `||` stops evaluating, so `c` is drawn from only until
        // then.
        differs = differs || x != c.Next();
        ASSERT_GE(x, -1.0f);
        ASSERT_LT(x, 1.0f);
        sum += x;
    }
    EXPECT_TRUE(differs);
    // The mean of 20000 evenly spread values strays by about 0.004 as a rule, so 0.02 leaves ample
    // room.
    EXPECT_NEAR(sum / 20000, 0, 0.02);
    NoiseSource pick(1);
    for (int i = 0; i < 1000; ++i) {
        // The upper bound is excluded: -2 to 2 can come out, 3 cannot. An empty range such as (4,
        // 4) gives back its bound.
        const int n = pick.Range(-2, 3);
        ASSERT_GE(n, -2);
        ASSERT_LT(n, 3);
    }
    EXPECT_EQ(pick.Range(4, 4), 4);
}

TEST(SynthOscillators, SinCycleMatchesTheSineForAnyPhase) {
    // Covers three cycles on either side of zero, so negative phases and phases beyond one cycle
    // must wrap correctly too.
    for (float phase = -3.0f; phase < 3.0f; phase += 0.001f) {
        ASSERT_NEAR(SinCycle(phase), std::sin(2 * std::numbers::pi * phase), 2e-5) << phase;
    }
}

TEST(SynthOscillators, WaveformsHaveTheirShapeAndStayInRange) {
    EXPECT_NEAR(Triangle(0), 0, 1e-6);
    EXPECT_NEAR(Triangle(0.25f), 1, 1e-6);
    EXPECT_NEAR(Triangle(0.5f), 0, 1e-6);
    EXPECT_NEAR(Triangle(0.75f), -1, 1e-6);
    // A 30 % pulse spends 30 % of its cycle high: its mean is 0.3 - 0.7.
    const float increment = Increment(441);
    Phase phase;
    double pulseSum = 0, sawSum = 0;
    // 441 Hz advances the phase by 0.01 per sample, so 100 samples are exactly one cycle and the
    // sums divided by 100 are its mean.
    for (int n = 0; n < 100; ++n) {
        const float p = phase.Advance(increment);
        const float pulse = Pulse(p, increment, 0.3f);
        const float saw = Saw(p, increment);
        ASSERT_LE(std::fabs(pulse), 1.01f);
        ASSERT_LE(std::fabs(saw), 1.01f);
        pulseSum += pulse;
        sawSum += saw;
    }
    EXPECT_NEAR(pulseSum / 100, -0.4, 0.02);
    EXPECT_NEAR(sawSum / 100, 0, 0.02);
}

TEST(SynthEnvelopes, AdsrRunFollowsTheEnvelopeItSteps) {
    // Attack 0.01 s, decay 0.05 s, sustain level 0.6, release 0.1 s.
    const Adsr shape{0.01f, 0.05f, 0.6f, 0.1f};
    // Holds of whole frames, ending inside the attack, inside the decay and in the sustain.
    for (float hold : {221.0f / synthSampleRate, 0.03f, 0.2f}) {
        AdsrRun run(shape, hold);
        // Runs 0.05 s past the end of the release, so the silence after it is compared as well.
        const size_t frames = SecondsToFrames(shape.Length(hold) + 0.05);
        const float frame = 1.0f / synthSampleRate;
        for (size_t n = 0; n < frames; ++n) {
            const float t = static_cast<float>(n) * frame;
            // Within a frame: the run turns its corners on whole frames.
            const float here = shape.At(t, hold);
            // The tolerance is the larger of the envelope's changes to the neighbouring frames. In
            // the attack, which takes 441 frames, that is about 0.0023; on the flat sustain only
            // the added 1e-4 remains.
            const float slope = std::max(std::fabs(shape.At(t + frame, hold) - here),
                                         std::fabs(here - shape.At(t - frame, hold)));
            ASSERT_NEAR(run.Next(), here, slope + 1e-4f) << "hold " << hold << ", at " << t;
        }
    }
    // Half of the 0.01 s attack gives half level. With a hold of 1 s, the release runs from 1 to
    // 1.1 s, so 1.05 s is half of 0.6 and 1.2 s is silent.
    EXPECT_FLOAT_EQ(shape.At(0.005f, 1), 0.5f);
    EXPECT_FLOAT_EQ(shape.At(0.5f, 1), 0.6f);
    EXPECT_NEAR(shape.At(1.05f, 1), 0.3f, 1e-5) << "half way through the release";
    EXPECT_EQ(shape.At(1.2f, 1), 0);
}

TEST(SynthEnvelopes, GlidesAndDecaysReachTheirValuesOnTime) {
    // The geometric middle of 100 and 400 is sqrt(100 * 400) = 200; a linear glide would be at
    // 250.
    Glide glide(100, 400, 0.5f);
    const size_t half = SecondsToFrames(0.25);
    for (size_t n = 0; n < half; ++n) glide.Next();
    EXPECT_NEAR(glide.Next(), 200, 0.5) << "an exponential glide is at the geometric middle half-way";
    // One value was already taken by the check above, so these calls reach the end of the glide,
    // and the two reads after them show that it holds its target.
    for (size_t n = 0; n < half; ++n) glide.Next();
    EXPECT_FLOAT_EQ(glide.Next(), 400);
    EXPECT_FLOAT_EQ(glide.Next(), 400);

    ExpDecay decay(2, 0.1f);
    // After one time constant of 0.1 s, 4410 calls, the level has fallen from 2 to 2 / e, about
    // 0.736.
    for (size_t n = 0; n < SecondsToFrames(0.1); ++n) decay.Next();
    EXPECT_NEAR(decay.Next(), 2 / std::numbers::e, 1e-3);
}

TEST(SynthFilters, PassWhatTheyShouldAndStopTheRest) {
    OnePoleLowPass low(500);
    OnePoleHighPass high(500);
    // The lambdas capture the filter by reference, so its state runs on from one measurement to
    // the next.
    EXPECT_GT(GainAt([&](float x) { return low.Process(x); }, 50), 0.95f);
    EXPECT_LT(GainAt([&](float x) { return low.Process(x); }, 8000), 0.1f);
    EXPECT_LT(GainAt([&](float x) { return high.Process(x); }, 50), 0.15f);
    EXPECT_GT(GainAt([&](float x) { return high.Process(x); }, 8000), 0.95f);

    StateVariableFilter svf(1000, 0.7f);
    // Each of the three lambdas advances the same filter and reads a different one of its outputs.
    const auto lowOut = [&](float x) { return svf.Process(x).low; };
    const auto bandOut = [&](float x) { return svf.Process(x).band; };
    const auto highOut = [&](float x) { return svf.Process(x).high; };
    EXPECT_GT(GainAt(lowOut, 100), 0.95f);
    EXPECT_LT(GainAt(lowOut, 10000), 0.02f) << "two poles: 12 dB per octave";
    EXPECT_LT(GainAt(highOut, 100), 0.02f);
    EXPECT_GT(GainAt(bandOut, 1000), 5 * GainAt(bandOut, 100));
    EXPECT_GT(GainAt(bandOut, 1000), 5 * GainAt(bandOut, 10000));

    StateVariableFilter ringing(1000, 8);
    // A two-pole low-pass has a gain of about q at its cutoff, so a q of 8 should give nearly 8.
    EXPECT_GT(GainAt([&](float x) { return ringing.Process(x).low; }, 1000), 6) << "a high q resonates";
}

TEST(SynthClipping, SoftClipIsOddSmoothAndBounded) {
    EXPECT_NEAR(SoftClip(0.01f), 0.01f, 1e-4);
    EXPECT_FLOAT_EQ(SoftClip(3), 1);
    EXPECT_FLOAT_EQ(SoftClip(50), 1);
    EXPECT_FLOAT_EQ(SoftClip(-50), -1);
    // Starts at the lower bound, so the first step is checked as well; the 1e-6 in the comparison
    // allows for rounding.
    float previous = -1;
    for (float x = -3; x <= 3; x += 0.01f) {
        ASSERT_FLOAT_EQ(SoftClip(-x), -SoftClip(x));
        ASSERT_GE(SoftClip(x), previous - 1e-6f) << "it never falls back";
        previous = SoftClip(x);
    }
}

TEST(SynthMixing, PansWithConstantPowerAndWrapsLoopTails) {
    const std::vector<float> one(10, 1.0f);
    StereoBuffer centre(20);
    // Gain 1 in the centre puts sqrt(0.5), about 0.707, on each side: the squares add up to 1, the
    // same power as one side at full level.
    MixMono(centre, one, 0, 1, 0);
    EXPECT_NEAR(centre.left[0], std::sqrt(0.5f), 1e-6);
    EXPECT_NEAR(centre.right[0], std::sqrt(0.5f), 1e-6);
    StereoBuffer left(20);
    MixMono(left, one, 0, 2, -1);
    EXPECT_NEAR(left.left[5], 2, 1e-6);
    EXPECT_NEAR(left.right[5], 0, 1e-6);

    StereoBuffer loop(20), once(20);
    // Ten frames from frame 15 of 20 run five past the end. With wrapping they land on frames 0 to
    // 4; without it they are dropped.
    MixMono(loop, one, 15, 1, 0, true);
    MixMono(once, one, 15, 1, 0, false);
    EXPECT_GT(loop.left[19], 0.7f);
    EXPECT_GT(loop.left[4], 0.7f) << "the last five frames wrap round to the start";
    EXPECT_EQ(loop.left[5], 0);
    EXPECT_EQ(once.left[4], 0);
    EXPECT_GT(once.left[15], 0.7f);
}

TEST(SynthFinishing, NormaliseFadeAndConvertToSixteenBits) {
    StereoBuffer buffer(1000);
    for (size_t i = 0; i < 1000; ++i) {
        buffer.left[i] = 0.25f;
        buffer.right[i] = -0.5f;
    }
    // The louder channel sets the gain for both: the right peaks at 0.5 and must reach 0.708 (-3
    // dB), a factor of about 1.42.
    Normalise(buffer, 3);
    EXPECT_NEAR(Peak(buffer), std::pow(10.0f, -3.0f / 20), 1e-6);
    // The fades cover about 88 frames at the start and 220 at the end, so frame 500 keeps its full
    // level.
    FadeEdges(buffer, 0.002f, 0.005f);
    EXPECT_EQ(buffer.left.front(), 0);
    EXPECT_NEAR(buffer.right.back(), 0, 1e-3);
    EXPECT_FLOAT_EQ(buffer.right[500], -std::pow(10.0f, -3.0f / 20));

    StereoBuffer silent(10);
    // Silence has no peak to scale by; dividing by it would turn the zeros into NaN.
    Normalise(silent, 3);
    EXPECT_EQ(Peak(silent), 0);

    StereoBuffer values(3);
    values.left = {1.5f, 0.5f, -0.25f};
    values.right = {-1.5f, -0.5f, 0};
    const AudioClip clip = ToAudioClip("Test", values);
    EXPECT_EQ(clip.name, "Test");
    EXPECT_EQ(clip.sampleRate, 44100);
    EXPECT_EQ(clip.channels, 2);
    EXPECT_FLOAT_EQ(clip.length, 3.0f / 44100);
    // Left and right alternate. Values beyond full scale are clamped to 32767 either way, so
    // -32768 does not occur, and the rest are rounded: 0.5 * 32767 = 16383.5 becomes 16384.
    EXPECT_EQ(clip.samples, (std::vector<int16_t>{32767, -32767, 16384, -16384, -8192, 0}));
}

// A loop of whole cycles of a lopsided wave: a 440 Hz tone with a 25 % pulse riding on it.
StereoBuffer LopsidedLoop(size_t frames) {
    StereoBuffer buffer(frames);
    for (size_t i = 0; i < frames; ++i) {
        const float t = static_cast<float>(i) / 44100;
        // 441 frames are one cycle of 100 Hz, and 110 of them are high. That lifts the mean by 0.3
        // * 110 / 441, about 0.075; the right channel mirrors it with the offset below zero.
        const bool high = (i % 441) < 110;
        buffer.left[i] = 0.3f * std::sin(2 * std::numbers::pi_v<float> * 440 * t) + (high ? 0.3f : 0.0f);
        buffer.right[i] = -buffer.left[i];
    }
    return buffer;
}

// Expects at least one sample, as an empty vector would divide zero by zero.
double MeanOf(const std::vector<float>& samples) {
    double sum = 0;
    for (float s : samples) sum += s;
    return sum / static_cast<double>(samples.size());
}

TEST(SynthFinishing, DcBlockingCentresALoopAndKeepsWhatIsHeard) {
    const StereoBuffer original = LopsidedLoop(44100);
    // Makes sure the input really has an offset, or the checks after blocking would prove nothing.
    ASSERT_GT(MeanOf(original.left), 0.05);
    StereoBuffer loop = original;
    BlockDc(loop, true);
    EXPECT_NEAR(MeanOf(loop.left), 0, 1e-4);
    EXPECT_NEAR(MeanOf(loop.right), 0, 1e-4);
    // The loop point stays seamless: its first sample follows on from its last as before.
    EXPECT_NEAR(loop.left.front() - loop.left.back(), original.left.front() - original.left.back(), 2e-3);
    // What is heard is left as it was: a tone over an offset comes out as the tone alone, but
    // for a phase lead of under 3 degrees.
    const auto tone = [](size_t i) {
        return 0.3f * std::sin(2 * std::numbers::pi_v<float> * 440 * static_cast<float>(i) / 44100);
    };
    StereoBuffer shifted(44100);
    for (size_t i = 0; i < shifted.Frames(); ++i) shifted.left[i] = shifted.right[i] = tone(i) + 0.2f;
    BlockDc(shifted, true);
    // Three degrees of phase lead shift a sine of amplitude 0.3 by at most about 0.3 * 0.052 =
    // 0.016, which fits within 0.02. The stride of 97 frames samples the tone at many different
    // phases.
    for (size_t i = 0; i < shifted.Frames(); i += 97) ASSERT_NEAR(shifted.left[i], tone(i), 0.02f) << i;

    // Once the mean is gone after a non-linear stage, it is gone exactly.
    StereoBuffer saturated = original;
    // Saturation bends a lopsided wave unevenly and can shift its mean, so the mean is removed
    // after it, not before.
    Saturate(saturated, 3, 0.5f);
    RemoveMean(saturated);
    EXPECT_NEAR(MeanOf(saturated.left), 0, 1e-6);
    EXPECT_NEAR(MeanOf(saturated.right), 0, 1e-6);

    // A buffer without frames must pass through both steps without dividing by its length or
    // reading a first sample.
    StereoBuffer empty;
    BlockDc(empty, true);
    RemoveMean(empty);
    EXPECT_EQ(empty.Frames(), 0u);
}

TEST(SynthEcho, RepeatsAfterItsDelayAndRoundALoop) {
    const EchoSettings echo{
        .delaySeconds = 0.01f, .feedback = 0.5f, .crossFeed = 0, .damping = 20000, .wet = 1};
    // 441 frames. The buffer holds five delays, and a single impulse leaves each repeat standing
    // alone at a multiple of this.
    const size_t delay = SecondsToFrames(0.01);
    StereoBuffer once(5 * delay);
    once.left[0] = 1;
    AddEcho(once, echo, false);
    EXPECT_FLOAT_EQ(once.left[0], 1);
    EXPECT_GT(once.left[delay], 0.7f);
    // With a feedback of 0.5 the second repeat is about half the first, a little less once the
    // damping has taken its share.
    EXPECT_GT(once.left[2 * delay], 0.25f);
    EXPECT_LT(once.left[2 * delay], once.left[delay]);

    // In a loop, a sound near the end echoes at the start, as the loop's next turn hears it.
    StereoBuffer loop(5 * delay);
    // The impulse sits at 4.5 delays, so its echo is due at 5.5, half a delay past the end of the
    // loop, and must appear at `delay / 2`.
    loop.left[4 * delay + delay / 2] = 1;
    AddEcho(loop, echo, true);
    EXPECT_GT(loop.left[delay / 2], 0.7f);
}

}  // namespace
}  // namespace chipfall
