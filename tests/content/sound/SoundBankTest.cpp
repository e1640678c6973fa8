/*
 * Checks how the audio assistant's clip arrays are filled, with and without synthesised samples,
 * and that this choice does not alter which variants a game plays. One helper compares a bank with
 * the lengths and variant counts the sound library reports; another fires shots through a headless
 * engine and reads the clip names back from a recording output. The last test runs both modes from
 * the same seed and compares the two lists.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "audio/AudioAssistant.h"
#include "backends/headless/HeadlessEngine.h"
#include "backends/headless/RecordingAudioOutput.h"
#include "content/GameScene.h"
#include "content/sound/Music.h"
#include "content/sound/SoundBank.h"
#include "content/sound/SoundEffects.h"
#include "platform/AudioClip.h"

namespace chipfall {
namespace {

// The clip array of each effect name, as the bank registers them.
std::vector<std::pair<std::string, const AudioAssistant::Clips*>> ArraysOf(const AudioAssistant& bank) {
    // The pointers lead into `bank` itself, so the list must not outlive it. Each name is also the
    // key for the library's variant count and length, so it has to match the library's spelling
    // exactly, "TimeWarrning" included.
    return {{"ChipHit", &bank.chipHit},
            {"ChipCrush", &bank.chipCrush},
            {"BombCrush", &bank.bombCrush},
            {"CrossBombCrush", &bank.crossBombCrush},
            {"ColorBombCrush", &bank.colorBombCrush},
            {"SwapSuccess", &bank.swapSuccess},
            {"SwapFailed", &bank.swapFailed},
            {"CreateBomb", &bank.createBomb},
            {"CreateCrossBomb", &bank.createCrossBomb},
            {"CreateColorBomb", &bank.createColorBomb},
            {"TimeWarrning", &bank.timeWarrning},
            {"YouWin", &bank.youWin},
            {"YouLose", &bank.youLose}};
}

void ExpectFilled(const AudioAssistant& bank, bool withSamples) {
    for (const auto& [name, clips] : ArraysOf(bank)) {
        // A failed ASSERT leaves only this helper; the test that called it carries on.
        ASSERT_EQ(clips->size(), static_cast<size_t>(SoundEffectVariantCount(name))) << name;
        ASSERT_GE(clips->size(), 2u) << name;
        for (size_t v = 0; v < clips->size(); ++v) {
            const AudioClip& clip = *(*clips)[v];
            // Clip names count from 1 while variants are indexed from 0.
            EXPECT_EQ(clip.name, name + "_" + std::to_string(v + 1));
            EXPECT_FLOAT_EQ(clip.length, SoundEffectLength(name, static_cast<int>(v))) << clip.name;
            // Two samples per frame. Adding 0.5 before the cast rounds to the nearest frame, since
            // a float length times 44100 can land just below a whole number and would be cut to
            // one frame too few.
            EXPECT_EQ(clip.samples.size(),
                      withSamples ? 2 * static_cast<size_t>(clip.length * 44100 + 0.5f) : 0u)
                << clip.name;
        }
    }
    for (const auto& [track, clip] :
         {std::pair{"Menu", bank.menuMusic}, std::pair{"Field", bank.fieldMusic}}) {
        ASSERT_TRUE(clip) << track;
        EXPECT_EQ(clip->name, track);
        EXPECT_FLOAT_EQ(clip->length, MusicLength(track));
        EXPECT_EQ(clip->samples.empty(), !withSamples) << track;
    }
}

TEST(SoundBank, WithoutSynthesisTheClipsKeepTheirNamesAndLengthsOnly) {
    AudioAssistant bank;
    // A clip already in the array must be replaced, not added to: otherwise the three ChipHit
    // variants would make four entries and the size check would fail.
    bank.chipHit = {std::make_shared<AudioClip>()};
    FillSoundBank(bank, false);
    ExpectFilled(bank, false);
}

// The names of the clips the bank plays for a run of shots, one per mixing window.
std::vector<std::string> ShotsOf(HeadlessEngine& engine, const RecordingAudioOutput& output) {
    // Twelve shots alternate between two effects, six each, with a 0.1 s step after each shot.
    for (int i = 0; i < 12; ++i) {
        AudioAssistant::Shot(i % 2 == 0 ? "ChipHit" : "BombCrush");
        engine.StepSeconds(0.1);
    }
    std::vector<std::string> names;
    for (const AudioEvent& event : output.EventsOf("once")) names.push_back(event.clip);
    return names;
}

// One synthesis, so one test: the scene the game starts with has its sound bank filled with
// real sound, and a headless scene without it draws the same variants from the same seed.
TEST(SoundBank, TheGameScenesBankIsFilledAndHeadlessRunsPickTheSameVariants) {
    std::vector<std::string> heard, silent;
    {
        HeadlessEngine engine(7);
        auto recording = std::make_unique<RecordingAudioOutput>(engine.GetTime());
        // The reference is taken before the pointer is moved away. The move does not relocate the
        // object, but from then on the engine side owns it, so `output` must not be used once that
        // lets go of it.
        const RecordingAudioOutput& output = *recording;
        engine.GetEngine().SetAudioOutput(std::move(recording));
        const GameScene game = BuildGameScene(engine.GetEngine());
        ASSERT_NE(game.audio, nullptr);
        ExpectFilled(*game.audio, true);
        const AudioAssistant::Clips* registered = AudioAssistant::FindSound("YouWin");
        ASSERT_NE(registered, nullptr);
        EXPECT_EQ(registered->size(), 3u) << "the bank registered the filled arrays";
        EXPECT_FALSE(registered->front()->samples.empty());
        heard = ShotsOf(engine, output);
    }
    {
        // Same seed as the first run, with a fresh engine and recording; the first pair was
        // destroyed at the end of its block.
        HeadlessEngine engine(7);
        auto recording = std::make_unique<RecordingAudioOutput>(engine.GetTime());
        const RecordingAudioOutput& output = *recording;
        engine.GetEngine().SetAudioOutput(std::move(recording));
        const GameScene game = BuildGameScene(engine.GetEngine(), {.synthesiseSound = false});
        ExpectFilled(*game.audio, false);
        silent = ShotsOf(engine, output);
    }
    ASSERT_EQ(heard.size(), 12u);
    // Equal lists mean that rendering samples does not disturb the random draws that choose
    // variants.
    EXPECT_EQ(heard, silent);
    const std::set<std::string> variants(heard.begin(), heard.end());
    // Only two effects are fired, so more than two distinct names proves that at least one of them
    // used several variants.
    EXPECT_GT(variants.size(), 2u) << "the shots pick among the variants";
}

}  // namespace
}  // namespace chipfall
