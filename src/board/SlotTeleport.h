// SlotTeleport: sends the chip of a teleport cell on to the target cell of the level's teleport
// code, once it has arrived and the target is empty and free of blockers, through the animator's
// teleport. Board construction attaches it and sets `targetID`; when it starts it marks its target
// as a source.
#pragma once

#include <vector>

#include "board/Side.h"
#include "platform/Behaviour.h"

namespace chipfall {

class Chip;
class Slot;

class SlotTeleport : public BehaviourOf<SlotTeleport> {
public:
    Ref<Slot> target;
    Slot* slot = nullptr;
    int targetID = 0;
    // Game time of the last teleport; far in the past, so the first one is never delayed.
    float lastTime = -10;
    float delay = 0.15f;

    void Initialize();
    // The board cell of profile index teleportID - 1: rows of twelve from the top of the level.
    static int2 ConvertIDtoPosition(int teleportID);

protected:
    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    // Chips come back to a teleport in the same board event only when teleports (with the falls
    // between them) form a closed loop; a chip sent on once per event keeps such a loop from
    // turning for ever. The asked chip counts once it has left the cell: the animator may also
    // put it back, when the target was filled while it vanished. The hand-over is looked for after
    // the animator's routines have run in the frame, since the next frame's gravity may already
    // bring the chip back.
    struct Passage {
        Ref<Chip> chip;
        int eventCount = 0;
    };
    bool PassedThisEvent(const Chip& chip, int eventCount) const;
    void NotePassage(int eventCount);

    Ref<Chip> asked;
    int askedEvent = 0;
    std::vector<Passage> passed;
};

}  // namespace chipfall
