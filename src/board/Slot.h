// Slot: one cell of the board — its coordinates, its neighbours in the eight directions (cut by
// walls), and the jelly and blocker it holds. It sits beside SlotForChip (the chip holder) and
// SlotGravity on the cell object; board construction creates and initialises every cell.
#pragma once

#include <array>

#include "board/Side.h"
#include "board/SlotForChip.h"
#include "platform/Behaviour.h"

namespace chipfall {

class BlockInterface;
class Chip;
class Jelly;
class SlotForChip;
class SlotGravity;

class Slot : public BehaviourOf<Slot> {
public:
    bool gravity = true;
    bool generator = false;
    bool teleportTarget = false;
    Ref<Jelly> jelly;
    Ref<BlockInterface> block;
    bool initialized = false;
    int x = 0;
    int y = 0;
    // Indexed by Side; Null is never an entry. A missing neighbour reads as none.
    std::array<Ref<Slot>, 9> nearSlot;
    std::array<bool, 9> wallMask{};
    SlotForChip* slotForChip = nullptr;
    SlotGravity* slotGravity = nullptr;
    bool sugarDropSlot = false;

    // Builds the neighbour table once, after every cell of the board exists.
    void Initialize();
    // The neighbour in a direction of the table; Null, or any direction before Initialize, is an error.
    // Gravity asks it several times per cell and frame, so the check is inline and the error is not.
    Slot* operator[](Side side) const {
        const auto index = static_cast<int>(side);
        if (!initialized || index < 1 || index > 8) ThrowNoNeighbour(side);
        return nearSlot[static_cast<size_t>(index)].Get();
    }

    Chip* GetChip() const { return slotForChip ? slotForChip->GetChip() : nullptr; }
    void SetChip(Chip& chip);
    BlockInterface* GetBlock() const { return block.Get(); }
    void SetBlock(BlockInterface* b);
    Jelly* GetJelly() const { return jelly.Get(); }
    void SetJelly(Jelly* j);
    void CrushChip();
    bool GetShadow() const;
    // Is there a chip above this cell that can still fall into it.
    bool GetChipShadow() const;
    // Walls are only ever added; each cell judges its own walls, so the neighbour is told separately.
    void SetWall(Side side);

protected:
    void Awake() override;

private:
    [[noreturn]] void ThrowNoNeighbour(Side side) const;
};

}  // namespace chipfall
