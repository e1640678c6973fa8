#include <vector>

#include "board/ContentAssistant.h"
#include "board/FieldAssistant.h"
#include "board/Slot.h"
#include "board/Utils.h"
#include "chips/Chip.h"
#include "obstacles/Weed.h"
#include "platform/Random.h"
#include "platform/SceneObject.h"
#include "session/SessionAssistant.h"

namespace chipfall {

void Weed::Grow() {
    FieldAssistant* board = FieldAssistant::main;
    if (!board || !ContentAssistant::main) return;
    // A cell is listed once for every weed side that reaches it, so a cell between two weeds is
    // twice as likely to be overgrown. Weeds grow over walls: the neighbour is found by its
    // coordinates, not through the links that walls cut.
    std::vector<Slot*> candidates;
    for (Weed* weed : all) {
        for (Side side : Utils::straightSides) {
            Slot* near = board->GetNearSlot(weed->slot->x, weed->slot->y, side);
            if (!near || near->GetBlock()) continue;
            Chip* chip = near->GetChip();
            if (chip && chip->chipType == "SugarChip") continue;
            candidates.push_back(near);
        }
    }
    if (candidates.empty()) return;
    const int pick = board->GetRandom().Range(0, static_cast<int>(candidates.size()));
    Slot& cell = *candidates[static_cast<size_t>(pick)];
    // Overgrown, not crushed: no effect and no score for the chip.
    if (Chip* chip = cell.GetChip()) chip->HideChip();
    Weed& weed = ContentAssistant::main->GetItem<Weed>("Weed", cell.Object().GetPosition());
    weed.Object().SetName("New_Weed");
    weed.Object().SetParent(&cell.Object());
    cell.SetBlock(&weed);
    weed.slot = &cell;
    weed.Initialize();
    ContentAssistant::main->GetItem("WeedCrush", weed.Object().GetPosition());
}

Routine Weed::IllnessRoutine() {
    // The swap count at the last growth.
    int c = SessionAssistant::main->swapEvent;
    lastSwapWithCrush = SessionAssistant::main->swapEvent;
    co_await WaitSeconds(1);
    // Weeds only grow from weeds, so once none is left none can appear later in this level.
    while (!all.empty()) {
        // A successful swap since the last growth, and no weed crushed since the latest swap, both
        // holding for more than a second.
        co_await Utils::WaitFor(
            [c] {
                const SessionAssistant* session = SessionAssistant::main;
                return session && c < session->swapEvent && lastSwapWithCrush < session->swapEvent;
            },
            1);
        co_await Utils::WaitFor([] { return SessionAssistant::main && SessionAssistant::main->CanIWait(); },
                                0.3f);
        Grow();
        c = SessionAssistant::main->swapEvent;
    }
}

}  // namespace chipfall
