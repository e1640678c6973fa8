/*
 * Runs the real SDL mixer output without a sound device, using SDL's dummy driver to check
 * channels, volumes and cached chunks, and its disk driver to check the mixed samples themselves.
 * The driver is picked through the environment, so it has to be set before an output is
 * constructed. Mixing goes on in real time beside the test, which therefore sleeps where a clip
 * has to play out.
 */
#include <SDL_mixer.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "DiskAudio.h"
#include "backends/sdl/SdlAudioOutput.h"
#include "platform/AudioClip.h"

namespace chipfall {
namespace {

using ::testing::HasSubstr;

// A stereo clip of `seconds` whose frames count up, so that its samples can be found again.
AudioClip Ramp(const char* name, float seconds, int16_t start = 1000) {
    AudioClip clip;
    clip.name = name;
    clip.length = seconds;
    const int frames = static_cast<int>(seconds * 44100);
    for (int i = 0; i < frames; ++i) {
        // The left side counts from start to start + 1999 and then begins again; the right side is
        // its negative. A clip of 0.1 s has 4410 frames, or 8820 samples.
        const auto value = static_cast<int16_t>(start + i % 2000);
        clip.samples.push_back(value);
        clip.samples.push_back(static_cast<int16_t>(-value));
    }
    return clip;
}

void WaitReal(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

class SdlAudioOutputDummy : public ::testing::Test {
protected:
    // The comma expression sets the driver before the output's constructor runs. The warnings
    // stream is declared ahead of the output because the output is handed it here.
    SdlAudioOutputDummy() : output((setenv("SDL_AUDIODRIVER", "dummy", 1), warnings)) {}

    std::ostringstream warnings;
    SdlAudioOutput output;
    // Only the addresses serve as keys, so it does not matter that both values are 0.
    const int musicKey = 0;
    const int effectsKey = 0;
    const void* music = &musicKey;
    const void* effects = &effectsKey;
};

TEST_F(SdlAudioOutputDummy, TheMusicLoopsOnAReservedChannelAtItsVolume) {
    ASSERT_TRUE(output.IsAvailable()) << warnings.str();
    EXPECT_EQ(warnings.str(), "");
    const AudioClip first = Ramp("First", 0.1f);
    const AudioClip second = Ramp("Second", 0.1f);
    output.StartLoop(first, 0.5f, music);
    const int channel = output.LoopChannelOf(music);
    ASSERT_GE(channel, 0);
    EXPECT_LT(channel, SdlAudioOutput::reservedChannels);
    // A volume of -1 asks SDL_mixer for the current value without changing it. Its maximum is 128,
    // so 0.5 must give 64.
    EXPECT_EQ(Mix_Volume(channel, -1), MIX_MAX_VOLUME / 2);

    WaitReal(0.35);
    EXPECT_EQ(output.LoopChannelOf(music), channel) << "three times its length later, the loop still sounds";

    // A new loop replaces the old one on the same channel; the volume follows the channel.
    output.StartLoop(second, 1, music);
    EXPECT_EQ(output.LoopChannelOf(music), channel);
    // A count of one shows that the first loop was ended, not mixed under the second.
    EXPECT_EQ(output.PlayingCount(music), 1);
    output.SetVolume(music, 0.25f);
    EXPECT_EQ(Mix_Volume(channel, -1), MIX_MAX_VOLUME / 4);

    output.Stop(music);
    EXPECT_EQ(output.LoopChannelOf(music), -1);
    EXPECT_EQ(output.PlayingCount(music), 0);
    // Stopping does not drop the cached chunks: both clips keep theirs for the next play.
    EXPECT_EQ(output.GetCachedChunkCount(), 2u);
}

TEST_F(SdlAudioOutputDummy, EffectsOverlapOnFreeChannelsAndEndByThemselves) {
    ASSERT_TRUE(output.IsAvailable()) << warnings.str();
    const AudioClip hit = Ramp("Hit", 0.1f);
    const AudioClip loop = Ramp("Loop", 0.1f);
    output.StartLoop(loop, 1, music);
    output.PlayOnce(hit, 1, effects);
    output.PlayOnce(hit, 1, effects);
    output.PlayOnce(hit, 1, effects);
    EXPECT_EQ(output.PlayingCount(effects), 3);
    EXPECT_EQ(output.GetCachedChunkCount(), 2u) << "one chunk per clip, however often it plays";
    // The single plays stay off the channels kept for loops.
    for (int channel = 0; channel < SdlAudioOutput::reservedChannels; ++channel) {
        // The loop's own channel is rightly busy, so only the other reserved ones must be idle.
        if (channel != output.LoopChannelOf(music)) {
            EXPECT_EQ(Mix_Playing(channel), 0) << "channel " << channel;
        }
    }

    // Stopping one channel leaves the other sounding.
    output.Stop(effects);
    EXPECT_EQ(output.PlayingCount(effects), 0);
    EXPECT_EQ(output.PlayingCount(music), 1);

    output.PlayOnce(hit, 1, effects);
    // Well over the clip's 0.1 s, which leaves time for the driver's buffers.
    WaitReal(0.35);
    EXPECT_EQ(output.PlayingCount(effects), 0) << "a single play ends with its clip";
    EXPECT_EQ(output.PlayingCount(music), 1);
}

TEST_F(SdlAudioOutputDummy, ClipsWithoutSamplesPlayNothing) {
    // With no samples there is nothing to make a chunk from, so neither call may take a channel or
    // add to the cache.
    AudioClip silent;
    silent.name = "Silent";
    output.PlayOnce(silent, 1, effects);
    output.StartLoop(silent, 1, music);
    EXPECT_EQ(output.PlayingCount(effects), 0);
    EXPECT_EQ(output.LoopChannelOf(music), -1);
    EXPECT_EQ(output.GetCachedChunkCount(), 0u);
}

TEST(SdlAudioOutput, WithoutADeviceItSaysSoOnceAndStaysSilent) {
    // A driver name SDL does not know makes opening the audio fail.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    std::ostringstream warnings;
    {
        SdlAudioOutput output(warnings);
        EXPECT_FALSE(output.IsAvailable());
        const AudioClip clip = Ramp("Clip", 0.05f);
        int key = 0;
        // Every call must still be accepted without a device, and none may add a second warning.
        output.StartLoop(clip, 1, &key);
        output.PlayOnce(clip, 1, &key);
        output.SetVolume(&key, 0.5f);
        output.Stop(&key);
        EXPECT_EQ(output.PlayingCount(&key), 0);
    }
    EXPECT_THAT(warnings.str(), HasSubstr("the game runs silent"));
    // The first line break is also the last character, so there is exactly one line. It is read
    // after the output is gone, so a message from closing would count too.
    EXPECT_EQ(warnings.str().find('\n'), warnings.str().size() - 1) << "one line: " << warnings.str();
}

TEST(SdlAudioOutput, TheMixedStreamCarriesTheClipsSamples) {
    const AudioClip clip = Ramp("Clip", 0.1f, 3000);
    // Declared outside the block, so the disk driver is chosen before the output opens and the
    // file is still there after it closes.
    testing::DiskAudio disk;
    {
        std::ostringstream warnings;
        SdlAudioOutput output(warnings);
        ASSERT_TRUE(output.IsAvailable()) << warnings.str();
        ASSERT_NE(output.GetLimiter(), nullptr);
        int key = 0;
        output.PlayOnce(clip, 1, &key);
        WaitReal(0.3);
    }
    const std::vector<float> stream = disk.Read();
    ASSERT_GT(stream.size(), clip.samples.size());
    // At full volume the samples come through in order, only lowered by the mix's headroom.
    std::vector<float> expected;
    // A sample of 3000 becomes 0.7 * 3000 / 32768, about 0.064. The loudest, 4999, comes to about
    // 0.107, too quiet for the limiter to turn anything down.
    for (int16_t sample : clip.samples)
        expected.push_back(MixLimiter::Settings{}.inputGain * sample / 32768.0f);
    // Neighbouring ramp values lie about 0.00002 apart, twenty times this tolerance, so a shift by
    // one frame would not match.
    const auto near = [](float a, float b) { return std::fabs(a - b) < 1e-6f; };
    // Silence comes before the clip for a length that varies, so its first 32 frames are searched
    // for and the whole clip is compared from there.
    auto start = std::search(stream.begin(), stream.end(), expected.begin(), expected.begin() + 64, near);
    ASSERT_NE(start, stream.end()) << "the clip's first frames are not in the stream";
    // The comparison below reads as many samples as expected holds, so the stream must have that
    // many left.
    ASSERT_GE(static_cast<size_t>(stream.end() - start), expected.size());
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), start, near));
}

}  // namespace
}  // namespace chipfall
