// UIWidget: the base of the screen-space widgets (UIImage, UIText, UIButton, UISlider,
// UIScrollView). A widget lives on an object with a RectTransform and does nothing without one.
// UICanvas routes the pointer to widgets through the hooks below: a press goes to the top-most
// pointer target under it and then to the nearest widget up the chain that takes presses; a drag
// beyond the canvas's threshold goes to the nearest one that takes drags (a scroll view), which
// cancels the press. Widgets run on unscaled time: a paused game keeps working menus.
#pragma once

#include "platform/Behaviour.h"
#include "platform/Ref.h"
#include "platform/Vector2.h"

namespace chipfall {

class RectTransform;
class UICanvas;

class UIWidget : public Behaviour {
public:
    UIWidget() = default;
    UIWidget(const UIWidget& other) : Behaviour(other) {}

    // The RectTransform on the same object; nullptr without one.
    RectTransform* GetRect() const;

protected:
    friend class UICanvas;

    // Catches the pointer inside its rect, so that nothing below it (nor the world) sees the press.
    virtual bool IsPointerTarget() const { return false; }
    // Takes presses (buttons) or drags (scroll views, sliders); the search up the chain stops at
    // the first that does, whether it is interactable or not.
    virtual bool TakesPress() const { return false; }
    virtual bool TakesDrag() const { return false; }
    virtual bool TakesScroll() const { return false; }
    // Screen pixels, as Input reports them.
    virtual void OnPointerDown(Vector2 /*screen*/) {}
    // `click`: released over the widget without a drag beyond the threshold.
    virtual void OnPointerUp(Vector2 /*screen*/, bool /*click*/) {}
    // The press became a drag of another widget, or the pointer went away.
    virtual void OnPointerCancel() {}
    virtual void OnBeginDrag(Vector2 /*pressedAt*/, Vector2 /*screen*/) {}
    virtual void OnDrag(Vector2 /*screen*/) {}
    virtual void OnEndDrag(Vector2 /*screen*/) {}
    virtual void OnScroll(Vector2 /*notches*/) {}

    // The rect's layout says presses reach it (its own flag and every ancestor's).
    bool IsInteractableInHierarchy() const;

private:
    mutable Ref<RectTransform> rect_;
};

}  // namespace chipfall
