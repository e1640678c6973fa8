#include "boosters/BoosterCut.h"

#include <algorithm>

#include "board/FieldAssistant.h"
#include "board/Slot.h"
#include "board/SlotForChip.h"
#include "boosters/BoosterSupport.h"
#include "chips/Chip.h"
#include "chips/ChipFlight.h"
#include "chips/SugarChip.h"
#include "platform/Random.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "session/SessionAssistant.h"
#include "session/SessionScreens.h"

namespace chipfall {

namespace {
constexpr float fallAcceleration = 20;
constexpr float fallSpeedLimit = 40;
// Degrees per second either way: the snipped chip tumbles as it goes.
constexpr float spinRange = 360;
constexpr float growthPerSecond = 0.4f;

SceneObject* CurrentBoard() {
    return FieldAssistant::main ? FieldAssistant::main->slotFolder.Get() : nullptr;
}
}  // namespace

// The chip on its way off the board. It holds one count of the session's `animate` so the board
// waits for it, and however the flight ends — at its end, or when the page is closed or the level
// left under it — the count is given back once, the chip counts for a colour goal and is removed.
// A board built since then belongs to a new level, whose reset already cleared the count: it is
// left alone.
class BoosterCut::Flight {
public:
    explicit Flight(Chip& chip) : chip_(&chip), session_(SessionAssistant::main), board_(CurrentBoard()) {
        if (SessionAssistant* session = session_.Get()) ++session->animate;
        // Out of its cell at once, so the cell fills again once the flight is over.
        chip.ParentRemove();
        chip.destroing = true;
        RaiseToFrontLayer(chip.Object(), true);
    }
    ~Flight() { Land(); }
    Flight(const Flight&) = delete;
    Flight& operator=(const Flight&) = delete;

    void Land() {
        if (landed_) return;
        landed_ = true;
        SceneObject* now = CurrentBoard();
        const bool sameLevel = !(now && now != board_.Get());
        SessionAssistant* session = session_.Get();
        if (session && sameLevel) --session->animate;
        Chip* chip = chip_.Get();
        if (!chip) return;
        if (session && sameLevel && chip->id >= 0 && chip->id < static_cast<int>(session->countOfEachTargetCount.size()))
            --session->countOfEachTargetCount[static_cast<size_t>(chip->id)];
        chip->Object().Destroy();
    }

private:
    Ref<Chip> chip_;
    Ref<SessionAssistant> session_;
    Ref<SceneObject> board_;
    bool landed_ = false;
};

bool BoosterCut::CanCut(const Chip& chip) {
    const SlotForChip* holder = chip.parentSlot.Get();
    return holder && holder->slot && !chip.destroing && !chip.Object().IsDestroying() &&
           !chip.Object().GetBehaviour<SugarChip>();
}

Routine BoosterCut::Cut() {
    Ref<Chip> chosen;
    co_await PickChip(chosen, CanCut);
    Chip& chip = *chosen;
    const Slot& cell = *chip.parentSlot->slot;
    const int x = cell.x;
    const int y = cell.y;
    SessionAssistant* session = SessionAssistant::main;
    FieldAssistant* field = FieldAssistant::main;
    if (!session || !field || !TakeBoosterItem(GetEngine(), booster_items::cut)) {
        session_screens::RequestPage("Field");
        co_return;
    }
    // The event begins before the hits: a blocker already hit in the last event (a block of two
    // levels beside the last match) would otherwise refuse this one.
    session->EventCounter();
    field->BlockCrush(x, y, true);
    field->JellyCrush(x, y);

    Flight flight(chip);
    Random& random = GetRandom();
    const Vector3 impuls{random.Range(-3.0f, 3.0f), random.Range(1.0f, 5.0f), 0};
    const float spin = random.Range(-spinRange, spinRange);
    float velocity = 0;
    for (float t = flightSeconds; t > 0;) {
        Chip* flying = chosen.Get();
        if (!flying) break;
        const float dt = GetTime().GetDeltaTime();
        t -= dt;
        velocity = std::min(velocity + fallAcceleration * dt, fallSpeedLimit);
        SceneObject& object = flying->Object();
        object.SetPosition(object.GetPosition() + impuls * dt - Vector3{0, velocity * dt, 0});
        Vector3 angles = object.GetLocalEulerAngles();
        angles.z += spin * dt;
        object.SetLocalEulerAngles(angles);
        // Lifted off the board towards the player.
        object.SetLocalScale(object.GetLocalScale() * (1 + growthPerSecond * dt));
        co_await NextFrame();
    }
    flight.Land();
    session_screens::RequestPage("Field");
}

}  // namespace chipfall
