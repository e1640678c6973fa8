#include "platform/UIButton.h"

#include "platform/RectTransform.h"

namespace chipfall {

void UIButton::Click() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    // A copy, so that a handler that replaces or clears onClick does not destroy itself mid-call.
    if (const std::function<void()> handler = onClick) handler();
}

void UIButton::OnEnable() {
    pressed_ = false;
    ShowState();
}

void UIButton::OnDisable() {
    pressed_ = false;
    ShowState();
}

void UIButton::LateUpdate() {
    // The interactable flags may change from anywhere during the frame.
    ShowState();
}

void UIButton::OnPointerDown(Vector2) {
    pressed_ = IsInteractable();
    ShowState();
}

void UIButton::OnPointerUp(Vector2, bool click) {
    const bool wasPressed = pressed_;
    pressed_ = false;
    ShowState();
    if (click && wasPressed) Click();
}

void UIButton::OnPointerCancel() {
    pressed_ = false;
    ShowState();
}

void UIButton::ShowState() {
    RectTransform* rect = GetRect();
    if (!rect) return;
    // A button that goes away comes back in its resting look.
    if (!IsActiveAndEnabled()) {
        rect->stateTint = normalTint;
        rect->stateScale = 1;
        return;
    }
    rect->stateTint = !IsInteractable() ? disabledTint : pressed_ ? pressedTint : normalTint;
    rect->stateScale = pressed_ ? pressedScale : 1;
}

}  // namespace chipfall
