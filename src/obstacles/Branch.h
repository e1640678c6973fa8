// Branch: a blocker that holds the chip of its cell in place. While it stays, the cell's gravity
// step is switched off, so that the chip neither falls out nor is replaced. Matches beside it do
// not hurt it; a hit on its cell or on its chip removes it and leaves the chip where it is.
// Board construction sets `slot` and calls Initialize.
#pragma once

#include "obstacles/BlockInterface.h"

namespace chipfall {

class SlotGravity;

class Branch : public BehaviourOf<Branch, BlockInterface> {
public:
    int eventCountBorn = 0;
    // Crushed; the branch goes at the end of the frame.
    bool destroying = false;
    // The gravity behaviour of the branch's own cell, switched back on when the branch goes.
    Ref<SlotGravity> gravity;

    Branch() = default;
    // A copy is a branch of its own that has not taken a cell yet.
    Branch(const Branch& other) : BehaviourOf(other) {}

    void Initialize() override;
    void BlockCrush() override;
    bool CanBeCrushedByNearSlot() override { return false; }

protected:
    void Start() override;
    void OnDestroy() override;
};

}  // namespace chipfall
