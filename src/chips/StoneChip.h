// StoneChip: the kind of a stone, a colourless chip that never matches and is broken by matches
// next to it and by bombs. Its type name is the plain chip's ("SimpleChip"). Breaking plays its
// "Minimizing" animation, leaves a "StoneCrush" effect and removes the stone when that ends.
#pragma once

#include "platform/Behaviour.h"

namespace chipfall {

class Chip;

class StoneChip : public BehaviourOf<StoneChip> {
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
