// UIScrollView: a viewport (its own rect, which clips its children) over a larger content rect,
// its "Content" child (or the child path in `contentPath`), which the player drags by mouse or
// touch, flings, and turns with the wheel on a desktop. After a fling the content coasts and
// slows down; at the ends it springs back (Elastic), stops dead (Clamped) or runs on
// (Unrestricted). Everything runs on unscaled time, so a paused game's menus scroll.
//
// Usage: a level map 4000 units high in a full-screen view —
//     view rect: Stretch(); auto& scroll = view.AddBehaviour<UIScrollView>();
//     content: child "Content", anchors (0, 0)–(1, 0), pivot (0.5, 0), sizeDelta (0, 4000);
//     scroll.onValueChanged.push_back([](Vector2 normalised) { ... });
// Buttons inside the content still click on a tap; a drag beyond the canvas's threshold scrolls
// instead. The content position is its rect's anchoredPosition (canvas units), and `velocity`
// is in canvas units per second: code may set both, and listeners hear of every change.
#pragma once

#include <deque>
#include <functional>
#include <string>

#include "platform/Ref.h"
#include "platform/UIWidget.h"

namespace chipfall {

class RectTransform;

class UIScrollView : public BehaviourOf<UIScrollView, UIWidget> {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    std::string contentPath = "Content";
    bool horizontal = false;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    // Seconds the content takes to spring back from beyond an end (about).
    float elasticity = 0.1f;
    bool inertia = true;
    // The share of the speed left after a second of coasting.
    float decelerationRate = 0.135f;
    // Canvas units per wheel notch.
    float scrollSensitivity = 60;
    Vector2 velocity;
    // Called with the normalised position (below) whenever the content has moved, once a frame. A
    // deque, so that a listener may add another while it is being called (heard from the next
    // change on) without the list being copied for every call.
    std::deque<std::function<void(Vector2)>> onValueChanged;

    RectTransform* GetContent() const;
    Vector2 GetContentPosition() const;
    void SetContentPosition(Vector2 position);
    // 0 at the left and bottom ends, 1 at the right and top ones; 0 along an axis whose content
    // fits the view.
    Vector2 GetNormalizedPosition() const;
    void SetNormalizedPosition(Vector2 position);
    bool IsDragging() const { return dragging_; }

protected:
    void Awake() override;
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;

    bool IsPointerTarget() const override { return true; }
    bool TakesDrag() const override { return true; }
    bool TakesScroll() const override { return true; }
    void OnBeginDrag(Vector2 pressedAt, Vector2 screen) override;
    void OnDrag(Vector2 screen) override;
    void OnEndDrag(Vector2 screen) override;
    void OnScroll(Vector2 notches) override;

private:
    // What moving the content by `delta` (canvas units) leaves beyond the ends, as the move back
    // that would mend it; zero along axes that do not scroll or that run free.
    Vector2 OffsetBeyondEnds(Vector2 delta) const;
    Vector2 UnitsPerPixel() const;
    Vector2 Masked(Vector2 v) const { return {horizontal ? v.x : 0, vertical ? v.y : 0}; }

    mutable Ref<RectTransform> content_;
    bool dragging_ = false;
    Vector2 pointerStart_;
    Vector2 contentStart_;
    Vector2 previousPosition_;
    Vector2 reportedPosition_;
    bool reported_ = false;
};

}  // namespace chipfall
