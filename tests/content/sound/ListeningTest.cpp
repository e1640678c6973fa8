// Writes every synthesised clip as a WAV file for a person to listen to, then reads one back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "WavFile.h"
#include "support/TempDir.h"
#include "content/sound/Music.h"
#include "content/sound/SoundEffects.h"

namespace chipfall {
namespace {

namespace fs = std::filesystem;

TEST(Listening, EveryEffectAndTrackIsWrittenAsAWavFile) {
    // Kept for listening only where CHIPFALL_SOUND_DIR asks for it; otherwise a directory of this
    // run's own, so test runs side by side never read each other's half-written files.
    const testing::TempDir scratch;
    const char* chosen = std::getenv("CHIPFALL_SOUND_DIR");
    const fs::path directory = chosen ? fs::path(chosen) : scratch.Path();
    fs::create_directories(directory);
    for (std::string_view name : SoundEffectNames()) {
        for (int variant = 0; variant < SoundEffectVariantCount(name); ++variant) {
            const AudioClip clip = SynthesiseSoundEffect(name, variant);
            testing::WriteWav(directory / (clip.name + ".wav"), clip);
        }
    }
    for (std::string_view track : MusicTrackNames()) {
        const AudioClip clip = SynthesiseMusic(track);
        testing::WriteWav(directory / (clip.name + ".wav"), clip);
    }
    const AudioClip back = testing::ReadWav(directory / "ChipHit_1.wav");
    const AudioClip original = SynthesiseSoundEffect("ChipHit", 0);
    EXPECT_EQ(back.samples, original.samples);
    EXPECT_EQ(back.sampleRate, 44100);
    EXPECT_EQ(back.channels, 2);
}

}  // namespace
}  // namespace chipfall
