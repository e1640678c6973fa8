// UISlider: a value from 0 to 1 shown by a fill — the image of its "Fill" child (or of the child
// path in `fillPath`) gets the value as its fill amount, or, with `stretchFill`, that child's rect
// gets it as its right anchor, so a sliced bar keeps its rounded end. The score bar is one. With
// `interactable` a press or drag along the slider sets the value; otherwise it is a display that
// the pointer does not change (its images still keep presses from the world behind them).
//
// Usage: slider.SetValue(score / float(thirdStarScore));
//        slider.onValueChanged.push_back([](float v) { ... });
// The fill is found by path rather than held by reference, so a copy of a template drives its
// own fill.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/Ref.h"
#include "platform/UIWidget.h"

namespace chipfall {

class SceneObject;

class UISlider : public BehaviourOf<UISlider, UIWidget> {
public:
    std::string fillPath = "Fill";
    bool stretchFill = false;
    bool interactable = false;
    // Called with the new value whenever it changes.
    std::vector<std::function<void(float)>> onValueChanged;

    float GetValue() const { return value_; }
    // Clamped to 0–1 (anything that is not a number counts as 0); the fill follows at once.
    void SetValue(float value);

protected:
    void OnEnable() override;

    bool IsPointerTarget() const override { return interactable; }
    bool TakesPress() const override { return interactable; }
    bool TakesDrag() const override { return interactable; }
    void OnPointerDown(Vector2 screen) override { SetFromPointer(screen); }
    void OnDrag(Vector2 screen) override { SetFromPointer(screen); }

private:
    void ShowValue();
    void SetFromPointer(Vector2 screen);

    float value_ = 0;
};

}  // namespace chipfall
