/*
 * Shared steps for the boosters: paying for an item, waiting until the board is quiet, and showing
 * a new bomb with a spark and a short growth in size. The growth runs as a routine on the session,
 * while the caller carries on at once.
 */
#include "boosters/BoosterSupport.h"

#include <cmath>
#include <exception>
#include <ostream>

#include "board/ContentAssistant.h"
#include "board/Utils.h"
#include "chips/Chip.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "platform/Engine.h"
#include "platform/ItemInventory.h"
#include "platform/PreferenceStore.h"
#include "session/SessionAssistant.h"

namespace chipfall {

namespace {
constexpr float idleSeconds = 0.1f;
constexpr float popSeconds = 0.3f;
constexpr float popStart = 0.2f;
constexpr float popOvershoot = 0.25f;

// Puts the bomb back to its own size when the pop ends or is stopped.
class SizeKeeper {
public:
    SizeKeeper(SceneObject& object, Vector3 size) : object_(&object), size_(size) {}
    ~SizeKeeper() {
        // The reference is checked because the bomb may be destroyed before its pop ends.
        if (SceneObject* object = object_.Get()) object->SetLocalScale(size_);
    }
    SizeKeeper(const SizeKeeper&) = delete;
    SizeKeeper& operator=(const SizeKeeper&) = delete;
    SceneObject* Get() const { return object_.Get(); }

private:
    Ref<SceneObject> object_;
    Vector3 size_;
};

Routine PopIn(Ref<SceneObject> bomb, Vector3 size) {
    // Held as a local of the coroutine, so its destructor restores the size on a normal end and
    // also when the routine is destroyed halfway.
    SizeKeeper keeper(*bomb, size);
    const Time& time = co_await CurrentTime();
    for (float t = 0; t < popSeconds; t += time.GetDeltaTime()) {
        SceneObject* object = keeper.Get();
        if (!object) co_return;
        // Up past its size and back: a quick swell that eases out.
        const float p = t / popSeconds;
        // The factor starts at 0.2; halfway it is 0.2 + 0.4 + 0.25 = 0.85, and it nears 1 as the
        // sine term fades out.
        const float grow = popStart + (1 - popStart) * p + popOvershoot * std::sin(p * 3.14159265f);
        object->SetLocalScale(size * grow);
        co_await NextFrame();
    }
}
}  // namespace

void ShowBombBirth(Chip& bomb) {
    SceneObject& object = bomb.Object();
    if (ContentAssistant* content = ContentAssistant::main) content->GetItem("BoosterSpark", object.GetPosition());
    if (SessionAssistant* session = SessionAssistant::main)
        session->StartRoutine(PopIn(&object, object.GetLocalScale()));
}

bool TakeBoosterItem(Engine& engine, std::string_view itemId) {
    // A failed take returns before the save, so callers can use the result as permission to act.
    if (!engine.GetInventory().Take(itemId, 1)) return false;
    try {
        engine.GetPreferences().Save();
    } catch (const std::exception& error) {
        // The count stays lowered in memory and goes to disk with the next save.
        engine.GetLog() << "the item count could not be saved: " << error.what() << '\n';
    }
    // Still true after a failed save, because the item has already been taken from the inventory.
    return true;
}

Routine WaitForIdleBoard() {
    return Utils::WaitFor(
        [] {
            const SessionAssistant* session = SessionAssistant::main;
            // Without a session the board does not count as idle, which restarts the count.
            return session && session->CanIWait();
        },
        idleSeconds);
}

}  // namespace chipfall
