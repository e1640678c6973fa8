#include "session/ControlAssistant.h"

#include "board/Utils.h"
#include "chips/Chip.h"
#include "platform/Camera.h"
#include "platform/Collider2D.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"

namespace chipfall {

namespace {

// Unsigned angle between d and the unit axis of `side` at most 45°, without the rounding of an
// arc cosine: cos² 45° is exactly one half, so a drag on the diagonal counts for both sides.
bool Within45Degrees(Vector2 d, Side side) {
    const double x = Utils::SideOffsetX(side);
    const double y = Utils::SideOffsetY(side);
    const double along = d.x * x + d.y * y;
    const double lengthSquared = static_cast<double>(d.x) * d.x + static_cast<double>(d.y) * d.y;
    return along >= 0 && 2 * along * along >= lengthSquared;
}

}  // namespace

void ControlAssistant::Awake() {
    main = this;
    isMobilePlatform = GetEngine().GetInput().IsTouchScreen();
}

void ControlAssistant::OnDestroy() {
    if (main == this) main = nullptr;
}

Chip* ControlAssistant::ChipAt(Vector2 screen) {
    hit = {};
    Camera* camera = controlCamera.Get();
    if (!camera) return nullptr;
    // A point query at the ray's origin: the board lies flat, so the direction plays no part. Only
    // the chip of a cell is pressed: crushed chips flying off on the front layer and bombs that
    // went off, lingering until their bump has played, are looked through to the chip under them.
    hit =
        Physics2D::Query(GetScene(), camera->ScreenPointToRay(screen).origin, [](const CircleCollider2D& c) {
            const Chip* chip = c.Object().GetBehaviour<Chip>();
            return !chip || (chip->parentSlot && !chip->destroing);
        });
    return hit ? hit.collider->Object().GetBehaviour<Chip>() : nullptr;
}

Chip* ControlAssistant::GetChipFromTouch() {
    const Input& input = GetEngine().GetInput();
    // A tap on a button over the board (a booster's, the cancel of its page) is not a tap on a chip.
    if (input.IsPointerOnUI()) return nullptr;
    if (isMobilePlatform) {
        if (input.GetTouchCount() == 0) return nullptr;
        return ChipAt(input.GetTouch(0).position);
    }
    return ChipAt(input.GetMousePosition());
}

void ControlAssistant::Update() {
    if (GetTime().GetTimeScale() == 0) return;
    const Input& input = GetEngine().GetInput();
    // A press that began on a widget is the UI's from its start to its release: never a swap.
    if (input.IsPointerOnUI()) {
        pressedChip = nullptr;
        return;
    }
    if (isMobilePlatform) {
        if (input.GetTouchCount() > 0 && input.GetTouch(0).phase == TouchPhase::Began) {
            if (!Press(input.GetTouch(0).position)) return;
        }
        if (input.GetTouchCount() > 0 && pressedChip) Drag(input.GetTouch(0).position);
    } else {
        if (input.GetMouseButtonDown(0)) {
            if (!Press(input.GetMousePosition())) return;
        }
        if (input.GetMouseButton(0) && pressedChip) Drag(input.GetMousePosition());
    }
}

bool ControlAssistant::Press(Vector2 screen) {
    Chip* chip = ChipAt(screen);
    if (!hit) {
        // A press beside the board forgets an earlier press, so that its drag cannot swap a chip
        // the player let go of long ago.
        pressedChip = nullptr;
        return false;
    }
    pressedChip = chip;
    pressPoint = screen;
    return true;
}

void ControlAssistant::Drag(Vector2 screen) {
    const Vector2 d = screen - pressPoint;
    const float threshold = dragThreshold * static_cast<float>(GetEngine().GetInput().GetScreenHeight());
    if (d.Magnitude() <= threshold) return;
    // One press makes at most one swap; a drag on a diagonal asks both sides, and the second is
    // refused because the first one is already running.
    Ref<Chip> chip = pressedChip;
    pressedChip = nullptr;
    for (Side side : Utils::straightSides) {
        if (chip && Within45Degrees(d, side)) chip->Swap(side);
    }
}

}  // namespace chipfall
