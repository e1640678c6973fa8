/*
 * Checks the two synthesised music loops by measurement: length in whole bars, peak level, the
 * join between last and first frame, offset from zero, and the contrast in brightness and beat
 * between them. The tests share one rendering of each track, made on first use, and only the
 * determinism test synthesises them again to compare.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "ClipMeasures.h"
#include "content/sound/Music.h"

namespace chipfall {
namespace {

using testing::Channel;
using testing::Window;

// `bpm` is the test's own expectation, held against the length of the rendered clip.
struct Track {
    std::string name;
    double bpm;
};

const std::vector<Track> tracks = {{"Menu", 80}, {"Field", 120}};

// Both tracks are rendered on the first call, whichever is asked for, and the references stay
// valid until the program ends. Any name other than "Menu" yields the field track.
const AudioClip& Synthesised(const std::string& name) {
    static const AudioClip menu = SynthesiseMusic("Menu");
    static const AudioClip field = SynthesiseMusic("Field");
    return name == "Menu" ? menu : field;
}

TEST(Music, HasTheTwoTracksOfTheBank) {
    EXPECT_THAT(MusicTrackNames(), ::testing::ElementsAre("Menu", "Field"));
    EXPECT_THROW(MusicLength("Credits"), std::out_of_range);
    EXPECT_THROW(SynthesiseMusic(""), std::out_of_range);
}

TEST(Music, EachLoopLastsWholeBarsOfItsTempoBetweenTwentyAndFortySeconds) {
    for (const Track& track : tracks) {
        const AudioClip& clip = Synthesised(track.name);
        EXPECT_EQ(clip.name, track.name);
        EXPECT_EQ(clip.channels, 2);
        EXPECT_EQ(clip.sampleRate, 44100);
        EXPECT_FLOAT_EQ(clip.length, static_cast<float>(clip.samples.size() / 2) / 44100);
        EXPECT_FLOAT_EQ(clip.length, MusicLength(track.name));
        EXPECT_GE(clip.length, 20) << track.name;
        EXPECT_LE(clip.length, 40) << track.name;
        // Whole bars of four beats, so the beat goes on across the loop point.
        const double bars = clip.length * track.bpm / 60 / 4;
        // At 120 bpm a bar lasts 2 s and at 80 bpm 3 s, so a 24 s clip would be 12 or 8 bars. The
        // small tolerance only absorbs float rounding.
        EXPECT_NEAR(bars, std::round(bars), 1e-4) << track.name;
        // The music leaves room for the effects over it, and never clips.
        EXPECT_NEAR(testing::PeakOf(clip), 0.5f, 0.01f) << track.name;
    }
}

TEST(Music, TheLoopPointIsSeamless) {
    for (const Track& track : tracks) {
        const AudioClip& clip = Synthesised(track.name);
        const size_t frames = clip.samples.size() / 2;
        for (int channel = 0; channel < 2; ++channel) {
            // Samples are interleaved, so the last frame starts at index 2 * (frames - 1). This is
            // the jump a listener gets when playback goes from the last frame back to the first.
            const int seam = std::abs(clip.samples[static_cast<size_t>(channel)] -
                                      clip.samples[2 * (frames - 1) + static_cast<size_t>(channel)]);
            // The seam is held against the track's own movement: it may be no larger than the step
            // that nine in ten neighbouring samples stay below.
            const int typical = testing::Percentile(testing::Steps(clip, channel), 0.9);
            EXPECT_LE(seam, typical) << track.name << " channel " << channel;
        }
        // What rings over the end sounds at the start: the head is not an empty bar.
        const std::vector<float> mono = Channel(clip);
        const float head = testing::Rms(Window(mono, 0, 0.1));
        const float tail = testing::Rms(Window(mono, clip.length - 0.1, 0.1));
        EXPECT_GT(head, 0.5f * tail) << track.name;
        EXPECT_GT(tail, 0.01f) << track.name;
    }
}

TEST(Music, TheLoopsCarryNoOffset) {
    for (const Track& track : tracks) {
        const AudioClip& clip = Synthesised(track.name);
        for (int channel = 0; channel < 2; ++channel) {
            const std::vector<float> samples = Channel(clip, channel);
            // Summed in double because a loop of 20 s or more has at least 882000 samples, and a
            // float total would lose small values.
            double sum = 0;
            for (float s : samples) sum += s;
            EXPECT_LT(std::fabs(sum / static_cast<double>(samples.size())), 0.002)
                << track.name << " channel " << channel;
        }
    }
}

TEST(Music, SynthesisIsDeterministic) {
    for (const Track& track : tracks) {
        EXPECT_EQ(SynthesiseMusic(track.name).samples, Synthesised(track.name).samples) << track.name;
    }
}

// The beat is looked for at each track's own spacing: 60 / 120 = 0.5 s for the field and 60 / 80 =
// 0.75 s for the menu.
TEST(Music, MenuIsCalmAndDarkerAndFieldKeepsABeat) {
    const std::vector<float> menu = Channel(Synthesised("Menu"));
    const std::vector<float> field = Channel(Synthesised("Field"));
    EXPECT_LT(testing::Brightness(menu), 0.6f * testing::Brightness(field));
    EXPECT_LT(testing::OnsetStrength(menu), testing::OnsetStrength(field));
    // The field's drums strike on every beat (0.5 s at 120 bpm), and nothing repeats off the grid.
    const std::vector<float> flux = testing::OnsetFlux(field);
    // The flux has one value per 10 ms, so this lag is 50 windows and the off-grid one below is
    // 43.
    EXPECT_GT(testing::OnsetRepetition(flux, 0.5), 0.4f);
    EXPECT_LT(testing::OnsetRepetition(flux, 0.43), 0.2f);
    // The menu has no such pulse of transients.
    EXPECT_LT(testing::OnsetRepetition(testing::OnsetFlux(menu), 0.75), 0.2f);
}

}  // namespace
}  // namespace chipfall
