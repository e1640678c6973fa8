/*
 * Drives an AudioChannel through playing, stopping, volume and clip changes, and checks both
 * whether it says it is playing and which events its output was told of. The fixture gives the
 * engine a recording output and keeps a raw pointer to it, so a test can read the events after
 * stepping simulated time. Expectations compare short "kind clip" lines first, then the details of
 * single events.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backends/headless/HeadlessEngine.h"
#include "backends/headless/RecordingAudioOutput.h"
#include "platform/AudioChannel.h"
#include "platform/AudioClip.h"

namespace chipfall {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

std::shared_ptr<const AudioClip> MakeClip(std::string name, float length) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->length = length;
    return clip;
}

// The kinds and clips of the recorded events, as "kind clip", for terse expectations.
std::vector<std::string> Summary(const RecordingAudioOutput& output) {
    std::vector<std::string> lines;
    for (const AudioEvent& event : output.GetEvents()) lines.push_back(event.kind + " " + event.clip);
    return lines;
}

class AudioChannelTest : public ::testing::Test {
protected:
    // The members below are initialised before this body runs, engine first, so the scene and its
    // channel already exist. Ownership of the recorder moves to the engine; the raw pointer is
    // good until the output is replaced.
    AudioChannelTest() {
        auto recording = std::make_unique<RecordingAudioOutput>(engine.GetTime());
        output = recording.get();
        engine.GetEngine().SetAudioOutput(std::move(recording));
    }

    HeadlessEngine engine;
    RecordingAudioOutput* output = nullptr;
    AudioChannel& channel = engine.GetScene().CreateObject("Speaker").AddBehaviour<AudioChannel>();
    std::shared_ptr<const AudioClip> theme = MakeClip("Theme", 30);
    std::shared_ptr<const AudioClip> pop = MakeClip("Pop", 0.25f);
};

TEST_F(AudioChannelTest, ALoopPlaysUntilStopped) {
    channel.clip = theme;
    channel.loop = true;
    channel.volume = 0.5f;
    channel.Play();
    engine.StepSeconds(60);
    EXPECT_TRUE(channel.IsPlaying()) << "a loop outlasts its clip";
    channel.Stop();
    EXPECT_FALSE(channel.IsPlaying());
    channel.Stop();  // nothing sounds any more: the output hears of it once
    ASSERT_THAT(Summary(*output), ElementsAre("loop Theme", "stop Theme"));
    EXPECT_FLOAT_EQ(output->GetEvents()[0].volume, 0.5f);
    EXPECT_EQ(output->GetEvents()[0].channel, &channel);
    EXPECT_EQ(output->GetEvents()[0].frame, 0);
}

TEST_F(AudioChannelTest, ASinglePlayLastsItsLengthOfUnscaledTime) {
    channel.clip = pop;
    channel.Play();
    engine.GetEngine().GetTime().SetTimeScale(0);
    // Both checks stand one frame off the end, so rounding cannot decide them: at 1/60 s a frame,
    // 14 frames are 0.233 s, 15 are 0.25 s and 16 are 0.267 s.
    engine.StepFrames(14);
    EXPECT_TRUE(channel.IsPlaying());
    engine.StepFrames(2);
    EXPECT_FALSE(channel.IsPlaying()) << "0.25 s have passed on the real clock";
    EXPECT_THAT(Summary(*output), ElementsAre("once Pop"));
}

TEST_F(AudioChannelTest, OneShotsOverlapAndDoNotCountAsPlaying) {
    channel.clip = theme;
    channel.loop = true;
    channel.volume = 0.5f;
    channel.Play();
    // The call's 0.5 times the channel's 0.5 gives 0.25; without an argument the channel's 0.5
    // goes out unchanged.
    channel.PlayOneShot(*pop, 0.5f);
    channel.PlayOneShot(*pop);
    EXPECT_THAT(Summary(*output), ElementsAre("loop Theme", "once Pop", "once Pop"));
    EXPECT_FLOAT_EQ(output->GetEvents()[1].volume, 0.25f) << "scaled by the channel's volume";
    EXPECT_FLOAT_EQ(output->GetEvents()[2].volume, 0.5f);

    channel.Stop();
    // Drops the loop's events, its stop included, so the list starts at the one-shot.
    output->Clear();
    channel.PlayOneShot(*pop);
    EXPECT_FALSE(channel.IsPlaying());
    channel.Stop();  // the one-shot may still sound
    EXPECT_THAT(Summary(*output), ElementsAre("once Pop", "stop Pop"));
}

TEST_F(AudioChannelTest, VolumeReachesTheOutputOnlyWhilePlaying) {
    channel.clip = theme;
    channel.loop = true;
    // While silent this changes just the field; the 0.2 reaches the output later, as the volume of
    // the loop event.
    channel.SetVolume(0.2f);
    EXPECT_FLOAT_EQ(channel.volume, 0.2f);
    EXPECT_THAT(output->GetEvents(), IsEmpty());
    channel.Play();
    channel.SetVolume(0.7f);
    ASSERT_THAT(Summary(*output), ElementsAre("loop Theme", "volume Theme"));
    EXPECT_FLOAT_EQ(output->GetEvents()[0].volume, 0.2f);
    EXPECT_FLOAT_EQ(output->GetEvents()[1].volume, 0.7f);
}

TEST_F(AudioChannelTest, ANewClipStopsThePlayingOneAndPlayRestarts) {
    channel.clip = theme;
    channel.loop = true;
    channel.Play();
    channel.SetClip(theme);
    EXPECT_TRUE(channel.IsPlaying()) << "the same clip plays on";
    channel.SetClip(pop);
    EXPECT_FALSE(channel.IsPlaying());
    EXPECT_EQ(channel.clip, pop);
    // The first call starts Pop from silence. The second finds it sounding and stops it first,
    // hence the extra stop and loop at the end of the list.
    channel.Play();
    channel.Play();
    EXPECT_THAT(Summary(*output),
                ElementsAre("loop Theme", "stop Theme", "loop Pop", "stop Pop", "loop Pop"));
}

TEST_F(AudioChannelTest, NothingPlaysWithoutAClipOrWhileSwitchedOff) {
    channel.Play();
    EXPECT_FALSE(channel.IsPlaying());

    channel.clip = theme;
    channel.loop = true;
    channel.Play();
    channel.SetEnabled(false);
    EXPECT_FALSE(channel.IsPlaying()) << "switching a channel off silences it";
    // Neither call may leave an event: the list ends with the stop caused by switching off.
    channel.Play();
    channel.PlayOneShot(*pop);
    EXPECT_FALSE(channel.IsPlaying());
    EXPECT_THAT(Summary(*output), ElementsAre("loop Theme", "stop Theme"));
}

TEST_F(AudioChannelTest, TheEngineFallsBackToSilence) {
    engine.GetEngine().SetAudioOutput(nullptr);
    output = nullptr;
    channel.clip = pop;
    channel.Play();  // goes to the silent output; must not reach the discarded recorder
    EXPECT_TRUE(channel.IsPlaying());
}

}  // namespace
}  // namespace chipfall
