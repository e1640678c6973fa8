// RectTransform: the screen rectangle of a UI object. Its anchors pick a box inside the parent's
// rect (or the screen's safe area, for a rect whose parent object has none), `sizeDelta` grows
// that box and `anchoredPosition` moves its pivot; sizes and offsets are canvas units (UICanvas
// turns them into pixels). Widgets (UIImage, UIText, UIButton, UISlider, UIScrollView) on the same
// object read their rect here; the draw list and the input router read the cached layout.
//
// Usage — a bar 120 units high along the bottom of the safe area, full width:
//     rect.anchorMin = {0, 0}; rect.anchorMax = {1, 0}; rect.pivot = {0.5f, 0};
//     rect.sizeDelta = {0, 120};
// A button 300 × 100 at the centre: anchors (0.5, 0.5), sizeDelta (300, 100). Stretch to fill
// the parent: anchors (0, 0) and (1, 1), sizeDelta (0, 0); SetOffsets gives margins.
//
// The object's own transform applies on top, so the Animation clips that move, scale and tint
// scene objects work on panels: its local position is an extra offset in canvas units, its local
// scale scales the rect (and everything under it) about the pivot, and `color` tints and fades
// the object and its whole subtree (colour curves of a clip act on it). A rect that clips its
// children (scroll view viewports) hides what lies outside it, for drawing and for the pointer.
#pragma once

#include <cstdint>

#include "platform/Behaviour.h"
#include "platform/Color.h"
#include "platform/Rect.h"
#include "platform/Ref.h"
#include "platform/Vector2.h"
#include "platform/Vector3.h"

namespace chipfall {

class RectTransform : public BehaviourOf<RectTransform> {
public:
    // What the rect works out to, in screen pixels; recomputed only when something it depends
    // on changed (its fields, its object's transform, its parent's layout, the screen).
    struct Layout {
        Rect rect;       // where it is drawn
        Rect restRect;   // the same without the pressed look's scale, for the pointer
        Rect clip;       // what its own drawing and hit area are cut to (the screen when unclipped)
        Rect childClip;  // what its children are cut to
        Vector2 scale;   // pixels per canvas unit for its children's offsets and its text
        Color color;     // the tint of the chain down to here, alpha included
        bool interactable = true;
        uint64_t revision = 0;
    };

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition;     // canvas units from the anchor box's pivot point to the rect's pivot
    Vector2 sizeDelta{100, 100};  // canvas units added to the anchor box's size
    // Multiplies down the hierarchy: a panel fading out fades its children.
    Color color;
    // False makes every widget in the subtree ignore presses (they still block them).
    bool interactable = true;
    // Children are drawn and hit only inside this rect.
    bool clipChildren = false;
    // A rect with no parent rect lays out against the whole screen instead of the safe area
    // (backgrounds, full-screen dimmers).
    bool ignoreSafeArea = false;
    // Set by a widget to show its state (a pressed button shrinks and darkens); not for content.
    Color stateTint;
    float stateScale = 1;

    // Both anchors at one point of the parent (a fixed-size rect), or spread over the whole parent
    // with margins (left, bottom, right, top) in canvas units.
    void SetAnchors(Vector2 anchor) { anchorMin = anchorMax = anchor; }
    void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);

    // Margins from the anchor box: left/bottom (min) and right/top (max) corners, canvas units.
    void SetOffsets(Vector2 offsetMin, Vector2 offsetMax);
    Vector2 GetOffsetMin() const;
    Vector2 GetOffsetMax() const;

    const Layout& GetLayout() const;
    Rect GetScreenRect() const { return GetLayout().rect; }
    // The rect of the parent object, or nullptr for a rect laid out against the screen.
    RectTransform* GetParentRect() const;
    // Screen pixels per canvas unit of this rect's own offsets (anchoredPosition, sizeDelta).
    Vector2 PixelsPerUnit() const;
    // The rect's size in those units, before its own scale: what a child anchored at its left
    // edge has to move by to reach the right one (a notch placed along a bar).
    Vector2 GetSize() const;

private:
    struct Inputs {
        const RectTransform* parent = nullptr;
        uint64_t parentRevision = 0;
        Rect root;
        Vector2 rootScale;
        Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        Vector3 localPosition, localScale;
        Color color, stateTint;
        float stateScale = 1;
        bool interactable = true, clipChildren = false;
        bool operator==(const Inputs&) const = default;
    };

    Inputs Gather(const RectTransform* parent, const Layout* parentLayout) const;
    void Compute(const Inputs& in, const Layout* parent) const;

    // Belongs to one object's place in the tree: a copy starts without it.
    struct Cache {
        Cache() = default;
        Cache(const Cache&) {}
        Cache& operator=(const Cache&) { return *this; }

        Inputs inputs;
        Layout layout;
        bool computed = false;
        const SceneObject* parentObject = nullptr;
        Ref<RectTransform> parentRect;
        // When parentObject was last found without a rect; 0 when it had one.
        uint64_t noRectStamp = 0;
    };

    mutable Cache cache_;
};

}  // namespace chipfall
