// WhilePlaying: lets the controls under its object be pressed only while the board is the
// player's, and shows them faded otherwise: during a shuffle (SessionAssistant isPlaying false),
// and from the moment the level is decided (its goal or limit routine is over) through the
// end-of-level bonus, which plays on with isPlaying set so that its bombs resolve. The booster bar
// carries one, so that no booster takes an item on a level already decided. Reads the session
// each frame; changes no game state.
#pragma once

#include "platform/Behaviour.h"
#include "platform/Color.h"

namespace chipfall {

class WhilePlaying : public BehaviourOf<WhilePlaying> {
public:
    // The tint of the controls while they cannot be pressed.
    Color idleTint{0.62f, 0.62f, 0.66f, 0.72f};

protected:
    void OnEnable() override { Follow(); }
    void Update() override { Follow(); }

private:
    void Follow();
};

}  // namespace chipfall
