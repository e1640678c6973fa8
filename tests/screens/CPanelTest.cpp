#include <gtest/gtest.h>

#include <algorithm>

#include "screens/PageScene.h"

namespace chipfall {
namespace {

using testing::PageScene;

float Height(const CPanel& panel) {
    return panel.Object().GetLocalPosition().y;
}

TEST(CPanel, ClipsRunOnUnscaledTimeAndTheHidingPanelStaysOnUntilItsClipEnds) {
    PageScene scene;
    CPanel& panel = scene.AddPanel("Panel", 0.5f, 0.25f);
    scene.engine.StepFrame();
    scene.engine.GetEngine().GetTime().SetTimeScale(0);

    panel.SetActive(true);
    EXPECT_TRUE(PageScene::Shown(panel));
    EXPECT_EQ(panel.currentClip, "PanelShow");
    EXPECT_FLOAT_EQ(Height(panel), -1) << "the show clip starts from its first pose";
    EXPECT_EQ(CPanel::uiAnimation, 1);
    scene.engine.StepFrames(15);
    EXPECT_NEAR(Height(panel), -0.5f, 0.01f) << "half-way after a quarter second of a half-second clip";
    const int showFrames = 15 + scene.FramesUntilClipsEnd();
    EXPECT_NEAR(showFrames, 30, 1);
    EXPECT_FLOAT_EQ(Height(panel), 0);
    EXPECT_EQ(panel.currentClip, "");

    panel.SetActive(false);
    EXPECT_EQ(CPanel::uiAnimation, 1);
    EXPECT_EQ(panel.currentClip, "PanelHide");
    for (int frame = 1; frame < 14; ++frame) {
        scene.engine.StepFrame();
        ASSERT_TRUE(PageScene::Shown(panel)) << "frame " << frame;
    }
    EXPECT_NEAR(scene.FramesUntilClipsEnd(), 2, 1);
    EXPECT_FALSE(PageScene::Shown(panel));
    EXPECT_FLOAT_EQ(Height(panel), -1);
}

TEST(CPanel, AStalledFrameAdvancesAClipByTheMaximumStepOnly) {
    PageScene scene(1.0);
    CPanel& panel = scene.AddPanel("Panel", 0.5f);
    scene.engine.StepFrame();
    panel.SetActive(true);
    scene.engine.StepFrame();
    EXPECT_EQ(CPanel::uiAnimation, 1) << "a frame of 1 s moves the clip by a third of a second";
    scene.engine.StepFrame();
    EXPECT_EQ(CPanel::uiAnimation, 0);
}

TEST(CPanel, ThePlayCounterNeverGoesBelowZeroAndAlwaysComesBack) {
    PageScene scene;
    CPanel& panel = scene.AddPanel("Panel", 0.3f, 0.3f);
    CPanel& blink = scene.AddPanel("Blink", 0.001f);
    scene.engine.StepFrame();
    int lowest = 0;
    const auto stepAndWatch = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            scene.engine.StepFrame();
            lowest = std::min(lowest, CPanel::uiAnimation);
        }
    };

    // A clip shorter than a frame ends in the step that primes it, before it was counted.
    blink.SetActive(true);
    EXPECT_EQ(CPanel::uiAnimation, 0);
    EXPECT_TRUE(PageScene::Shown(blink));

    // Shown, hidden and shown again: each play starts from the start of its clip, although the last
    // play left the clip standing at its end.
    for (int round = 0; round < 2; ++round) {
        panel.SetActive(true);
        EXPECT_EQ(CPanel::uiAnimation, 1) << "round " << round;
        EXPECT_FLOAT_EQ(Height(panel), -1) << "round " << round;
        stepAndWatch(30);
        panel.SetActive(false);
        EXPECT_EQ(CPanel::uiAnimation, 1) << "round " << round;
        stepAndWatch(30);
        EXPECT_EQ(CPanel::uiAnimation, 0) << "round " << round;
    }

    // Hidden in the middle of its show clip: the show clip stops counting as the hide clip starts.
    panel.SetActive(true);
    stepAndWatch(5);
    scene.server->HideAll();
    EXPECT_EQ(CPanel::uiAnimation, 1) << "only the hide clip plays (the blink has none)";
    stepAndWatch(30);
    EXPECT_EQ(CPanel::uiAnimation, 0);

    // Switched off from outside in the middle of a clip: nothing will step it, so it stops counting.
    panel.SetActive(true);
    stepAndWatch(5);
    scene.root->SetActive(false);
    EXPECT_EQ(CPanel::uiAnimation, 0);
    EXPECT_EQ(panel.currentClip, "");
    EXPECT_EQ(lowest, 0);
}

TEST(CPanel, AClipThatIsMissingFromTheAnimationSwitchesThePanelInOneFrame) {
    PageScene scene;
    CPanel& panel = scene.AddPanel("Panel");
    panel.show = "Nothing";
    panel.hide = "Nothing";
    scene.engine.StepFrame();
    panel.SetActive(true);
    EXPECT_TRUE(PageScene::Shown(panel));
    EXPECT_EQ(CPanel::uiAnimation, 0);
    panel.SetActive(false);
    EXPECT_EQ(scene.FramesUntilClipsEnd(), 1);
    EXPECT_FALSE(PageScene::Shown(panel));
}

}  // namespace
}  // namespace chipfall
