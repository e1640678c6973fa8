// BoosterFreeBombs: the free-bombs booster, on its button's object. The message "BoosterActivate"
// takes one "freebombs" at once and, once the board is idle, turns six random plain chips into
// bombs: three simple, two cross and a colour bomb. A second press while it runs, or a press with
// no plain chip on the board, does nothing.
//
// The work runs on the session controller, so that it goes on behind the pause page and stops with
// the level (a new level, or leaving it). `busy` is set while it runs and cleared however it ends;
// it is kept per thread, since games stepped on different threads have nothing to share.
#pragma once

#include "platform/Behaviour.h"

namespace chipfall {

class BoosterFreeBombs : public BehaviourOf<BoosterFreeBombs> {
public:
    static inline thread_local bool busy = false;

    void BoosterActivate();

protected:
    void OnMessage(std::string_view message) override;

private:
    static Routine CreatingBombs();
};

}  // namespace chipfall
