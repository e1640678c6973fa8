#include "screens/FieldCamera.h"

#include <algorithm>
#include <cmath>

#include "board/FieldAssistant.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/UICanvas.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "screens/FieldZoom.h"

namespace chipfall {

namespace {
// Counts a glide for as long as its routine lives, however it ends: run out, stopped, or torn
// down with whatever awaited it.
class GlideTicket {
public:
    explicit GlideTicket(FieldCamera& camera, int& count) : camera_(camera), count_(&count) { ++*count_; }
    GlideTicket(const GlideTicket&) = delete;
    GlideTicket& operator=(const GlideTicket&) = delete;
    ~GlideTicket() {
        if (camera_) --*count_;
    }

private:
    Ref<FieldCamera> camera_;
    int* count_;
};
}  // namespace

void FieldCamera::Awake() {
    main = this;
    Object().SetPosition(parkedPosition);
    if (Camera* eye = Eye()) eye->orthographicSize = defaultFOV;
}

void FieldCamera::OnDestroy() {
    if (main == this) main = nullptr;
}

Camera* FieldCamera::Eye() const {
    return Object().GetBehaviour<Camera>();
}

void FieldCamera::ShowField() {
    StartRoutine(ShowFieldRoutine());
}

void FieldCamera::HideField() {
    StartRoutine(HideFieldRoutine());
}

Routine FieldCamera::ShowFieldRoutine() {
    const FieldFrame frame = FrameBoard();
    return Glide({frame.centre.x, frame.centre.y, fieldPosition.z}, frame.size, true);
}

Routine FieldCamera::HideFieldRoutine() {
    return Glide(parkedPosition, defaultFOV, false);
}

void FieldCamera::LateUpdate() {
    if (!framingField_ || glides_ > 0) return;
    const Rect room = Room();
    if (room == framedRoom_) return;
    framedRoom_ = room;
    const FieldFrame frame = FrameBoard();
    Object().SetPosition({frame.centre.x, frame.centre.y, fieldPosition.z});
    if (Camera* eye = Eye()) eye->orthographicSize = frame.size;
}

Rect FieldCamera::Room() const {
    Engine& engine = GetEngine();
    const Input& input = engine.GetInput();
    const Rect room = BoardRoom(input.GetSafeArea(), boardInsets, engine.GetCanvas().GetScaleFactor(input));
    if (!room.IsEmpty()) return room;
    const Vector2 screen = input.GetScreenSize();
    return {0, 0, screen.x, screen.y};
}

FieldFrame FieldCamera::FrameBoard() const {
    const Camera* eye = Eye();
    const FieldFrame current{{fieldPosition.x, fieldPosition.y}, eye ? eye->orthographicSize : defaultFOV};
    const Vector2 screen = GetEngine().GetInput().GetScreenSize();
    const int width = FieldAssistant::width();
    const int height = FieldAssistant::height();
    const FieldAssistant* field = FieldAssistant::main;
    // A zoom of 0 would leave nothing to see, and the camera unable to map a touch.
    if (!field || width < 1 || height < 1 || !(screen.x > 0) || !(screen.y > 0)) return current;
    // The board's cells are `slotoffset` apart and as wide, so it spans that many of them.
    return FrameField(width * field->slotoffset, height * field->slotoffset, screen, Room());
}

Routine FieldCamera::Glide(Vector3 target, float targetSize, bool toField) {
    const GlideTicket ticket(*this, glides_);
    framingField_ = false;
    const int glide = ++latestGlide_;
    const Rect room = Room();
    // Another controller's routine may await the glide and outlive the camera.
    const Ref<FieldCamera> self(this);
    const Ref<Camera> eye(Eye());
    float t = 0;
    const float size = eye ? eye->orthographicSize : targetSize;
    const Vector3 position = Object().GetPosition();
    while (t < 1) {
        // Slow at both ends, fastest half-way: about 0.8 s whatever the frame rate.
        t += (0.5f - std::fabs(0.5f - t) + 0.05f) * GetTime().GetUnscaledDeltaTime() * 6;
        const float at = std::min(t, 1.0f);
        Object().SetPosition(Vector3::Lerp(position, target, at));
        if (eye) eye->orthographicSize = size + (targetSize - size) * at;
        co_await NextFrame();
        if (!self) co_return;
    }
    if (toField && glide == latestGlide_) {
        framingField_ = true;
        framedRoom_ = room;
    }
}

}  // namespace chipfall
