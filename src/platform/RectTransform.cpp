/*
 * Turns anchors, pivot, offsets and scale into a pixel rectangle, with the colour, clip and
 * interactable state inherited from the parent. GetLayout first brings the parent's layout up to
 * date, then gathers what this one depends on and calls Compute only if that differs from last
 * time. No setter has to mark anything dirty: a changed field is noticed at the next GetLayout. A
 * recomputed parent takes a new revision, which is how its children learn that they must recompute
 * too.
 */
#include "platform/RectTransform.h"

#include <cmath>

#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"

namespace chipfall {

namespace {
Color Multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

Vector2 Times(Vector2 a, Vector2 b) {
    return {a.x * b.x, a.y * b.y};
}
}  // namespace

void RectTransform::SetOffsets(Vector2 offsetMin, Vector2 offsetMax) {
    // The box between the two corners, with the pivot where it falls inside it.
    sizeDelta = offsetMax - offsetMin;
    // Uses the pivot as it is now, so set the pivot first. Offsets (10, 20) and (110, 60) with
    // pivot (0.5, 0.5) give sizeDelta (100, 40) and anchoredPosition (60, 40); GetOffsetMin gets
    // back 60 - 50 = 10.
    anchoredPosition = offsetMin + Times(sizeDelta, pivot);
}

// The arguments are insets, hence the sign change for right and top. Stretch(8, 8, 8, 8) gives
// sizeDelta (-16, -16): 16 units less than the parent on each axis.
void RectTransform::Stretch(float left, float bottom, float right, float top) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    SetOffsets({left, bottom}, {-right, -top});
}

Vector2 RectTransform::GetOffsetMin() const {
    return anchoredPosition - Times(sizeDelta, pivot);
}

Vector2 RectTransform::GetOffsetMax() const {
    return anchoredPosition + Times(sizeDelta, Vector2{1, 1} - pivot);
}

RectTransform* RectTransform::GetParentRect() const {
    const SceneObject* parent = Object().GetParent();
    if (!parent) return nullptr;
    if (parent == cache_.parentObject && cache_.parentRect) return cache_.parentRect.Get();
    // A parent without a rect is looked at again once anything was attached anywhere: its rect
    // may be added later.
    const uint64_t stamp = GetScene().GetAttachStamp();
    // The parent is compared as well as the stamp, so moving to another parent forces a new
    // search.
    if (parent == cache_.parentObject && stamp == cache_.noRectStamp) return nullptr;
    cache_.parentObject = parent;
    cache_.parentRect = parent->GetBehaviour<RectTransform>();
    cache_.noRectStamp = cache_.parentRect ? 0 : stamp;
    return cache_.parentRect.Get();
}

Vector2 RectTransform::PixelsPerUnit() const {
    if (const RectTransform* parent = GetParentRect()) return parent->GetLayout().scale;
    const float scale = GetEngine().GetCanvas().GetScaleFactor(GetEngine().GetInput());
    return {scale, scale};
}

// Divides the pixels by the same factors Compute multiplied in. With 2 pixels per unit and a local
// scale of 1.5, 300 pixels are 100 units. It starts from restRect, so stateScale does not alter
// the answer, and a zero scale gives 0 instead of a division by zero.
Vector2 RectTransform::GetSize() const {
    const Vector2 pixels = GetLayout().restRect.Size();
    const Vector2 unit = PixelsPerUnit();
    const Vector3 scale = Object().GetLocalScale();
    const float x = unit.x * std::abs(scale.x);
    const float y = unit.y * std::abs(scale.y);
    return {x > 0 ? pixels.x / x : 0, y > 0 ? pixels.y / y : 0};
}

// Whatever Compute reads must be copied here, or a change to it would leave a stale layout in the
// cache. The parent's revision stands for its whole layout; a root records the canvas rect and
// scale instead.
RectTransform::Inputs RectTransform::Gather(const RectTransform* parent, const Layout* parentLayout) const {
    Inputs in;
    in.parent = parent;
    if (parentLayout) {
        in.parentRevision = parentLayout->revision;
    } else {
        const Engine& engine = GetEngine();
        in.root = engine.GetCanvas().GetRootRect(engine.GetInput(), ignoreSafeArea);
        const float scale = engine.GetCanvas().GetScaleFactor(engine.GetInput());
        in.rootScale = {scale, scale};
    }
    in.anchorMin = anchorMin;
    in.anchorMax = anchorMax;
    in.pivot = pivot;
    in.anchoredPosition = anchoredPosition;
    in.sizeDelta = sizeDelta;
    in.localPosition = Object().GetLocalPosition();
    in.localScale = Object().GetLocalScale();
    in.color = color;
    in.stateTint = stateTint;
    in.stateScale = stateScale;
    in.interactable = interactable;
    in.clipChildren = clipChildren;
    return in;
}

// Walks up to the root on each call, even when nothing changed. The reference points into the
// cache, so a later recompute overwrites what it shows.
const RectTransform::Layout& RectTransform::GetLayout() const {
    const RectTransform* parent = GetParentRect();
    const Layout* parentLayout = parent ? &parent->GetLayout() : nullptr;
    const Inputs in = Gather(parent, parentLayout);
    if (cache_.computed && in == cache_.inputs) return cache_.layout;
    Compute(in, parentLayout);
    cache_.inputs = in;
    cache_.computed = true;
    return cache_.layout;
}

void RectTransform::Compute(const Inputs& in, const Layout* parent) const {
    const Rect area = parent ? parent->rect : in.root;
    const Vector2 unit = parent ? parent->scale : in.rootScale;
    Layout& out = cache_.layout;

    const Vector2 boxMin = area.Min() + Times(area.Size(), in.anchorMin);
    const Vector2 boxSize = Times(area.Size(), in.anchorMax - in.anchorMin);
    const Vector2 offset{in.anchoredPosition.x + in.localPosition.x,
                         in.anchoredPosition.y + in.localPosition.y};
    // The area is already in pixels; only the offset needs converting. In an area from x = 0 to
    // 800 at 2 pixels per unit, anchors and pivot of 0.5 and an offset of 10 put the pivot at 400
    // + 20 = 420.
    const Vector2 pivotPoint = boxMin + Times(boxSize, in.pivot) + Times(offset, unit);
    // A flipped scale draws nothing mirrored in screen space: only its size counts.
    const Vector2 ownScale{std::abs(in.localScale.x), std::abs(in.localScale.y)};
    const Vector2 restSize = Times(boxSize + Times(in.sizeDelta, unit), ownScale);
    // Both rects grow from the same pivot point. With the pivot at 420, a restSize of 200 spans
    // 320 to 520; a stateScale of 0.9 makes rect 330 to 510 and leaves restRect alone.
    const Vector2 size = restSize * in.stateScale;
    out.restRect = {pivotPoint.x - restSize.x * in.pivot.x, pivotPoint.y - restSize.y * in.pivot.y,
                    std::max(restSize.x, 0.0f), std::max(restSize.y, 0.0f)};
    out.rect = {pivotPoint.x - size.x * in.pivot.x, pivotPoint.y - size.y * in.pivot.y,
                std::max(size.x, 0.0f), std::max(size.y, 0.0f)};
    // Includes stateScale, so children shrink or grow along with this rect.
    out.scale = Times(unit, ownScale) * in.stateScale;

    const Color inherited = parent ? parent->color : Color::White();
    out.color = Multiply(Multiply(inherited, in.color), in.stateTint);
    out.interactable = in.interactable && (!parent || parent->interactable);
    // Unclipped means cut to nothing smaller than everything: a rect far larger than any screen.
    constexpr float far = 1e9f;
    out.clip = parent ? parent->childClip : Rect{-far, -far, 2 * far, 2 * far};
    // Clipping applies to the children, not to this rect itself, and nested clips can only get
    // smaller.
    out.childClip = in.clipChildren ? Rect::Intersect(out.clip, out.rect) : out.clip;
    out.revision = GetEngine().GetCanvas().NextRevision();
}

}  // namespace chipfall
