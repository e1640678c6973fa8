// FieldCamera: the behaviour beside the scene's Camera that frames the board. It parks the camera
// above the board when created; the level start glides it to the board and zooms so the whole
// board fits the part of the screen the level screen's bands leave it (`boardInsets`), the end of
// a level glides it back. Both glides run on unscaled time. A window resized while the board is
// shown gets the frame for its new size.
#pragma once

#include "platform/Behaviour.h"
#include "platform/Routine.h"
#include "platform/Vector2.h"
#include "platform/Vector3.h"
#include "screens/FieldZoom.h"

namespace chipfall {

class Camera;

class FieldCamera : public BehaviourOf<FieldCamera> {
public:
    static inline FieldCamera* main = nullptr;
    static constexpr Vector3 parkedPosition{0, 7, -10};
    static constexpr Vector3 fieldPosition{0, 0, -10};

    FieldCamera() = default;
    FieldCamera(const FieldCamera& other)
        : BehaviourOf(other), defaultFOV(other.defaultFOV), boardInsets(other.boardInsets) {}

    // The orthographic size of the parked camera.
    float defaultFOV = 2.0f;
    // What the board keeps clear of at each edge of the safe area, in canvas units: the level
    // screen's readouts and bars. None by default: the board fills the screen.
    BoardInsets boardInsets;

    // Start a glide on this behaviour; one already running goes on beside it.
    void ShowField();
    void HideField();
    // Glide to the board, zoomed for the current board and screen.
    Routine ShowFieldRoutine();
    // Glide back to the parked position and size.
    Routine HideFieldRoutine();

    // Glides under way, started here or awaited by another routine.
    int GetGlideCount() const { return glides_; }
    // The view that shows the whole current board on the screen as it is now; with no board,
    // fieldPosition at the camera's own size.
    FieldFrame FrameBoard() const;

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    Camera* Eye() const;
    Rect Room() const;
    Routine Glide(Vector3 target, float targetSize, bool toField);

    int glides_ = 0;
    // Set when the latest glide ends on the board, cleared when any glide starts.
    bool framingField_ = false;
    int latestGlide_ = 0;
    // The pixels the latest frame fitted the board into: when they change (a resized window, a
    // canvas scale catching up with it) the board is framed again.
    Rect framedRoom_;
};

}  // namespace chipfall
