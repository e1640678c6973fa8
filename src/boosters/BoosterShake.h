// BoosterShake: the shake booster, on its button's object. The message "BoosterActivate" waits for
// an idle board and shuffles it even though moves remain; one "shake" is taken once the shuffle has
// run, also when it was refused because the level is not being played (the booster bar cannot be
// pressed then). A second press while it runs does nothing.
//
// Like the free bombs it runs on the session controller, whose Quit and StartSession stop it, and
// its class-wide `busy` (per thread) is cleared however it ends.
#pragma once

#include "platform/Behaviour.h"

namespace chipfall {

class BoosterShake : public BehaviourOf<BoosterShake> {
public:
    static inline thread_local bool busy = false;

    void BoosterActivate();

protected:
    void OnMessage(std::string_view message) override;

private:
    static Routine CreatingBombs();
};

}  // namespace chipfall
