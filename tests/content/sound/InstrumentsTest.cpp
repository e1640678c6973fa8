/*
 * Renders single instrument voices into plain float buffers and judges them by measurement: pitch
 * by autocorrelation, decay by the level in short windows, timbre by brightness. The later tests
 * leave sound quality aside and feed the mixer and the cache constant or numbered samples, so that
 * placement, panning, wrapping and reuse can be read straight from single frames.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "ClipMeasures.h"
#include "content/sound/Instruments.h"

namespace chipfall {
namespace {

using testing::PitchOf;
using testing::Rms;

// `hz` is both the frequency handed to `render` and the pitch the test expects back; `render`
// fills the span it is given in place.
struct Voice {
    std::string name;
    float hz;
    std::function<void(std::span<float>, float)> render;
};

std::vector<float> Render(const Voice& voice, double seconds = 0.5) {
    std::vector<float> out(SecondsToFrames(seconds), 0.0f);
    voice.render(out, voice.hz);
    return out;
}

TEST(Instruments, EveryVoiceSoundsAtThePitchAskedFor) {
    NoiseSource noise(3);
    const std::vector<Voice> voices = {
        {"low pluck", 220, [&](std::span<float> o, float hz) { RenderPluck(o, hz, {}, noise); }},
        {"high pluck", 1320,
         [&](std::span<float> o, float hz) { RenderPluck(o, hz, {.brightness = 0.9f}, noise); }},
        {"piano bell", 330, [](std::span<float> o, float hz) { RenderBell(o, hz, {.ratio = 1}); }},
        {"chime", 880, [](std::span<float> o, float hz) { RenderBell(o, hz, {.ratio = 2, .index = 2}); }},
        {"pad", 220, [](std::span<float> o, float hz) { RenderPad(o, hz, 1, {}, 0.3f); }},
        {"soft bass", 110, [](std::span<float> o, float hz) { RenderSoftBass(o, hz, 1, {}); }},
        {"synth bass", 110, [](std::span<float> o, float hz) { RenderSynthBass(o, hz, 1, {}); }},
        {"lead", 440, [](std::span<float> o, float hz) { RenderLead(o, hz, 1, {.vibratoCents = 0}); }},
        {"chirp held", 600,
         [](std::span<float> o, float hz) {
             // The glide from 300 Hz is over after 0.05 s, well before the pitch window opens at
             // 0.15 s, so only the held 600 Hz is measured.
             RenderChirp(o, {.fromHz = 300, .toHz = hz, .sweep = 0.05f, .decay = 1});
         }},
    };
    for (const Voice& voice : voices) {
        const std::vector<float> out = Render(voice);
        for (float s : out) ASSERT_TRUE(std::isfinite(s) && std::fabs(s) < 2) << voice.name;
        // Searched within about a fifth either way, so a slip by an octave shows.
        const float measured = PitchOf(testing::Window(out, 0.15, 0.1), voice.hz * 0.7f, voice.hz * 1.5f);
        // One percent is much finer than a semitone (about 6 %): the 220 Hz pluck must measure
        // between 217.8 and 222.2 Hz.
        EXPECT_NEAR(measured, voice.hz, voice.hz * 0.01f) << voice.name;
    }
}

TEST(Instruments, DrumsAndNoiseDieAwayWithinTheirTime) {
    NoiseSource noise(9);
    struct Hit {
        std::string name;
        std::vector<float> sound;
        double quietAfter;
    };
    std::vector<Hit> hits = {{"kick", std::vector<float>(SecondsToFrames(0.6)), 0.5},
                             {"hat", std::vector<float>(SecondsToFrames(0.3)), 0.2},
                             {"snare", std::vector<float>(SecondsToFrames(0.5)), 0.45}};
    // The tone is named because the test needs it twice: to render the kick and to ask for its
    // audible length.
    const KickTone kickTone{.decay = 0.08f};
    RenderKick(hits[0].sound, kickTone, noise);
    RenderNoiseHit(hits[1].sound, {.filter = NoiseHit::Filter::HighPass, .cutoff = 7000, .decay = 0.02f},
                   noise);
    RenderSnare(hits[2].sound, 190, 0.08f, noise);
    for (const Hit& hit : hits) {
        const float loud = Rms(testing::Window(hit.sound, 0, 0.03));
        EXPECT_GT(loud, 0.05f) << hit.name;
        // A hundredth of the opening level is a drop of 40 dB. The snare's window, 0.45 to 0.5 s,
        // ends exactly where its buffer does, so shortening the buffer would leave less to
        // measure.
        EXPECT_LT(Rms(testing::Window(hit.sound, hit.quietAfter, 0.05)), loud / 100) << hit.name;
        EXPECT_EQ(hit.sound[0], 0) << hit.name << ": every hit starts from silence";
    }
    // The audible time must fit the 0.6 s buffer the kick was rendered into.
    EXPECT_LT(kickTone.Audible(), 0.6f);
    EXPECT_LT(testing::Brightness(hits[0].sound), testing::Brightness(hits[1].sound) / 10);
}

TEST(Instruments, MixerFadesEveryCutAndWrapsALoop) {
    StereoBuffer buffer(SecondsToFrames(0.1));
    VoiceMixer once(buffer, false);
    // A voice that would sound past its length: cut, it must still end at zero.
    once.Add(0.01, 0.05, 1, -1, [](std::span<float> out) { std::fill(out.begin(), out.end(), 1.0f); });
    // The voice starts at 0.01 s and lasts 0.05 s, so frame `end` is the first one after it and
    // `end - 1` its last.
    const size_t end = SecondsToFrames(0.06);
    EXPECT_NEAR(buffer.left[end - 1], 0, 0.01);
    EXPECT_NEAR(buffer.left[SecondsToFrames(0.03)], 1, 1e-6);
    EXPECT_EQ(buffer.left[end + 10], 0);
    EXPECT_EQ(buffer.right[SecondsToFrames(0.03)], 0) << "panned hard left";

    StereoBuffer loop(SecondsToFrames(0.1));
    VoiceMixer round(loop, true);
    round.Add(0.08, 0.05, 1, 0, [](std::span<float> out) { std::fill(out.begin(), out.end(), 1.0f); });
    // Starting at 0.08 s in a 0.1 s loop, the voice has 20 ms before the end and wraps the rest to
    // 0–0.03 s. A centred voice reaches each side at about 0.707, hence the bound of 0.7.
    EXPECT_GT(loop.left[SecondsToFrames(0.01)], 0.7f) << "the voice's last 30 ms sound at the loop's start";
    EXPECT_EQ(loop.left[SecondsToFrames(0.05)], 0);
}

TEST(Instruments, CacheRendersEachKeyOnce) {
    VoiceCache cache;
    int renders = 0;
    const auto render = [&](std::span<float> out) {
        ++renders;
        // Stamping the running count into the first sample shows later which render filled a
        // buffer.
        out[0] = static_cast<float>(renders);
    };
    const auto first = cache.Get({0, 60, 1}, 0.01, render);
    const auto again = cache.Get({0, 60, 1}, 0.01, render);
    const auto other = cache.Get({0, 62, 1}, 0.01, render);
    const auto otherVoice = cache.Get({1, 60, 1}, 0.01, render);
    EXPECT_EQ(renders, 3);
    // Equal addresses prove that the second call returned the stored buffer. `first` is still read
    // after two more keys were added, so the cache must not move its samples when it grows.
    EXPECT_EQ(first.data(), again.data());
    EXPECT_EQ(first[0], 1);
    EXPECT_EQ(other[0], 2);
    EXPECT_EQ(otherVoice[0], 3);
    EXPECT_EQ(first.size(), SecondsToFrames(0.01));
}

}  // namespace
}  // namespace chipfall
