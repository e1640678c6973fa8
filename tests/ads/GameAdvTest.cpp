/*
 * Puts a GameAdv waiting screen in front of a scene "Next" and follows it from start to scene
 * change. It requests an interstitial on start, waits until that has loaded or its time has run
 * out, then shows the touch prompt; a touch requests one more and loads the next scene. Two static
 * flags steer it, IsShowAdvFull for whether the screen still has its turn and _isLoading for the
 * wait, and they outlive the engine, so the fixture sets them before and after.
 */
#include <gtest/gtest.h>

#include <string>

#include "ads/AdScene.h"
#include "ads/GameAdv.h"
#include "backends/headless/ScriptedInput.h"
#include "platform/RectTransform.h"
#include "platform/SceneLoader.h"
#include "platform/UIText.h"

namespace chipfall {
namespace {

using testing::AdScene;

// A waiting screen in front of a scene "Next", with its flags as at the start of a program.
class WaitingScreen : public ::testing::Test {
protected:
    explicit WaitingScreen(bool interstitialsLoadAtOnce = true) {
        GameAdv::IsShowAdvFull = true;
        GameAdv::_isLoading = true;
        ads.fake->loadsAtOnce = interstitialsLoadAtOnce;
        // The interstitial requested during AdScene's start frame was loaded at once, whatever the
        // argument says; without this the slow case would begin with a loaded advert.
        ads.fake->interstitials[0]->loaded = false;
        ads.Engine().GetSceneLoader().Register("Next", [](Engine& engine) { engine.GetScene().CreateObject("NextScene"); });
        SceneObject& object = ads.engine.GetScene().CreateObject("Waiting");
        object.AddBehaviour<RectTransform>();
        text = &object.AddBehaviour<UIText>();
        waiting = &object.AddBehaviour<GameAdv>();
        waiting->txtInfo = text;
        waiting->nextLevel = "Next";
    }
    ~WaitingScreen() override {
        GameAdv::IsShowAdvFull = true;
        GameAdv::_isLoading = true;
    }
    void Touch() {
        input.Press({500, 500}).Wait(2).Release();
        // Three frames cover the scripted press and release and the scene change they set off, so
        // callers can check at once.
        ads.engine.StepFrames(3);
    }

    AdScene ads;
    // Needs the engine in its initialiser, so it must stay below `ads`.
    ScriptedInput input{ads.Engine(), 1080, 1920};
    UIText* text = nullptr;
    GameAdv* waiting = nullptr;
};

TEST_F(WaitingScreen, AskForAnAdvertAndWaitsUntilItHasLoadedThenForATouch) {
    ads.engine.StepFrame();
    EXPECT_EQ(ads.fake->interstitials.size(), 2u) << "asked for one more as it started";
    EXPECT_EQ(ads.LogCount("Adv Loaded..."), 1);
    EXPECT_EQ(text->text, "TOUCH TO CONTINUE");
    EXPECT_FLOAT_EQ(text->fontSize, 0.03f * 1920);
    EXPECT_FALSE(GameAdv::_isLoading);
    ads.engine.StepSeconds(5);
    EXPECT_EQ(ads.LogCount("Timeout..."), 0);
    EXPECT_EQ(ads.engine.GetScene().Find("NextScene"), nullptr) << "nothing happens without a touch";

    Touch();
    EXPECT_FALSE(GameAdv::IsShowAdvFull);
    EXPECT_NE(ads.engine.GetScene().Find("NextScene"), nullptr);
    EXPECT_EQ(ads.engine.GetScene().Find("Waiting"), nullptr) << "gone with the old scene";
    EXPECT_EQ(ads.fake->interstitials.size(), 3u) << "and one more asked for on the way";
}

class SlowAdverts : public WaitingScreen {
protected:
    SlowAdverts() : WaitingScreen(false) {}
};

TEST_F(SlowAdverts, WithoutAnAdvertItStopsWaitingAtItsTime) {
    const std::string before = text->text;
    // Still waiting at 3.8 seconds; the 0.3 further down, with the frames of Touch between, take
    // it past its limit.
    ads.engine.StepSeconds(3.8);
    EXPECT_EQ(text->text, before);
    EXPECT_TRUE(GameAdv::_isLoading);
    Touch();
    EXPECT_EQ(ads.engine.GetScene().Find("NextScene"), nullptr) << "a touch while it waits is no answer";
    ads.engine.StepSeconds(0.3);
    EXPECT_EQ(ads.LogCount("Timeout..."), 1);
    EXPECT_EQ(text->text, "TOUCH TO CONTINUE");
    Touch();
    EXPECT_NE(ads.engine.GetScene().Find("NextScene"), nullptr);
}

struct NoScene {
    const char* nextLevel;
    bool unknown;
};

TEST_F(WaitingScreen, WithNoSceneToLoadItSaysFailAndRunsOncePerProgram) {
    for (const NoScene& c : {NoScene{"", false}, NoScene{"Nowhere", true}}) {
        SCOPED_TRACE(c.nextLevel);
        // A touch clears this flag, and a screen that finds it cleared ignores touches, so the
        // second round needs it set again. The empty name comes first because log lines add up: 0,
        // then 1.
        GameAdv::IsShowAdvFull = true;
        GameAdv::_isLoading = false;
        waiting->nextLevel = c.nextLevel;
        Touch();
        EXPECT_EQ(text->text, "Fail!");
        EXPECT_FALSE(GameAdv::IsShowAdvFull);
        EXPECT_EQ(ads.LogCount("no scene \"Nowhere\" to load"), c.unknown ? 1 : 0);
    }
    // Another waiting screen later in the same run does nothing at all.
    const size_t requested = ads.fake->interstitials.size();
    SceneObject& again = ads.engine.GetScene().CreateObject("Again");
    // IsShowAdvFull is still false here, so the new screen requests no advert.
    again.AddBehaviour<GameAdv>().nextLevel = "Next";
    ads.engine.StepSeconds(5);
    Touch();
    EXPECT_EQ(ads.fake->interstitials.size(), requested);
    EXPECT_EQ(ads.engine.GetScene().Find("NextScene"), nullptr);
}

}  // namespace
}  // namespace chipfall
