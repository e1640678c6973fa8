// SlotGravity: moves the chip of its cell on, straight down or diagonally into a cell in shadow.
// Every cell carries one; it runs once per frame and whenever a chip arrives in the cell (the
// chip's motion sends "GravityReaction"), so a falling chip is handed on without a stop. A branch
// disables it to hold its chip.
#pragma once

#include <string_view>

#include "board/Side.h"
#include "platform/Behaviour.h"

namespace chipfall {

class Chip;
class Slot;
class SlotForChip;

class SlotGravity : public BehaviourOf<SlotGravity> {
public:
    Slot* slot = nullptr;
    SlotForChip* slotForChip = nullptr;
    // The chip handled by the current step.
    Ref<Chip> chip;
    // The cell cannot be filled from straight above: walking up its column, the walk is blocked
    // before it reaches a generator or teleport target. Only cells in shadow are filled diagonally.
    bool shadow = false;

    void Shading();
    // Shading of every cell of the current board: after the blockers are built, and whenever one
    // of them disappears.
    static void Reshading();

    void GravityReaction();
    void SlideLeft();
    void SlideRight();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnMessage(std::string_view message) override;

private:
    // Hands the chip diagonally down towards `side` (BottomLeft or BottomRight) when the target
    // qualifies; `across` is the straight side (Left or Right) that the corner test walks.
    void Slide(Side side, Side across);
};

}  // namespace chipfall
