/*
 * Turns the frame's mouse or touch state into press, drag, click and scroll calls on widgets.
 * RouteInput reads one pointer sample, and a press that hits a widget starts a capture with a
 * press target and a drag target. Later samples go to those targets, not to whatever lies under
 * the pointer, until a release or a cancel ends the capture. Last, the input is told whether the
 * UI had the pointer this frame.
 */
#include "platform/UICanvas.h"

#include <algorithm>
#include <cmath>

#include "platform/Input.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/UIWidget.h"

namespace chipfall {

namespace {

bool Live(const UIWidget* widget) {
    return widget && widget->IsActiveAndEnabled();
}

}  // namespace

// Walks the tree in draw order, so the last hit is the top-most.
void UICanvas::FindTopMost(const SceneObject& object, Vector2 screen, SceneObject*& hit) {
    if (!object.IsActiveInHierarchy()) return;
    for (size_t i = 0; i < object.GetBehaviourCount(); ++i) {
        const auto* widget = dynamic_cast<const UIWidget*>(&object.GetBehaviourAt(i));
        if (!Live(widget) || !widget->IsPointerTarget()) continue;
        const RectTransform* rect = widget->GetRect();
        if (!rect) continue;
        const RectTransform::Layout& layout = rect->GetLayout();
        if (layout.restRect.Contains(screen) && layout.clip.Contains(screen)) {
            hit = const_cast<SceneObject*>(&object);
            // One matching widget settles this object. The children are walked even when the
            // object itself was missed, and a hit among them replaces this one.
            break;
        }
    }
    for (size_t i = 0; i < object.GetChildCount(); ++i) FindTopMost(object.GetChild(i), screen, hit);
}

float UICanvas::GetScaleFactor(const Input& input) const {
    // Also turns away NaN and a zero reference, which would be divided by below.
    if (!(referenceResolution.x > 0 && referenceResolution.y > 0)) return 1;
    // Blended in log space, so that a screen twice as wide and half as high comes out even.
    const float byWidth = std::log2(static_cast<float>(input.GetScreenWidth()) / referenceResolution.x);
    const float byHeight = std::log2(static_cast<float>(input.GetScreenHeight()) / referenceResolution.y);
    const float t = std::clamp(match, 0.0f, 1.0f);
    // With a reference of 1000x1000, a screen of 2000x500 and a match of 0.5, the logs are 1 and
    // -1, the blend is 0 and the factor is 1.
    return std::exp2(byWidth + (byHeight - byWidth) * t);
}

Rect UICanvas::GetRootRect(const Input& input, bool ignoreSafeArea) const {
    if (ignoreSafeArea)
        return {0, 0, static_cast<float>(input.GetScreenWidth()),
                static_cast<float>(input.GetScreenHeight())};
    return input.GetSafeArea();
}

float UICanvas::GetDragThreshold(const Input& input) const {
    if (dragThreshold > 0) return dragThreshold;
    const int longer = std::max(input.GetScreenWidth(), input.GetScreenHeight());
    // One percent of the longer side, but at least 8: a side of 1920 gives 19.2, a side of 600
    // gives 8.
    return std::max(8.0f, 0.01f * static_cast<float>(longer));
}

SceneObject* UICanvas::Raycast(Scene& scene, Vector2 screen) const {
    SceneObject* hit = nullptr;
    for (size_t i = 0; i < scene.GetRootCount(); ++i) FindTopMost(scene.GetRoot(i), screen, hit);
    return hit;
}

UICanvas::Sample UICanvas::ReadPointer(const Input& input) {
    Sample sample;
    if (!input.IsTouchScreen()) {
        sample.down = input.GetMouseButtonDown(0);
        sample.held = input.GetMouseButton(0);
        sample.up = input.GetMouseButtonUp(0);
        sample.position = input.GetMousePosition();
        return sample;
    }
    if (!capturing_) {
        // A capture starts only from a first touch in its Began phase, so a finger that is already
        // down when a capture ends does not press again.
        if (input.GetTouchCount() > 0 && input.GetTouch(0).phase == TouchPhase::Began) {
            sample.down = sample.held = true;
            sample.position = input.GetTouch(0).position;
            fingerId_ = input.GetTouch(0).fingerId;
        }
        return sample;
    }
    for (int i = 0; i < input.GetTouchCount(); ++i) {
        const Touch& touch = input.GetTouch(i);
        if (touch.fingerId != fingerId_) continue;
        sample.position = touch.position;
        sample.canceled = touch.phase == TouchPhase::Canceled;
        sample.up = touch.phase == TouchPhase::Ended || sample.canceled;
        sample.held = !sample.up;
        return sample;
    }
    // The finger vanished without a release: the press is over, with no click.
    sample.up = sample.canceled = true;
    sample.position = pressedAt_;
    return sample;
}

void UICanvas::RouteInput(Scene& scene, Input& input) {
    // Noted before the sample is handled, so the frame whose release ends the capture still counts
    // as on the UI.
    bool onUI = capturing_;
    const Sample pointer = ReadPointer(input);
    if (pointer.down) {
        // A press while one is held means its release was lost (the window lost the mouse).
        if (capturing_) Cancel();
        Press(scene, pointer.position);
        onUI = onUI || capturing_;
    }
    // Runs on the release frame too, so a last jump beyond the threshold turns the press into a
    // drag before Release decides about a click.
    if (capturing_ && (pointer.held || pointer.up) && !pointer.canceled) Move(input, pointer.position);
    if (capturing_ && pointer.up) {
        if (pointer.canceled) {
            Cancel();
        } else {
            Release(pointer.position);
        }
    }
    if (!input.IsTouchScreen()) Scroll(scene, input);
    input.SetPointerOnUI(onUI || capturing_);
}

void UICanvas::Press(Scene& scene, Vector2 screen) {
    SceneObject* hit = Raycast(scene, screen);
    if (!hit) return;
    // Any hit captures the pointer, even when no widget on the way up takes a press or a drag.
    capturing_ = true;
    dragging_ = false;
    pressedAt_ = screen;
    pressTarget_ = nullptr;
    dragTarget_ = nullptr;
    // Climbs from the hit to the root and keeps the nearest taker of each kind. The two may sit on
    // different objects, such as a button inside a scrolling area.
    for (SceneObject* object = hit; object && !(pressTarget_ && dragTarget_); object = object->GetParent()) {
        for (size_t i = 0; i < object->GetBehaviourCount(); ++i) {
            auto* widget = dynamic_cast<UIWidget*>(&object->GetBehaviourAt(i));
            if (!Live(widget)) continue;
            if (!pressTarget_ && widget->TakesPress()) pressTarget_ = widget;
            if (!dragTarget_ && widget->TakesDrag()) dragTarget_ = widget;
        }
    }
    if (UIWidget* target = pressTarget_.Get()) target->OnPointerDown(screen);
}

void UICanvas::Move(const Input& input, Vector2 screen) {
    if (!dragging_) {
        if ((screen - pressedAt_).Magnitude() <= GetDragThreshold(input)) return;
        // Beyond the threshold the press is no click any more, whether or not something scrolls.
        UIWidget* press = pressTarget_.Get();
        UIWidget* drag = Live(dragTarget_.Get()) ? dragTarget_.Get() : nullptr;
        // A widget that is both targets keeps its press through the drag. Any other press target
        // is dropped for good, so moving back over it does not bring the click back.
        if (press && press != drag) {
            pressTarget_ = nullptr;
            if (Live(press)) press->OnPointerCancel();
        }
        if (!drag) return;
        dragging_ = true;
        drag->OnBeginDrag(pressedAt_, screen);
    }
    // Looked up again, since OnBeginDrag may have disabled the widget or ended the capture.
    if (UIWidget* drag = dragTarget_.Get(); Live(drag)) drag->OnDrag(screen);
}

void UICanvas::Release(Vector2 screen) {
    UIWidget* press = pressTarget_.Get();
    UIWidget* drag = dragTarget_.Get();
    const bool dragged = dragging_;
    // Cleared before the callbacks, so a handler finds no capture in progress. The targets and the
    // drag flag were copied out above for that reason.
    EndCapture();
    if (dragged) {
        if (Live(drag)) drag->OnEndDrag(screen);
        if (press == drag && Live(press)) press->OnPointerUp(screen, false);
        return;
    }
    if (!Live(press)) return;
    const RectTransform* rect = press->GetRect();
    // Sliding off the widget by less than the drag threshold still ends the press, but reports no
    // click.
    const bool over =
        rect && rect->GetLayout().restRect.Contains(screen) && rect->GetLayout().clip.Contains(screen);
    press->OnPointerUp(screen, over);
}

void UICanvas::Cancel() {
    UIWidget* press = pressTarget_.Get();
    UIWidget* drag = dragTarget_.Get();
    const bool dragged = dragging_;
    EndCapture();
    if (dragged && Live(drag)) drag->OnEndDrag(pressedAt_);
    // A widget that was both pressed and dragged has already been told by OnEndDrag, so it gets no
    // second call.
    if (press != drag || !dragged) {
        if (Live(press)) press->OnPointerCancel();
    }
}

void UICanvas::EndCapture() {
    capturing_ = false;
    dragging_ = false;
    pressTarget_ = nullptr;
    dragTarget_ = nullptr;
}

void UICanvas::Scroll(Scene& scene, const Input& input) {
    const Vector2 notches = input.GetMouseScrollDelta();
    if (notches == Vector2{}) return;
    // The nearest live widget at or above the top-most hit that takes scrolling gets the notches,
    // and the search ends there, so nested scrolling areas do not move together.
    for (SceneObject* object = Raycast(scene, input.GetMousePosition()); object;
         object = object->GetParent()) {
        for (size_t i = 0; i < object->GetBehaviourCount(); ++i) {
            auto* widget = dynamic_cast<UIWidget*>(&object->GetBehaviourAt(i));
            if (Live(widget) && widget->TakesScroll()) {
                widget->OnScroll(notches);
                return;
            }
        }
    }
}

}  // namespace chipfall
