// SlotGenerator: creates new chips in a generator cell whenever it is empty, at most one every
// `delay` seconds of game time. Board construction attaches it to the cells the level marks as
// generators; attaching it marks the cell as a generator.
#pragma once

#include "platform/Behaviour.h"

namespace chipfall {

class Slot;
class SlotForChip;

class SlotGenerator : public BehaviourOf<SlotGenerator> {
public:
    Slot* slot = nullptr;
    SlotForChip* slotForChip = nullptr;
    // Game time of the last creation; far in the past, so the first one is never delayed.
    float lastTime = -10;
    float delay = 0.15f;

protected:
    void Awake() override;
    void Update() override;

private:
    void CreateChip();
};

}  // namespace chipfall
