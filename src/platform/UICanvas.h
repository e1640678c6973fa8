// UICanvas: the screen that UI rects lay out on, and the router that gives the pointer to the
// widgets. One per Engine (Engine::GetCanvas); the engine routes right after reading input, so
// that every behaviour of the frame sees Input::IsPointerOnUI already set.
//
// Layout: a rect with no parent rect lays out against the screen's safe area (Input::GetSafeArea)
// or the whole screen. With a reference resolution, one canvas unit is `GetScaleFactor()` pixels,
// chosen so that a layout made for that resolution fills other screens the same way (`match`
// 0 follows the width, 1 the height, between blends them); without one a unit is a pixel.
//
// Routing: the pointer is the first touch on a touch screen, else the left mouse button (the
// board's reader follows the same one). A press goes to the top-most pointer target under it
// (drawn last: later siblings and children above earlier ones, clipped to scroll viewports);
// when there is one, the whole press — to its release — is the UI's and Input says so.
#pragma once

#include <cstdint>

#include "platform/Rect.h"
#include "platform/Ref.h"
#include "platform/Vector2.h"

namespace chipfall {

class Input;
class Scene;
class SceneObject;
class UIWidget;

class UICanvas {
public:
    // 0 × 0: a canvas unit is a pixel.
    Vector2 referenceResolution;
    float match = 0;
    // Pixels the pointer may travel before a press becomes a drag; 0 picks 1 % of the screen's
    // longer side, at least 8.
    float dragThreshold = 0;

    float GetScaleFactor(const Input& input) const;
    Rect GetRootRect(const Input& input, bool ignoreSafeArea) const;
    float GetDragThreshold(const Input& input) const;

    // The top-most pointer target under a screen point, or nullptr.
    SceneObject* Raycast(Scene& scene, Vector2 screen) const;

    // The frame's pointer: presses, drags, releases and the wheel to the widgets.
    void RouteInput(Scene& scene, Input& input);
    // The press now held belongs to the UI.
    bool IsCapturing() const { return capturing_; }

    // Layout revisions, unique within the canvas, so a child can tell that its parent moved.
    uint64_t NextRevision() { return ++revision_; }

private:
    struct Sample {
        bool down = false;
        bool held = false;
        bool up = false;
        bool canceled = false;
        Vector2 position;
    };

    static void FindTopMost(const SceneObject& object, Vector2 screen, SceneObject*& hit);

    Sample ReadPointer(const Input& input);
    void Press(Scene& scene, Vector2 screen);
    void Move(const Input& input, Vector2 screen);
    void Release(Vector2 screen);
    void Cancel();
    void Scroll(Scene& scene, const Input& input);
    void EndCapture();

    bool capturing_ = false;
    bool dragging_ = false;
    int fingerId_ = -1;
    Vector2 pressedAt_;
    Ref<UIWidget> pressTarget_;
    Ref<UIWidget> dragTarget_;
    uint64_t revision_ = 0;
};

}  // namespace chipfall
