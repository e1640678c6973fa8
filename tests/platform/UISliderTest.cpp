/*
 * Checks that a slider keeps its value between 0 and 1, passes it on to its fill and its
 * listeners, and follows the pointer only when interactable. The constructor builds a bar with one
 * child as its fill and a listener that records into heard. One test sets values directly; the
 * other plays scripted presses and drags, which take effect as frames are stepped.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "backends/headless/HeadlessEngine.h"
#include "backends/headless/ScriptedInput.h"
#include "platform/RectTransform.h"
#include "platform/SceneObject.h"
#include "platform/UIImage.h"
#include "platform/UISlider.h"

namespace chipfall {
namespace {

// A bar 800 wide from x = 140 across the middle of the 1080 × 1920 screen, with its fill.
class Sliders : public ::testing::Test {
protected:
    Sliders() {
        SceneObject& bar = scene.CreateObject("ScoreBar");
        RectTransform& rect = bar.AddBehaviour<RectTransform>();
        rect.sizeDelta = {800, 40};
        slider = &bar.AddBehaviour<UISlider>();
        // The slider is never handed this object; being the bar's child is the only link between
        // them.
        SceneObject& fill = scene.CreateObject("Fill", &bar);
        fillRect = &fill.AddBehaviour<RectTransform>();
        fillRect->Stretch();
        fillImage = &fill.AddBehaviour<UIImage>();
        slider->onValueChanged.push_back([this](float v) { heard.push_back(v); });
    }

    HeadlessEngine engine;
    Scene& scene = engine.GetScene();
    UISlider* slider = nullptr;
    RectTransform* fillRect = nullptr;
    UIImage* fillImage = nullptr;
    std::vector<float> heard;
};

TEST_F(Sliders, TheValueDrivesTheFillAndIsKeptBetweenZeroAndOne) {
    struct Case {
        float set;
        float value;
    };
    // The order matters: NaN comes straight after -2, when the value is already 0, so it is no
    // change and the five settings are heard as four.
    const Case cases[] = {
        {0.25f, 0.25f}, {1.5f, 1}, {-2, 0}, {std::numeric_limits<float>::quiet_NaN(), 0}, {0.6f, 0.6f}};
    for (Case c : cases) {
        slider->SetValue(c.set);
        EXPECT_EQ(slider->GetValue(), c.value) << c.set;
        EXPECT_EQ(fillImage->fillAmount, c.value) << c.set;
    }
    EXPECT_EQ(heard, (std::vector<float>{0.25f, 1, 0, 0.6f})) << "listeners hear changes only";

    slider->stretchFill = true;
    // Set to 1 first so that the last check can tell it was left alone; the value now shows in the
    // rect, 0.3 × 800 = 240.
    fillImage->fillAmount = 1;
    slider->SetValue(0.3f);
    EXPECT_FLOAT_EQ(fillRect->GetScreenRect().width, 240) << "the fill's rect stretches to the value";
    EXPECT_EQ(fillImage->fillAmount, 1);
}

TEST_F(Sliders, ADisplaySliderIgnoresThePointerAndAnInteractableOneFollowsIt) {
    ScriptedInput script(engine.GetEngine());
    script.Press({540, 960}).DragTo({740, 960}, 4).Release();
    while (!script.IsDone()) engine.StepFrame();
    EXPECT_EQ(slider->GetValue(), 0) << "the score bar is not the player's to set";

    slider->interactable = true;
    // From the bar's left edge at 140, x = 340 is 200 / 800 = 0.25 and x = 740 is 600 / 800 =
    // 0.75.
    script.Press({340, 960}).DragTo({740, 960}, 4).Wait(1);
    engine.StepFrame();
    EXPECT_FLOAT_EQ(slider->GetValue(), 0.25f) << "pressed a quarter along";
    EXPECT_TRUE(engine.GetEngine().GetInput().IsPointerOnUI());
    while (!script.IsDone()) engine.StepFrame();
    EXPECT_FLOAT_EQ(slider->GetValue(), 0.75f) << "dragged three quarters along";
}

}  // namespace
}  // namespace chipfall
