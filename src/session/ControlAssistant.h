// ControlAssistant: the input reader, reached as `main`. Each frame it turns a press on a chip
// and a drag longer than 5 % of the screen height into that chip's swap towards the drag
// (Chip::Swap); boosters that ask the player to pick a chip switch it off and read the chip under
// the finger with GetChipFromTouch. Touch or mouse is decided once, when it is created. Presses
// that the UI took (Input::IsPointerOnUI) are not its own.
#pragma once

#include "platform/Behaviour.h"
#include "platform/Physics2D.h"
#include "platform/Vector2.h"

namespace chipfall {

class Camera;
class Chip;

class ControlAssistant : public BehaviourOf<ControlAssistant> {
public:
    static inline ControlAssistant* main = nullptr;
    // A drag longer than this share of the screen height asks for a swap.
    static constexpr float dragThreshold = 0.05f;

    // The last point query.
    RaycastHit2D hit;
    Ref<Camera> controlCamera;
    // Pressed and not yet dragged far enough.
    Ref<Chip> pressedChip;
    Vector2 pressPoint;
    bool isMobilePlatform = false;

    ControlAssistant() = default;
    // A copy takes the camera, not a press in progress.
    ControlAssistant(const ControlAssistant& other)
        : BehaviourOf(other), controlCamera(other.controlCamera) {}

    // The chip under the first touch (touch devices; none without a touch) or under the mouse,
    // whatever the buttons do; none while the pointer's press is the UI's.
    Chip* GetChipFromTouch();

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    // The chip under a screen point, through the camera; `hit` keeps the query.
    Chip* ChipAt(Vector2 screen);
    // A press that hits something selects its chip (none if it has none); it tells whether anything was hit.
    bool Press(Vector2 screen);
    void Drag(Vector2 screen);
};

}  // namespace chipfall
