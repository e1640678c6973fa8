// The chip's motion step: the shake after an explosion's push, or the fall towards its holder.
// It runs for every chip every frame, so it allocates nothing and touches only the chip, its
// holder and the session's counters.
#include <cmath>

#include "audio/AudioAssistant.h"
#include "board/SlotForChip.h"
#include "chips/Chip.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "session/SessionAssistant.h"

namespace chipfall {

namespace {
bool IsZero(Vector3 v) {
    return Chip::SamePosition(v, Vector3{});
}
float Towards(float from, float to) {
    return from < to ? 1.0f : (from > to ? -1.0f : 0.0f);
}
}  // namespace

void Chip::Update() {
    const SessionAssistant* session = SessionAssistant::main;
    if (destroing || !session || !session->isPlaying) return;
    const float dt = GetTime().GetDeltaTime();
    SlotForChip* holder = parentSlot.Get();
    // A push without a place to spring back to is kept until the chip has a holder.
    if (!IsZero(impulse) && (holder || impulsParent.z != -1)) {
        Shake(holder, dt);
    } else {
        Fall(holder, dt);
    }
}

void Chip::Shake(SlotForChip* holder, float dt) {
    SessionAssistant& session = *SessionAssistant::main;
    SceneObject& self = Object();
    if (impulsParent.z == -1) {
        if (!move) ++session.gravity;
        move = true;
        impulsParent = holder->Object().GetPosition();
    }
    Vector3 position = self.GetPosition();
    position += impulse * dt;
    position += (impulsParent - position) * dt;
    impulse -= impulse * dt;
    // The spring's pull is added once per frame, unscaled by the frame's duration.
    impulse += impulsParent - position;
    impulse *= 1 - 6 * dt;
    if (Vector3::Distance(position, impulsParent) < 2 * dt && impulse.Magnitude() < 2) {
        impulse = Vector3{};
        position = impulsParent;
        impulsParent = Vector3{0, 0, -1};
        if (move) {
            AudioAssistant::Shot("ChipHit");
            --session.gravity;
        }
        move = false;
    }
    self.SetPosition(position);
}

void Chip::Fall(SlotForChip* holder, float dt) {
    SessionAssistant& session = *SessionAssistant::main;
    if (!session.CanIGravity()) return;
    // A chip at rest does not start falling while chips are being crushed; a falling one goes on.
    if (session.matching >= 1 && !move) return;
    moveVector.x = 0;
    moveVector.y = 0;
    SceneObject& self = Object();
    Vector3 position = self.GetPosition();
    if (holder && !SamePosition(position, holder->Object().GetPosition())) {
        if (!move) {
            move = true;
            ++session.gravity;
            velocity = 2;
        }
        velocity += acceleration * dt;
        if (velocity > velocityLimit) velocity = velocityLimit;
        lastPosition = position;
        const Vector3 target = holder->Object().GetPosition();
        // Closer than one step on an axis: land exactly on the holder's coordinate.
        zVector = position;
        if (std::fabs(position.x - target.x) < velocity * dt) zVector.x = target.x;
        if (std::fabs(position.y - target.y) < velocity * dt) zVector.y = target.y;
        position = zVector;
        self.SetPosition(position);
        if (SamePosition(position, target)) {
            // Gravity may pass the chip on to a further holder; it then keeps its speed and goes
            // on from where it was at the start of this step.
            holder->Object().SendMessage("GravityReaction");
            holder = parentSlot.Get();
            if (holder && !SamePosition(self.GetPosition(), holder->Object().GetPosition())) {
                self.SetPosition(lastPosition);
            }
        }
        if (!holder) return;
        position = self.GetPosition();
        const Vector3 next = holder->Object().GetPosition();
        const Vector3 direction =
            Vector3{Towards(position.x, next.x), Towards(position.y, next.y), 0}.Normalized();
        moveVector = direction * velocity;
        self.SetPosition(position + moveVector * dt);
    } else if (move) {
        move = false;
        velocity = 0;
        movementID = session.GetMovementID();
        AudioAssistant::Shot("ChipHit");
        --session.gravity;
    }
}

}  // namespace chipfall
