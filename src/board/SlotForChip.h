// SlotForChip: the holder of the one chip that belongs to a cell. Setting a chip re-parents it
// under the cell (the chip then travels there by its own motion) and keeps the board
// description's chip grid in step with the holders.
#pragma once

#include <optional>

#include "board/Side.h"
#include "platform/Behaviour.h"
#include "session/SessionAssistant.h"

namespace chipfall {

class Chip;
class Slot;

// The link runs both ways: while `chip` is set, that chip's `parentSlot` (a Ref<SlotForChip> on
// Chip) names this holder.
class SlotForChip : public BehaviourOf<SlotForChip> {
public:
    Ref<Chip> chip;
    Slot* slot = nullptr;

    void SetChip(Chip& c);
    Chip* GetChip() const { return chip.Get(); }
    void CrushChip();
    Slot* operator[](Side side) const;
    // The runs of equal, matchable chips through this cell: a solution when one of them holds
    // three chips or more, else none. Changes nothing on the board; the resolution loop, the
    // swap check and the move search all ask it.
    std::optional<SessionAssistant::Solution> MatchAnaliz() const;

protected:
    void Awake() override;
};

}  // namespace chipfall
