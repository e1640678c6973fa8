// UIButton: calls `onClick` when the player presses and releases on it without dragging away.
// It catches the pointer over its whole rect (with or without an image). While held it shows its
// pressed look and while not interactable its disabled look, by tinting and scaling its own rect,
// so the images and texts under it follow. A disabled button still takes the press (nothing
// behind it sees it) but never clicks.
//
// Usage: auto& button = object.AddBehaviour<UIButton>();
//        button.onClick = [] { UIServer::main->ShowPage("Field"); };
//        button.interactable = false;  // greyed out, no clicks
// Handlers run in the frame's input phase, before any Update. A template's copy takes the
// handler as it is: bind handlers that reach the copy's own objects after copying.
#pragma once

#include <functional>

#include "platform/Color.h"
#include "platform/UIWidget.h"

namespace chipfall {

class UIButton : public BehaviourOf<UIButton, UIWidget> {
public:
    std::function<void()> onClick;
    bool interactable = true;
    Color normalTint = Color::White();
    Color pressedTint{0.82f, 0.82f, 0.82f, 1};
    Color disabledTint{0.6f, 0.6f, 0.6f, 0.7f};
    float pressedScale = 0.94f;

    // Held by the pointer right now.
    bool IsPressed() const { return pressed_; }
    // Interactable itself and through every rect above it.
    bool IsInteractable() const { return interactable && IsInteractableInHierarchy(); }
    // Clicks as the pointer would: nothing when not interactable.
    void Click();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    bool IsPointerTarget() const override { return true; }
    bool TakesPress() const override { return true; }
    void OnPointerDown(Vector2 screen) override;
    void OnPointerUp(Vector2 screen, bool click) override;
    void OnPointerCancel() override;

private:
    void ShowState();

    bool pressed_ = false;
};

}  // namespace chipfall
