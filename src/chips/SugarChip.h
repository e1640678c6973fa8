// SugarChip: the kind of a sugar drop, a colourless chip the player brings down to a sugar-drop
// cell. Each frame it checks whether it rests on such a cell; then it is collected: the session's
// goal count goes down and the drop is destroyed, flying off the board.
#pragma once

#include "platform/Behaviour.h"

namespace chipfall {

class Chip;

class SugarChip : public BehaviourOf<SugarChip> {
public:
    Ref<Chip> chip;
    bool mMatching = false;

    bool matching() const { return mMatching; }
    void matching(bool value);

    Routine DestroyChipFunction();

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void OnMessage(std::string_view message) override;
};

}  // namespace chipfall
