#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <string_view>
#include <thread>
#include <vector>

#include "DiskAudio.h"
#include "audio/AudioAssistant.h"
#include "backends/headless/HeadlessEngine.h"
#include "backends/sdl/SdlAudioOutput.h"
#include "content/sound/Music.h"
#include "content/sound/SoundBank.h"
#include "platform/AudioChannel.h"
#include "platform/AudioClip.h"
#include "platform/SceneObject.h"

namespace chipfall {
namespace {

void WaitReal(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

size_t FullScaleSamples(const std::vector<float>& stream) {
    size_t count = 0;
    for (float s : stream) count += std::fabs(s) >= 1.0f ? 1 : 0;
    return count;
}

float PeakOf(const std::vector<float>& stream) {
    float peak = 0;
    for (float s : stream) peak = std::max(peak, std::fabs(s));
    return peak;
}

// What a cascade of bombs asks the sound bank for, one line per mixing window of 0.05 s: bombs
// made and set off one after the other while chips crush and land in every window.
const std::vector<std::vector<std::string_view>> bombChain = {
    {"SwapSuccess", "ChipCrush", "CreateCrossBomb"},
    {"ChipHit"},
    {"CrossBombCrush", "ChipCrush", "BombCrush"},
    {"BombCrush", "ChipCrush", "ChipHit", "CreateBomb"},
    {"ColorBombCrush", "ChipCrush", "ChipHit", "CreateColorBomb"},
    {"BombCrush", "CrossBombCrush", "ChipCrush", "ChipHit"},
    {"ColorBombCrush", "ChipCrush", "ChipHit"},
    {"BombCrush", "ChipCrush", "ChipHit"},
    {"ChipHit", "ChipCrush"},
};

TEST(SdlAudioMix, ABombChainOverTheFieldMusicNeverReachesFullScale) {
    testing::DiskAudio disk;
    HeadlessEngine engine;
    std::ostringstream warnings;
    auto output = std::make_unique<SdlAudioOutput>(warnings);
    ASSERT_TRUE(output->IsAvailable()) << warnings.str();
    engine.GetEngine().SetAudioOutput(std::move(output));
    {
        // The game's own sound bank with its synthesised clips, as the game scene makes it.
        SceneObject& sound = engine.GetScene().CreateObject("AudioAssistant");
        sound.SetActive(false);
        sound.AddBehaviour<AudioChannel>().loop = true;
        sound.AddBehaviour<AudioChannel>();
        AudioAssistant& bank = sound.AddBehaviour<AudioAssistant>();
        FillSoundBank(bank, true);
        sound.SetActive(true);
        bank.PlayMusic("Field");
        // The fade-in runs on the engine's clock: done in a moment of real time.
        engine.StepSeconds(1.1);
        for (const std::vector<std::string_view>& window : bombChain) {
            for (std::string_view name : window) AudioAssistant::Shot(name);
            engine.StepSeconds(AudioAssistant::mixBufferClearDelay);
            WaitReal(AudioAssistant::mixBufferClearDelay);
        }
        WaitReal(0.7);
        sound.Destroy();
        engine.StepFrame();
    }
    // Closing the output ends the stream.
    engine.GetEngine().SetAudioOutput(std::make_unique<SilentAudioOutput>());

    const std::vector<float> stream = disk.Read();
    ASSERT_GT(stream.size(), 2u * 44100);
    EXPECT_EQ(FullScaleSamples(stream), 0u);
    // The chain was loud enough to need the limiter: it held the peaks at its ceiling.
    EXPECT_GT(PeakOf(stream), 0.8f);
    EXPECT_LE(PeakOf(stream), MixLimiter::Settings{}.ceiling + 1e-4f);
}

TEST(SdlAudioMix, TheMusicLoopsComeOutCentredOnZero) {
    for (std::string_view track : MusicTrackNames()) {
        const AudioClip clip = SynthesiseMusic(track);
        const size_t loopFrames = clip.samples.size() / 2;
        testing::DiskAudio disk(true);
        {
            std::ostringstream warnings;
            SdlAudioOutput output(warnings);
            ASSERT_TRUE(output.IsAvailable()) << warnings.str();
            int key = 0;
            output.StartLoop(clip, 1, &key);
            // The fast disk driver mixes a whole turn of the loop in well under a second on an idle
            // machine; a machine busy with a parallel test run may need many times that.
            for (int wait = 0; wait < 6000 && disk.FramesWritten() < 2 * loopFrames; ++wait) WaitReal(0.01);
        }
        const std::vector<float> stream = disk.Read();
        ASSERT_GE(stream.size(), 4 * loopFrames) << track;
        size_t first = 0;
        while (first < stream.size() && stream[first] == 0) ++first;
        first -= first % 2;
        ASSERT_LE(first + 2 * loopFrames, stream.size()) << track;
        for (size_t channel = 0; channel < 2; ++channel) {
            double sum = 0;
            for (size_t i = first + channel; i < first + 2 * loopFrames; i += 2) sum += stream[i];
            EXPECT_LT(std::fabs(sum / static_cast<double>(loopFrames)), 0.002)
                << track << " channel " << channel;
        }
        EXPECT_EQ(FullScaleSamples(stream), 0u) << track;
    }
}

}  // namespace
}  // namespace chipfall
