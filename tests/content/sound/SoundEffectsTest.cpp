/*
 * Measures the synthesised effects against limits any effect must meet (length, peak, silent
 * edges, distinct variants) and then against the character expected of particular ones, such as a
 * low thud or a rising sparkle. Most tests read from one shared set of clips rendered on first
 * use, so the synthesis cost is paid once; the determinism test renders again and compares with
 * that set.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "ClipMeasures.h"
#include "content/sound/SoundEffects.h"

namespace chipfall {
namespace {

using testing::Brightness;
using testing::Channel;
using testing::LoudestNote;
using testing::Window;

// Every variant of every effect, synthesised once for the tests of this file.
const std::map<std::string, std::vector<AudioClip>>& AllEffects() {
    // The static is initialised by running the lambda once, on the first call. Variants are
    // appended in index order, so position v in a vector is variant v. The map sorts by name, so
    // walking it does not follow the bank's order.
    static const std::map<std::string, std::vector<AudioClip>> effects = [] {
        std::map<std::string, std::vector<AudioClip>> made;
        for (std::string_view name : SoundEffectNames()) {
            for (int variant = 0; variant < SoundEffectVariantCount(name); ++variant) {
                made[std::string(name)].push_back(SynthesiseSoundEffect(name, variant));
            }
        }
        return made;
    }();
    return effects;
}

TEST(SoundEffects, AreTheBanksNamesInItsOrder) {
    EXPECT_THAT(
        SoundEffectNames(),
        ::testing::ElementsAre("ChipHit", "ChipCrush", "BombCrush", "CrossBombCrush", "ColorBombCrush",
                               "SwapSuccess", "SwapFailed", "CreateBomb", "CreateCrossBomb",
                               "CreateColorBomb", "TimeWarrning", "YouWin", "YouLose"));
}

TEST(SoundEffects, EveryVariantIsAShortSoundThatStartsAndEndsInSilence) {
    for (const auto& [name, variants] : AllEffects()) {
        ASSERT_GE(variants.size(), 2u) << name;
        ASSERT_LE(variants.size(), 3u) << name;
        // The two end-of-game jingles get their own length limits, 1.5 to 2.5 s; the other effects
        // must stay within 0.05 to 0.6 s.
        const bool jingle = name == "YouWin" || name == "YouLose";
        for (size_t v = 0; v < variants.size(); ++v) {
            const AudioClip& clip = variants[v];
            const std::string label = clip.name;
            EXPECT_EQ(label, name + "_" + std::to_string(v + 1));
            EXPECT_EQ(clip.sampleRate, 44100) << label;
            EXPECT_EQ(clip.channels, 2) << label;
            // Two interleaved channels, so a frame is two samples.
            const size_t frames = clip.samples.size() / 2;
            EXPECT_FLOAT_EQ(clip.length, static_cast<float>(frames) / 44100) << label;
            EXPECT_FLOAT_EQ(clip.length, SoundEffectLength(name, static_cast<int>(v))) << label;
            if (jingle) {
                EXPECT_GE(clip.length, 1.5f) << label;
                EXPECT_LE(clip.length, 2.5f) << label;
            } else {
                EXPECT_GE(clip.length, 0.05f) << label;
                EXPECT_LE(clip.length, 0.6f) << label;
            }
            // Peaks at -3 dBFS: loud enough, never clipped.
            EXPECT_NEAR(testing::PeakOf(clip), 0.708f, 0.005f) << label;
            const std::vector<float> mono = Channel(clip);
            EXPECT_GT(testing::Rms(mono), 0.05f) << label << " is nearly silent";
            // Sound fills the clip: something is heard early on, and it has died down by the end.
            EXPECT_GT(testing::Rms(Window(mono, 0, clip.length * 0.2)), 0.03f) << label;
            // The window asks for a full second but is cut at the clip's end, so it covers just
            // the last 5 %: 25 ms of a 0.5 s clip.
            EXPECT_LT(testing::Rms(Window(mono, clip.length * 0.95, 1)), 0.02f) << label;
            for (int channel = 0; channel < 2; ++channel) {
                // 100 units are about 0.3 % of full scale, small enough that the jump from silence
                // is no click.
                EXPECT_LE(std::abs(clip.samples[static_cast<size_t>(channel)]), 100)
                    << label << " starts with a click";
                // The last frame occupies the final two samples, so size - 2 is its left channel
                // and size - 1 its right.
                EXPECT_LE(std::abs(clip.samples[clip.samples.size() - 2 + static_cast<size_t>(channel)]), 100)
                    << label << " ends with a click";
            }
        }
        // Each pair of variants is compared once, as `b` starts after `a`. A variant that ignored
        // its index would repeat another one's samples and fail here.
        for (size_t a = 0; a < variants.size(); ++a) {
            for (size_t b = a + 1; b < variants.size(); ++b) {
                EXPECT_NE(variants[a].samples, variants[b].samples) << name << ": variants must differ";
            }
        }
    }
}

TEST(SoundEffects, SynthesisIsDeterministic) {
    for (const auto& [name, variants] : AllEffects()) {
        for (size_t v = 0; v < variants.size(); ++v) {
            EXPECT_EQ(SynthesiseSoundEffect(name, static_cast<int>(v)).samples, variants[v].samples) << name;
        }
    }
}

TEST(SoundEffects, UnknownEffectsAndVariantsAreRefused) {
    EXPECT_EQ(SoundEffectVariantCount("Explosion"), 0);
    // Three variants make 0 to 2 the valid indices, so the calls below with 3 and -1 sit just
    // outside either end.
    EXPECT_EQ(SoundEffectVariantCount("ChipHit"), 3);
    EXPECT_EQ(SoundEffectClipName("ChipHit", 0), "ChipHit_1");
    EXPECT_THROW(SynthesiseSoundEffect("Explosion", 0), std::out_of_range);
    EXPECT_THROW(SynthesiseSoundEffect("ChipHit", 3), std::out_of_range);
    EXPECT_THROW(SynthesiseSoundEffect("ChipHit", -1), std::out_of_range);
    EXPECT_THROW(SoundEffectLength("TimeWarning", 0), std::out_of_range) << "the bank's own spelling only";
}

// What each effect should sound like, as far as a measurement can tell.
TEST(SoundEffects, EachHasItsCharacter) {
    // Gives the darkest and the brightest variant of an effect. Comparing the `second` of one
    // effect with the `first` of another therefore orders every variant of the one below every
    // variant of the other, not just their averages.
    const auto brightness = [](const std::string& name) {
        float lowest = 1e9f, highest = 0;
        for (const AudioClip& clip : AllEffects().at(name)) {
            // Measured on the mean of both channels, so a sound that is spread across the stereo
            // field still gives one figure.
            const float b = Brightness(Channel(clip));
            lowest = std::min(lowest, b);
            highest = std::max(highest, b);
        }
        return std::pair{lowest, highest};
    };
    EXPECT_LT(brightness("SwapFailed").second, 300) << "a low thud";
    EXPECT_GT(brightness("SwapSuccess").first, 2000) << "a bright chime";
    EXPECT_LT(brightness("ChipHit").second, brightness("TimeWarrning").first)
        << "a tick is sharper than a tap";
    EXPECT_LT(brightness("BombCrush").second, brightness("CreateBomb").first)
        << "a blast sits below a sparkle";

    // A bomb of a rarer kind gets a longer, richer sparkle when it is made.
    EXPECT_LT(SoundEffectLength("CreateBomb", 0), SoundEffectLength("CreateCrossBomb", 0));
    // Together with the check above, this orders the three by length, judged on their first
    // variants.
    EXPECT_LT(SoundEffectLength("CreateCrossBomb", 0), SoundEffectLength("CreateColorBomb", 0));
    for (const char* name : {"CreateBomb", "CreateCrossBomb", "CreateColorBomb"}) {
        for (const AudioClip& clip : AllEffects().at(name)) {
            const std::vector<float> mono = Channel(clip);
            // Compares the strongest note in 40 ms near the start with that in 40 ms from 0.1 s
            // on. Both searches span notes 70 to 100, and the comparison is strict, so a sparkle
            // that stays on one note fails.
            EXPECT_LT(LoudestNote(Window(mono, 0.005, 0.04), 70, 100),
                      LoudestNote(Window(mono, 0.1, 0.04), 70, 100))
                << clip.name << " rises";
        }
    }
}

TEST(SoundEffects, AWinRisesAndALossFalls) {
    // When the held top note of each win starts, and the third note of each loss.
    const std::vector<double> winTop = {0.33, 0.4, 0.45};
    // Both tables hold start times in seconds and are indexed by variant. They follow the timing
    // of the synthesised jingles, so moving a note there means changing its entry here, or the
    // window will listen to the wrong note.
    const std::vector<double> loseThird = {0.72, 0.76, 0.72};
    // The three passes rely on both jingles having three variants and on both tables having three
    // entries; `[v]` does no bounds check.
    for (size_t v = 0; v < 3; ++v) {
        const std::vector<float> win = Channel(AllEffects().at("YouWin")[v]);
        // Notes are numbered in semitones, so 12 is an octave: a win opening on note 72 must reach
        // 84 or higher.
        EXPECT_GE(LoudestNote(Window(win, winTop[v] + 0.005, 0.06), 55, 100),
                  LoudestNote(Window(win, 0.005, 0.06), 55, 100) + 12)
            << "win " << v << " climbs at least an octave";
        const std::vector<float> lose = Channel(AllEffects().at("YouLose")[v]);
        // Both windows open 0.08 s after their note starts, so the first and third notes are
        // compared at the same point in their course.
        EXPECT_LT(LoudestNote(Window(lose, loseThird[v] + 0.08, 0.15), 40, 90),
                  LoudestNote(Window(lose, 0.08, 0.15), 40, 90))
            << "loss " << v << " falls";
    }
}

}  // namespace
}  // namespace chipfall
