/*
 * Polls for a tap once a frame from a coroutine, while the session's own swap control is switched
 * off. A derived booster supplies Run and can await PickChip there, which builds on TappedChip;
 * enabling and disabling the panel bracket the whole exchange.
 */
#include "boosters/ChipPickBooster.h"

#include "boosters/BoosterSupport.h"
#include "chips/Chip.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "session/ControlAssistant.h"

namespace chipfall {

void ChipPickBooster::TurnController(bool b) {
    if (ControlAssistant* control = ControlAssistant::main) control->SetEnabled(b);
}

Chip* ChipPickBooster::TappedChip() {
    ControlAssistant* control = ControlAssistant::main;
    if (!control) return nullptr;
    const Input& input = control->GetEngine().GetInput();
    // The count is tested first, so touch 0 is read only when there is one.
    const bool tapped = control->isMobilePlatform
                            ? input.GetTouchCount() > 0 && input.GetTouch(0).phase == TouchPhase::Ended
                            : input.GetMouseButtonDown(0);
    return tapped ? control->GetChipFromTouch() : nullptr;
}

// `chosen` is written through a reference, so it must outlive the routine; `accept` is held by
// value.
Routine ChipPickBooster::PickChip(Ref<Chip>& chosen, std::function<bool(const Chip&)> accept) {
    co_await WaitForIdleBoard();
    chosen = nullptr;
    while (true) {
        Chip* chip = TappedChip();
        if (chip && accept(*chip)) {
            chosen = chip;
            co_return;
        }
        // Gives up the frame; without it the loop would spin on the same input and never see a new
        // tap.
        co_await NextFrame();
    }
}

void ChipPickBooster::OnEnable() {
    TurnController(false);
    StartRoutine(Run());
}

void ChipPickBooster::OnDisable() {
    TurnController(true);
}

}  // namespace chipfall
