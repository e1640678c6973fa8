/*
 * Drives the sound bank on a headless engine whose audio output is a recorder, so no sound is
 * needed and each request can be read back as an event with a kind, clip, volume, channel and
 * frame. A typical test makes the bank, asks for music or shots, steps frames, then narrows the
 * events to one channel and compares their outline, volumes or frame numbers. Fades advance only
 * as frames are stepped, at about 60 frames to the second. The bank keeps its current instance,
 * sound table and mixing window in static members, which outlive a single fixture.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "audio/AudioAssistant.h"
#include "audio/MuteIcon.h"
#include "backends/headless/HeadlessEngine.h"
#include "backends/headless/RecordingAudioOutput.h"
#include "platform/AudioChannel.h"
#include "platform/AudioClip.h"
#include "platform/SpriteRenderer.h"
#include "support/TempDir.h"

namespace chipfall {
namespace {

using testing::TempDir;

namespace fs = std::filesystem;
using ::testing::AllOf;
using ::testing::AnyOf;
using ::testing::Contains;
using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::Ge;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Le;

// The name is what the tests look for: a shot of the clip named HitA is recorded as "once HitA".
// The clips carry no samples, since the recorder never mixes them.
std::shared_ptr<const AudioClip> MakeClip(std::string name, float length) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->length = length;
    return clip;
}

class AudioAssistantTest : public ::testing::Test {
protected:
    static constexpr float musicVolume = 0.8f;

    AudioAssistantTest() {
        auto recording = std::make_unique<RecordingAudioOutput>(engine.GetTime());
        // Keep a plain pointer before the move: the engine owns the recorder from then on, and the
        // tests still have to read and clear its events.
        output = recording.get();
        engine.GetEngine().SetAudioOutput(std::move(recording));
        // The window is class-wide: names left in it by an earlier bank must not leak in.
        AudioAssistant::mixBuffer.clear();
    }

    // The game's "Audio" object: the music channel, the effects channel, then the bank, configured
    // before it comes alive as content would be.
    AudioAssistant& MakeBank() {
        SceneObject& object = scene.CreateObject("Audio");
        object.SetActive(false);
        // Order matters: the bank takes the first channel for music and the second for effects, so
        // this looping one has to be added first.
        object.AddBehaviour<AudioChannel>().loop = true;
        object.AddBehaviour<AudioChannel>();
        AudioAssistant& bank = object.AddBehaviour<AudioAssistant>();
        bank.musicVolume = musicVolume;
        bank.menuMusic = menu;
        bank.fieldMusic = field;
        // Two variants here let a test see the random pick. The sounds not filled in stay
        // registered but have no clips, and the test of shots that cannot play relies on that.
        bank.chipHit = {hitA, hitB};
        bank.swapSuccess = {swap};
        object.SetActive(true);
        return bank;
    }

    // Channels are told apart by address, and the events keep the order in which they were
    // recorded.
    std::vector<AudioEvent> On(const Ref<AudioChannel>& channel) const {
        std::vector<AudioEvent> found;
        for (const AudioEvent& event : output->GetEvents()) {
            if (event.channel == channel.Get()) found.push_back(event);
        }
        return found;
    }
    // "kind clip" per event, runs of the same line written once.
    static std::vector<std::string> Outline(const std::vector<AudioEvent>& events) {
        std::vector<std::string> lines;
        for (const AudioEvent& event : events) {
            std::string line = event.kind + " " + event.clip;
            // Only neighbouring repeats collapse. A loop, sixty volume steps and a stop give three
            // lines, while a line that comes back after a different one is listed again.
            if (lines.empty() || lines.back() != line) lines.push_back(line);
        }
        return lines;
    }
    static std::vector<float> Volumes(const std::vector<AudioEvent>& events) {
        std::vector<float> volumes;
        for (const AudioEvent& event : events) {
            if (event.kind == "volume") volumes.push_back(event.volume);
        }
        return volumes;
    }
    // Sorted when read backwards means never rising. Equal neighbours pass, and so does an empty
    // list, so callers also check the outline to prove that volume steps were recorded.
    static bool Falls(const std::vector<float>& values) {
        return std::is_sorted(values.rbegin(), values.rend());
    }
    static bool Rises(const std::vector<float>& values) {
        return std::is_sorted(values.begin(), values.end());
    }
    // Gives the first match. Without one the -1 makes a difference such as "stop minus asked"
    // negative, which fails the range checks instead of passing by chance.
    static int64_t FrameOf(const std::vector<AudioEvent>& events, std::string_view kind) {
        for (const AudioEvent& event : events) {
            if (event.kind == kind) return event.frame;
        }
        return -1;
    }
    int64_t Frame() const { return engine.GetTime().GetFrameCount(); }

    // The engine must be declared before the scene reference, which is initialised from it.
    HeadlessEngine engine;
    Scene& scene = engine.GetScene();
    RecordingAudioOutput* output = nullptr;
    std::shared_ptr<const AudioClip> menu = MakeClip("MenuTheme", 40);
    std::shared_ptr<const AudioClip> field = MakeClip("FieldTheme", 40);
    std::shared_ptr<const AudioClip> hitA = MakeClip("HitA", 0.2f);
    std::shared_ptr<const AudioClip> hitB = MakeClip("HitB", 0.2f);
    std::shared_ptr<const AudioClip> swap = MakeClip("Swap", 0.3f);
};

TEST_F(AudioAssistantTest, CreationRegistersTheSoundsAndTakesTheTwoChannels) {
    AudioAssistant& bank = MakeBank();
    const std::vector<AudioChannel*> channels = bank.Object().GetBehaviours<AudioChannel>();
    EXPECT_EQ(AudioAssistant::main, &bank);
    EXPECT_EQ(bank.music.Get(), channels[0]);
    EXPECT_EQ(bank.sfx.Get(), channels[1]);

    std::vector<std::string> names;
    for (const AudioAssistant::Sound& sound : AudioAssistant::data) names.push_back(sound.name);
    // All thirteen names are registered in this order, although the bank was given clips for only
    // two of them. The spelling is part of the check, because shots find their sound by name.
    EXPECT_THAT(names, ElementsAre("ChipHit", "ChipCrush", "BombCrush", "CrossBombCrush", "ColorBombCrush",
                                   "SwapSuccess", "SwapFailed", "CreateBomb", "CreateCrossBomb",
                                   "CreateColorBomb", "TimeWarrning", "YouWin", "YouLose"));
    EXPECT_THAT(*AudioAssistant::FindSound("ChipHit"), ElementsAre(hitA, hitB));
    EXPECT_FALSE(bank.mute);
    EXPECT_THAT(output->GetEvents(), IsEmpty()) << "no music starts on creation";

    bank.Object().Destroy();
    // The bank's removal is checked after a frame has run, not straight after the call to Destroy.
    engine.StepFrame();
    EXPECT_EQ(AudioAssistant::main, nullptr);
}

TEST_F(AudioAssistantTest, ABankWithoutTwoChannelsIsAContentError) {
    // This object is left active, unlike the one in MakeBank, so the bank comes alive inside
    // AddBehaviour and the exception leaves from there.
    SceneObject& object = scene.CreateObject("Audio");
    object.AddBehaviour<AudioChannel>();
    try {
        object.AddBehaviour<AudioAssistant>();
        FAIL() << "a bank with one channel was accepted";
    } catch (const std::logic_error& error) {
        EXPECT_THAT(error.what(), AllOf(HasSubstr("\"Audio\""), HasSubstr("two AudioChannel")));
    }
    // A bank that was refused must not stay behind as the current one, or later shots would reach
    // a half-made object.
    EXPECT_EQ(AudioAssistant::main, nullptr);
}

TEST_F(AudioAssistantTest, AnEffectSoundsOncePerMixingWindow) {
    AudioAssistant& bank = MakeBank();
    engine.StepFrame();
    for (int chip = 0; chip < 20; ++chip) AudioAssistant::Shot("ChipHit");
    AudioAssistant::Shot("SwapSuccess");
    EXPECT_THAT(Outline(On(bank.sfx)), ElementsAre(AnyOf("once HitA", "once HitB"), "once Swap"))
        << "twenty chips landing at once play the sound once; another name is not held back";
    EXPECT_FLOAT_EQ(On(bank.sfx)[0].volume, 1);

    // One frame is about 0.017 s, well inside the window. With the five frames below it makes six,
    // or 0.1 s, by which time the window has passed.
    engine.StepFrame();
    AudioAssistant::Shot("ChipHit");
    EXPECT_EQ(On(bank.sfx).size(), 2u) << "a frame later is still the same window";

    engine.StepFrames(5);
    AudioAssistant::Shot("ChipHit");
    EXPECT_EQ(On(bank.sfx).size(), 3u) << "0.1 s after the first, it sounds again";

    // The window runs on the real clock, and each shot picks one of the variants.
    engine.GetEngine().GetTime().SetTimeScale(0);
    // Start the count afresh, so that the twenty windows below should give exactly twenty plays.
    output->Clear();
    for (int window = 0; window < 20; ++window) {
        engine.StepFrames(6);
        AudioAssistant::Shot("ChipHit");
    }
    std::vector<std::string> played;
    for (const AudioEvent& event : On(bank.sfx)) played.push_back(event.clip);
    EXPECT_EQ(played.size(), 20u);
    // If both variants are equally likely, twenty picks all landing on the same one has a chance
    // of 2 in 2^20, about one in half a million.
    EXPECT_THAT(played, AllOf(Contains("HitA"), Contains("HitB"), Each(AnyOf("HitA", "HitB"))));
}

TEST_F(AudioAssistantTest, ShotsThatCannotPlayDoNotEnterTheWindow) {
    // Shot is static and can be called before a bank exists, so it has to cope with there being no
    // current instance.
    AudioAssistant::Shot("ChipHit");
    EXPECT_THAT(AudioAssistant::mixBuffer, IsEmpty()) << "no sound bank: nothing happens";

    MakeBank();
    // Fanfare is not a registered name, while ChipCrush is registered but has no clips here. If
    // such a shot entered the window, it could hold back a later one of that name that is able to
    // play.
    for (const char* name : {"Fanfare", "ChipCrush", ""}) {
        SCOPED_TRACE(name);
        AudioAssistant::Shot(name);
        EXPECT_THAT(AudioAssistant::mixBuffer, IsEmpty());
    }
    EXPECT_THAT(output->GetEvents(), IsEmpty());
}

TEST_F(AudioAssistantTest, MusicCrossFadesFromTrackToTrack) {
    AudioAssistant& bank = MakeBank();
    bank.PlayMusic("Menu");
    // A fade lasts about 60 frames, so 70 lets it finish with a little to spare.
    engine.StepFrames(70);
    std::vector<AudioEvent> music = On(bank.music);
    ASSERT_THAT(Outline(music), ElementsAre("loop MenuTheme", "volume MenuTheme"));
    EXPECT_FLOAT_EQ(music.front().volume, 0) << "the loop starts silent and fades in";
    EXPECT_TRUE(Rises(Volumes(music)));
    EXPECT_FLOAT_EQ(music.back().volume, musicVolume);
    // The music was asked for before the first step, so the frame of the last volume change is
    // also the length of the fade. It shows too that the volume is left alone once the fade is
    // done.
    EXPECT_THAT(music.back().frame, AllOf(Ge(59), Le(62))) << "a fade takes about a second";

    output->Clear();
    const int64_t asked = Frame();
    bank.PlayMusic("Field");
    // Both tracks share one channel, so the old one fades out fully before the new one starts.
    // That is two fades of about 60 frames, and 150 leaves room for both.
    engine.StepFrames(150);
    music = On(bank.music);
    EXPECT_THAT(Outline(music),
                ElementsAre("volume MenuTheme", "stop MenuTheme", "loop FieldTheme", "volume FieldTheme"));
    EXPECT_THAT(FrameOf(music, "stop") - asked, AllOf(Ge(59), Le(62)));
    EXPECT_FLOAT_EQ(music.front().volume, musicVolume);
    EXPECT_FLOAT_EQ(music.back().volume, musicVolume);
    EXPECT_EQ(bank.currentTrack, "Field");
    EXPECT_TRUE(bank.music->IsPlaying());
}

TEST_F(AudioAssistantTest, FadesAskedForInTurnRunSideBySide) {
    AudioAssistant& bank = MakeBank();
    bank.PlayMusic("Menu");
    // Stop halfway through the fade-in, so that it is still running when the next track is asked
    // for.
    engine.StepFrames(30);
    bank.PlayMusic("Field");
    // The next frame is the first in which both fades take a step, so two volume events on that
    // one frame prove that they overlap.
    const int64_t bothRun = Frame() + 1;
    engine.StepFrames(180);
    int volumeSteps = 0;
    for (const AudioEvent& event : On(bank.music)) {
        if (event.frame == bothRun && event.kind == "volume") ++volumeSteps;
    }
    EXPECT_EQ(volumeSteps, 2) << "the unfinished fade-in goes on beside the new fade";
    // However the two fades interleave, the channel must settle on the track asked for last, at
    // full music volume.
    EXPECT_EQ(bank.music->clip, field);
    EXPECT_TRUE(bank.music->IsPlaying());
    EXPECT_FLOAT_EQ(On(bank.music).back().volume, musicVolume);
}

TEST_F(AudioAssistantTest, StoredMuteKeepsTheMusicOffButNotTheEffects) {
    // Stored before the bank is made, because the bank takes up the saved choice as it comes
    // alive. The icon is also made first, so that the new bank finds it and updates it.
    engine.GetEngine().GetPreferences().SetInt("Mute", 1);
    SceneObject& button = scene.CreateObject("MuteButton");
    SpriteRenderer& image = button.AddBehaviour<SpriteRenderer>();
    MuteIcon& icon = button.AddBehaviour<MuteIcon>();
    icon.on = "sound_on";
    icon.off = "sound_off";

    AudioAssistant& bank = MakeBank();
    EXPECT_TRUE(bank.mute);
    EXPECT_EQ(image.sprite, "sound_off") << "the icon shows the stored choice from the start";

    bank.PlayMusic("Field");
    engine.StepFrames(120);
    AudioAssistant::Shot("SwapSuccess");
    // Muted music is not a silent loop: the channel gets no request at all.
    EXPECT_THAT(On(bank.music), IsEmpty());
    EXPECT_THAT(Outline(On(bank.sfx)), ElementsAre("once Swap"));
    // The track is remembered even while muted, so that unmuting has something to bring back.
    EXPECT_EQ(bank.currentTrack, "Field");
}

TEST_F(AudioAssistantTest, MutingFadesTheFieldTrackOutAndUnmutingBringsItBack) {
    AudioAssistant& bank = MakeBank();
    PreferenceStore& preferences = engine.GetEngine().GetPreferences();
    bank.PlayMusic("Field");
    engine.StepFrames(90);

    output->Clear();
    const int64_t muted = Frame();
    bank.MuteButton();
    // The fallback of -1 tells a value that was never stored from a stored 0.
    EXPECT_EQ(preferences.GetInt("Mute", -1), 1);
    engine.StepFrames(90);
    std::vector<AudioEvent> music = On(bank.music);
    EXPECT_THAT(Outline(music), ElementsAre("volume FieldTheme", "stop FieldTheme"));
    EXPECT_TRUE(Falls(Volumes(music)));
    EXPECT_THAT(FrameOf(music, "stop") - muted, AllOf(Ge(59), Le(62)));
    EXPECT_FALSE(bank.music->IsPlaying());

    output->Clear();
    bank.MuteButton();
    EXPECT_EQ(preferences.GetInt("Mute", -1), 0);
    engine.StepFrames(90);
    music = On(bank.music);
    // Muting ended in a stop, so unmuting starts a new loop and fades it in from silence.
    EXPECT_THAT(Outline(music), ElementsAre("loop FieldTheme", "volume FieldTheme"));
    EXPECT_TRUE(Rises(Volumes(music)));
    EXPECT_FLOAT_EQ(music.back().volume, musicVolume);
    EXPECT_TRUE(bank.music->IsPlaying());
}

TEST_F(AudioAssistantTest, SilenceAndUnknownTracks) {
    struct Case {
        const char* track;
        const char* currentTrack;
        bool unmutingPlaysField;
    };
    // In the first case the bank still remembers Field, so unmuting brings it back. Boss replaces
    // the remembered name but has no music, so unmuting stays silent.
    const Case cases[] = {{"", "Field", true}, {"Boss", "Boss", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.track);
        AudioAssistant& bank = MakeBank();
        bank.PlayMusic("Field");
        engine.StepFrames(90);
        bank.PlayMusic(c.track);
        engine.StepFrames(90);
        EXPECT_FALSE(bank.music->IsPlaying()) << "any name but Menu and Field fades to silence";
        // The channel lets go of its clip as well as stopping.
        EXPECT_EQ(bank.music->clip, nullptr);
        EXPECT_EQ(bank.currentTrack, c.currentTrack);

        // Drops the Field loop recorded earlier in this pass and in the pass before, so any loop
        // found below comes from unmuting.
        output->Clear();
        bank.MuteButton();
        // Let the mute settle before the second press, so that the presses are tested one after
        // the other and not as overlapping fades.
        engine.StepFrames(90);
        bank.MuteButton();
        engine.StepFrames(90);
        EXPECT_EQ(bank.music->IsPlaying(), c.unmutingPlaysField);
        EXPECT_EQ(!output->EventsOf("loop", "FieldTheme").empty(), c.unmutingPlaysField);

        bank.Object().Destroy();
        // Finish removing this bank before the next case makes its own, as there is one current
        // instance for all.
        engine.StepFrame();
    }
}

TEST_F(AudioAssistantTest, MuteButtonSavesTheChoice) {
    TempDir dir;
    std::ostringstream warnings;
    // The file store has to be in place before the bank is made, since the bank reads its mute
    // setting from it.
    engine.GetEngine().SetPreferences(PreferenceStore::OpenFile(dir.Path(), warnings));
    AudioAssistant& bank = MakeBank();

    bank.MuteButton();
    // A second store opened on the same directory sees only what is on disk, so this proves that
    // the press itself saved the choice, without waiting for the game to close.
    EXPECT_EQ(PreferenceStore::OpenFile(dir.Path(), warnings).GetInt("Mute", -1), 1);
    bank.MuteButton();
    EXPECT_EQ(PreferenceStore::OpenFile(dir.Path(), warnings).GetInt("Mute", -1), 0);
    EXPECT_EQ(warnings.str(), "");
}

}  // namespace
}  // namespace chipfall
