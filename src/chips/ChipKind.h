// ChipKind: what every non-bomb kind beside a Chip shares — the chip it belongs to, the name it
// writes into `chipType` when created, the crush-phase flag `matching` that keeps the session's
// counter, and starting its destruction routine on the named message "DestroyChipFunction".
#pragma once

#include <string_view>

#include "platform/Behaviour.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

namespace chipfall {

class Chip;

class ChipKind : public Behaviour {
public:
    Ref<Chip> chip;
    bool mMatching = false;

    bool matching() const { return mMatching; }
    // Moves the session's `matching` counter by one, and only when the flag really changes.
    void matching(bool value);

    // The kind's destruction: a crush phase counted in `matching`, then off the board.
    virtual Routine DestroyChipFunction() = 0;

protected:
    // The name written into the chip's `chipType`.
    virtual const char* TypeName() const = 0;

    void Awake() override;
    // A chip removed in its crush phase gives its count back.
    void OnDestroy() override { matching(false); }
    void OnMessage(std::string_view message) override;
};

}  // namespace chipfall
