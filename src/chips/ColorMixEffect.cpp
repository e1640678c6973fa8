/*
 * Runs a combination in two passes over one list of holders: the first puts a bomb into each, the
 * second destroys whatever chip each holder has by then. Between the passes the session's event
 * counter is advanced. The list is fixed before the first wait, so plain chips that arrive later
 * are not chosen. Because the routine sleeps between steps, it looks up the board, the holders and
 * the session again after each wait.
 */
#include "chips/ColorMixEffect.h"

#include <array>
#include <cstddef>
#include <vector>

#include "audio/AudioAssistant.h"
#include "board/ContentAssistant.h"
#include "board/FieldAssistant.h"
#include "board/Slot.h"
#include "board/SlotForChip.h"
#include "chips/Chip.h"
#include "chips/Lightning.h"
#include "chips/SimpleChip.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "session/SessionAssistant.h"

namespace chipfall {

namespace {
constexpr int colourCount = 6;

// One holder per colour on the board, picked at random among the free plain chips of that
// colour, in colour order.
std::vector<Ref<SlotForChip>> PickTargets(Scene& scene, Random& random) {
    // Sorting by id first gives each colour at most one target, however many chips it has. Chips
    // being destroyed, without a holder or with an id outside 0 to 5 are left out.
    std::array<std::vector<SlotForChip*>, colourCount> byColour;
    for (SimpleChip* kind : scene.FindBehaviours<SimpleChip>()) {
        const Chip* chip = kind->chip.Get();
        if (!chip || chip->destroing || !chip->parentSlot) continue;
        if (chip->id < 0 || chip->id >= colourCount) continue;
        byColour[static_cast<size_t>(chip->id)].push_back(chip->parentSlot.Get());
    }
    std::vector<Ref<SlotForChip>> targets;
    for (const std::vector<SlotForChip*>& holders : byColour) {
        // A colour with no free chip adds no entry: with chips of ids 0 and 4 only, the result has
        // two holders, id 0 first.
        if (holders.empty()) continue;
        targets.emplace_back(holders[static_cast<size_t>(random.Range(0, static_cast<int>(holders.size())))]);
    }
    return targets;
}
}  // namespace

Routine ColorMixEffect::MixEffect() {
    Opening opening;
    co_await Open(Gate::Wait, &opening);
    if (!opening.ready) co_return;
    const int sx = opening.x;
    const int sy = opening.y;
    AudioAssistant::Shot("ColorBombCrush");

    const std::vector<Ref<SlotForChip>> targets = PickTargets(GetScene(), GetRandom());
    for (const Ref<SlotForChip>& target : targets) {
        FieldAssistant* board = FieldAssistant::main;
        SlotForChip* holder = target.Get();
        if (board && holder && holder->slot) {
            if (Chip* bomb = board->AddPowerup(holder->slot->x, holder->slot->y, targetBomb)) {
                holder->SetChip(*bomb);
                // Tinted with the colour of the bomb it strikes.
                const int id = bomb->id;
                const Color tint =
                    id >= 0 && id < colourCount ? Chip::colors[static_cast<size_t>(id)] : Color::White();
                if (ContentAssistant::main) Lightning::CreateLightning(3, Object(), holder->Object(), tint);
            }
        }
        // The pause runs even when a target was skipped. Six targets take about 6 × 0.1 + 0.3 =
        // 0.9 s before the first bomb is set off.
        co_await WaitSeconds(0.1f);
    }
    co_await WaitSeconds(0.3f);
    // The new bombs were born in this effect's event; one event on, they go off when struck.
    if (SessionAssistant* session = SessionAssistant::main) session->EventCounter();

    for (const Ref<SlotForChip>& target : targets) {
        if (SlotForChip* holder = target.Get()) {
            // The holder is asked again because its chip may have changed since the first pass; an
            // empty holder is passed over.
            if (Chip* bomb = holder->GetChip()) bomb->DestroyChip();
        }
        co_await WaitSeconds(0.2f);
    }
    co_await WaitSeconds(0.4f);
    HoldMatching(false);
    if (FieldAssistant* board = FieldAssistant::main) {
        board->BlockCrush(sx, sy, false);
        board->JellyCrush(sx, sy);
    }
    Finish();
}

}  // namespace chipfall
