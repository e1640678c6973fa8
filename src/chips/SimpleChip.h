// SimpleChip: the kind of a plain coloured chip. When the chip is destroyed it holds one count of
// the session's `matching` for a short crush phase, frees its cell and flies off the board.
// Board construction creates it from the "SimpleChip" + colour templates; AddPowerup reads `matching`.
#pragma once

#include "platform/Behaviour.h"

namespace chipfall {

class Chip;

class SimpleChip : public BehaviourOf<SimpleChip> {
public:
    Ref<Chip> chip;
    bool mMatching = false;

    bool matching() const { return mMatching; }
    void matching(bool value);

    Routine DestroyChipFunction();

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnMessage(std::string_view message) override;
};

}  // namespace chipfall
