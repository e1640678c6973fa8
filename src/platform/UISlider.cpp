/*
 * Keeps one clamped value, mirrors it into the fill and then tells the listeners; pointer input
 * goes through the same setter as code.
 */
#include "platform/UISlider.h"

#include <algorithm>
#include <cmath>

#include "platform/RectTransform.h"
#include "platform/SceneObject.h"
#include "platform/UIImage.h"

namespace chipfall {

void UISlider::SetValue(float value) {
    value = std::isnan(value) ? 0 : std::clamp(value, 0.0f, 1.0f);
    const bool changed = value != value_;
    value_ = value;
    // Runs even for an unchanged value, and before the listeners, so they find the fill up to
    // date.
    ShowValue();
    if (!changed) return;
    // A copy, so that a listener that adds listeners does not invalidate the walk.
    const auto listeners = onValueChanged;
    for (const auto& listener : listeners) {
        // Passes the member, so if a listener calls SetValue, those after it get the newer value.
        if (listener) listener(value_);
    }
}

void UISlider::OnEnable() {
    ShowValue();
}

void UISlider::ShowValue() {
    if (fillPath.empty()) return;
    SceneObject* fill = Object().FindByPath(fillPath);
    if (!fill || fill == &Object()) return;
    if (stretchFill) {
        if (auto* rect = fill->GetBehaviour<RectTransform>()) rect->anchorMax.x = value_;
    } else if (auto* image = fill->GetBehaviour<UIImage>()) {
        image->fillAmount = value_;
    }
}

void UISlider::SetFromPointer(Vector2 screen) {
    const RectTransform* rect = GetRect();
    if (!rect || !IsInteractableInHierarchy()) return;
    const Rect area = rect->GetLayout().restRect;
    if (!(area.width > 0)) return;
    // With area.x 100 and width 200, a pointer at 150 gives 0.25; SetValue clamps drags past
    // either end.
    SetValue((screen.x - area.x) / area.width);
}

}  // namespace chipfall
