#include "platform/UIScrollView.h"

#include <algorithm>
#include <cmath>

#include "platform/RectTransform.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"

namespace chipfall {

namespace {

float Axis(const Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

float& Axis(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

// A spring that reaches its target in about `smoothTime` without overshooting (critically
// damped), stepped by dt; `speed` carries the motion from frame to frame.
float SmoothDamp(float current, float target, float& speed, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2 / smoothTime;
    const float x = omega * dt;
    const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (speed + omega * change) * dt;
    speed = (speed - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    if ((target - current > 0) == (output > target)) {
        output = target;
        speed = 0;
    }
    return output;
}

// How far the content follows a pull of `overStretch` beyond an end of a view `viewSize` long:
// less and less the further it is pulled, never more than the view.
float RubberDelta(float overStretch, float viewSize) {
    if (!(viewSize > 0)) return 0;
    return (1 - 1 / (std::abs(overStretch) * 0.55f / viewSize + 1)) * viewSize *
           (overStretch < 0 ? -1.0f : 1.0f);
}

}  // namespace

void UIScrollView::Awake() {
    // The viewport shows only what lies inside it, for the eye and for the pointer.
    if (RectTransform* rect = GetRect()) rect->clipChildren = true;
}

RectTransform* UIScrollView::GetContent() const {
    if (!content_ && !contentPath.empty()) {
        if (SceneObject* object = Object().FindByPath(contentPath); object && object != &Object())
            content_ = object->GetBehaviour<RectTransform>();
    }
    return content_.Get();
}

Vector2 UIScrollView::GetContentPosition() const {
    const RectTransform* content = GetContent();
    return content ? content->anchoredPosition : Vector2{};
}

void UIScrollView::SetContentPosition(Vector2 position) {
    if (RectTransform* content = GetContent()) content->anchoredPosition = position;
}

Vector2 UIScrollView::UnitsPerPixel() const {
    const RectTransform* content = GetContent();
    const Vector2 ppu = content ? content->PixelsPerUnit() : Vector2{1, 1};
    return {ppu.x > 0 ? 1 / ppu.x : 0, ppu.y > 0 ? 1 / ppu.y : 0};
}

Vector2 UIScrollView::OffsetBeyondEnds(Vector2 delta) const {
    const RectTransform* view = GetRect();
    const RectTransform* content = GetContent();
    if (!view || !content || movementType == MovementType::Unrestricted) return {};
    const Rect viewRect = view->GetLayout().rect;
    const Rect contentRect = content->GetLayout().rect;
    const Vector2 ppu = content->PixelsPerUnit();
    Vector2 offset;
    for (int axis = 0; axis < 2; ++axis) {
        if (!(axis == 0 ? horizontal : vertical)) continue;
        const float viewMin = Axis(viewRect.Min(), axis);
        const float viewSize = Axis(viewRect.Size(), axis);
        float min = Axis(contentRect.Min(), axis) + Axis(delta, axis) * Axis(ppu, axis);
        float size = Axis(contentRect.Size(), axis);
        // Content shorter than the view counts as long as the view, placed by its pivot.
        if (size < viewSize) {
            min -= (viewSize - size) * Axis(content->pivot, axis);
            size = viewSize;
        }
        float pixels = 0;
        if (min > viewMin) {
            pixels = viewMin - min;
        } else if (min + size < viewMin + viewSize) {
            pixels = viewMin + viewSize - (min + size);
        }
        Axis(offset, axis) = Axis(ppu, axis) > 0 ? pixels / Axis(ppu, axis) : 0;
    }
    return offset;
}

Vector2 UIScrollView::GetNormalizedPosition() const {
    const RectTransform* view = GetRect();
    const RectTransform* content = GetContent();
    if (!view || !content) return {};
    const Rect viewRect = view->GetLayout().rect;
    const Rect contentRect = content->GetLayout().rect;
    Vector2 normalised;
    for (int axis = 0; axis < 2; ++axis) {
        const float range = Axis(contentRect.Size(), axis) - Axis(viewRect.Size(), axis);
        if (range <= 0) continue;
        Axis(normalised, axis) = (Axis(viewRect.Min(), axis) - Axis(contentRect.Min(), axis)) / range;
    }
    return normalised;
}

void UIScrollView::SetNormalizedPosition(Vector2 position) {
    const RectTransform* view = GetRect();
    RectTransform* content = GetContent();
    if (!view || !content) return;
    const Rect viewRect = view->GetLayout().rect;
    const Rect contentRect = content->GetLayout().rect;
    const Vector2 units = UnitsPerPixel();
    Vector2 anchored = content->anchoredPosition;
    for (int axis = 0; axis < 2; ++axis) {
        const float range = Axis(contentRect.Size(), axis) - Axis(viewRect.Size(), axis);
        if (range <= 0) continue;
        const float wantedMin =
            Axis(viewRect.Min(), axis) - std::clamp(Axis(position, axis), 0.0f, 1.0f) * range;
        Axis(anchored, axis) += (wantedMin - Axis(contentRect.Min(), axis)) * Axis(units, axis);
    }
    content->anchoredPosition = anchored;
    velocity = {};
}

void UIScrollView::OnDisable() {
    dragging_ = false;
    velocity = {};
}

void UIScrollView::OnBeginDrag(Vector2, Vector2 screen) {
    if (!GetContent()) return;
    dragging_ = true;
    velocity = {};
    // From where the drag was recognised, so the content does not jump by the threshold.
    pointerStart_ = screen;
    contentStart_ = GetContentPosition();
}

void UIScrollView::OnDrag(Vector2 screen) {
    RectTransform* content = GetContent();
    if (!dragging_ || !content) return;
    const Vector2 units = UnitsPerPixel();
    const Vector2 moved = screen - pointerStart_;
    Vector2 position = contentStart_ + Masked({moved.x * units.x, moved.y * units.y});
    const Vector2 offset = OffsetBeyondEnds(position - content->anchoredPosition);
    position = position + offset;
    if (movementType == MovementType::Elastic) {
        const Rect viewRect = GetRect()->GetLayout().rect;
        for (int axis = 0; axis < 2; ++axis) {
            if (Axis(offset, axis) == 0) continue;
            const float viewUnits = Axis(viewRect.Size(), axis) * Axis(units, axis);
            Axis(position, axis) -= RubberDelta(Axis(offset, axis), viewUnits);
        }
    }
    content->anchoredPosition = position;
}

void UIScrollView::OnEndDrag(Vector2) {
    dragging_ = false;
}

void UIScrollView::OnScroll(Vector2 notches) {
    RectTransform* content = GetContent();
    if (!content) return;
    // The wheel turns the one axis a single-axis view has; a turn away shows what lies above.
    Vector2 turn{notches.x, -notches.y};
    if (vertical && !horizontal && turn.y == 0) turn.y = -notches.x;
    if (horizontal && !vertical && turn.x == 0) turn.x = -notches.y;
    Vector2 position = content->anchoredPosition + Masked(turn * scrollSensitivity);
    // The wheel never pulls beyond an end, elastic or not.
    position = position + OffsetBeyondEnds(position - content->anchoredPosition);
    content->anchoredPosition = position;
    velocity = {};
}

void UIScrollView::Update() {
    RectTransform* content = GetContent();
    if (!content) return;
    const Time& time = GetTime();
    const float dt = std::min(time.GetUnscaledDeltaTime(), time.GetMaximumDeltaTime());
    if (!(dt > 0)) return;
    Vector2 position = content->anchoredPosition;
    if (dragging_) {
        // The fling's speed: the drag's recent speed, smoothed over a few frames.
        if (inertia) {
            const Vector2 now = (position - previousPosition_) * (1 / dt);
            velocity = velocity + (now - velocity) * std::min(1.0f, dt * 10);
        }
        previousPosition_ = position;
        return;
    }
    const Vector2 offset = OffsetBeyondEnds({});
    if (offset == Vector2{} && velocity == Vector2{}) {
        previousPosition_ = position;
        return;
    }
    for (int axis = 0; axis < 2; ++axis) {
        if (!(axis == 0 ? horizontal : vertical)) {
            Axis(velocity, axis) = 0;
            continue;
        }
        float& speed = Axis(velocity, axis);
        if (movementType == MovementType::Elastic && Axis(offset, axis) != 0) {
            const float at = Axis(position, axis);
            // The last hundredth of a unit is snapped, so the spring comes to rest for good.
            if (std::abs(Axis(offset, axis)) < 0.01f) {
                Axis(position, axis) = at + Axis(offset, axis);
                speed = 0;
            } else {
                Axis(position, axis) = SmoothDamp(at, at + Axis(offset, axis), speed, elasticity, dt);
            }
        } else if (inertia) {
            speed *= std::pow(decelerationRate, dt);
            if (std::abs(speed) < 1) speed = 0;
            Axis(position, axis) += speed * dt;
        } else {
            speed = 0;
        }
    }
    if (movementType == MovementType::Clamped) {
        const Vector2 beyond = OffsetBeyondEnds(position - content->anchoredPosition);
        position = position + beyond;
        if (beyond.x != 0) velocity.x = 0;
        if (beyond.y != 0) velocity.y = 0;
    }
    content->anchoredPosition = position;
    previousPosition_ = position;
}

void UIScrollView::LateUpdate() {
    // Whoever moved the content this frame — the player, the coasting, a script — listeners hear
    // of it once.
    const Vector2 position = GetContentPosition();
    if (reported_ && position == reportedPosition_) return;
    const bool first = !reported_;
    reported_ = true;
    reportedPosition_ = position;
    if (first) return;
    const Vector2 normalised = GetNormalizedPosition();
    // Those added by a listener wait for the next change.
    const size_t count = onValueChanged.size();
    for (size_t i = 0; i < count && i < onValueChanged.size(); ++i) {
        if (onValueChanged[i]) onValueChanged[i](normalised);
    }
}

}  // namespace chipfall
