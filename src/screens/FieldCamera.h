// FieldCamera: the behaviour beside the scene's Camera that frames the board. It parks the camera
// above the board when created; the level start glides it to the board and zooms so the whole
// board fits the screen, the end of a level glides it back. Both glides run on unscaled time.
// A window resized while the board is shown gets the zoom for its new size.
#pragma once

#include "platform/Behaviour.h"
#include "platform/Routine.h"
#include "platform/Vector2.h"
#include "platform/Vector3.h"

namespace chipfall {

class Camera;

class FieldCamera : public BehaviourOf<FieldCamera> {
public:
    static inline FieldCamera* main = nullptr;
    static constexpr Vector3 parkedPosition{0, 7, -10};
    static constexpr Vector3 fieldPosition{0, 0, -10};

    FieldCamera() = default;
    FieldCamera(const FieldCamera& other) : BehaviourOf(other), defaultFOV(other.defaultFOV) {}

    // The orthographic size of the parked camera.
    float defaultFOV = 2.0f;

    // Start a glide on this behaviour; one already running goes on beside it.
    void ShowField();
    void HideField();
    // Glide to the board, zoomed for the current board and screen.
    Routine ShowFieldRoutine();
    // Glide back to the parked position and size.
    Routine HideFieldRoutine();

    // Glides under way, started here or awaited by another routine.
    int GetGlideCount() const { return glides_; }

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    Camera* Eye() const;
    // The zoom that shows the whole current board; the camera's own size when there is no board.
    float FieldSize() const;
    Routine Glide(Vector3 target, float targetSize, bool toField);

    int glides_ = 0;
    // Set when the latest glide ends on the board, cleared when any glide starts.
    bool framingField_ = false;
    int latestGlide_ = 0;
    Vector2 framedScreen_;
};

}  // namespace chipfall
