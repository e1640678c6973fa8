/*
 * Checks which picture a mute button shows by reading the sprite its icon sets. The icon takes the
 * mute state from the current sound bank, a static instance, so each test decides when that bank
 * appears. A new bank refreshes existing icons; after a press the tests call UpdateIcon
 * themselves.
 */
#include <gtest/gtest.h>

#include "audio/AudioAssistant.h"
#include "audio/MuteIcon.h"
#include "backends/headless/HeadlessEngine.h"
#include "platform/AudioChannel.h"
#include "platform/SpriteRenderer.h"

namespace chipfall {
namespace {

class MuteIconTest : public ::testing::Test {
protected:
    // The channels go in first because the bank needs both as it comes alive, which on this active
    // object happens at once.
    void MakeBank() {
        SceneObject& object = scene.CreateObject("Audio");
        object.AddBehaviour<AudioChannel>();
        object.AddBehaviour<AudioChannel>();
        object.AddBehaviour<AudioAssistant>();
    }
    // A mute button's picture: an image and the icon that sets it.
    MuteIcon& MakeIcon(SceneObject& object) {
        // Matches neither of the icon's sprites, so an untouched image can be told from an updated
        // one.
        object.AddBehaviour<SpriteRenderer>().sprite = "unset";
        MuteIcon& icon = object.AddBehaviour<MuteIcon>();
        icon.on = "sound_on";
        icon.off = "sound_off";
        return icon;
    }
    static std::string SpriteOf(const SceneObject& object) {
        return object.GetBehaviour<SpriteRenderer>()->sprite;
    }

    HeadlessEngine engine;
    Scene& scene = engine.GetScene();
};

TEST_F(MuteIconTest, FollowsTheBankThroughAPress) {
    SceneObject& button = scene.CreateObject("MuteButton");
    MuteIcon& icon = MakeIcon(button);
    icon.UpdateIcon();
    EXPECT_EQ(SpriteOf(button), "unset") << "without a sound bank the icon is left alone";

    MakeBank();
    EXPECT_EQ(SpriteOf(button), "sound_on") << "the new bank updates the icon";
    // The button's press: the bank toggles, then the icon shows the new state.
    AudioAssistant::main->MuteButton();
    icon.UpdateIcon();
    EXPECT_EQ(SpriteOf(button), "sound_off");
    AudioAssistant::main->MuteButton();
    icon.UpdateIcon();
    EXPECT_EQ(SpriteOf(button), "sound_on");
}

TEST_F(MuteIconTest, ACopyShowsTheStateOnItsOwnImage) {
    MakeBank();
    SceneObject& source = scene.CreateObject("MuteButton");
    source.SetActive(false);
    MuteIcon& original = MakeIcon(source);
    original.UpdateIcon();  // the template now holds its own image

    SceneObject& copy = scene.Instantiate(source);
    // Set directly, so that only the copy's own update can change a picture. Had the copy kept the
    // template's image, the template would turn to sound_off instead.
    AudioAssistant::main->mute = true;
    copy.GetBehaviour<MuteIcon>()->UpdateIcon();
    EXPECT_EQ(SpriteOf(copy), "sound_off");
    EXPECT_EQ(SpriteOf(source), "sound_on");
}

}  // namespace
}  // namespace chipfall
