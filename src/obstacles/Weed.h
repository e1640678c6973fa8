// Weed: a blocker that spreads. It fills a cell without a chip and goes with a single hit (a match
// beside it, or a blast or booster on its cell). After every successful swap in which no weed was
// crushed, the level's weed routine grows one new weed next to an existing one (Grow). Board
// construction creates the first weeds; the session starts IllnessRoutine with the level.
#pragma once

#include <vector>

#include "obstacles/BlockInterface.h"

namespace chipfall {

class Weed : public BehaviourOf<Weed, BlockInterface> {
public:
    // Every weed that has been initialized and not yet removed, in order of creation. Shared by the
    // whole program like the controllers' `main`: there is one board at a time.
    static inline std::vector<Weed*> all;
    // The session's swap count when a weed was last crushed; set again when the routine starts.
    static inline int lastSwapWithCrush = 0;

    // The event of the weed's creation or of the hit that crushed it.
    int eventCountBorn = 0;
    // Crushed; the weed goes at the end of the frame.
    bool destroying = false;

    Weed() = default;
    // A copy is a weed of its own that has not taken a cell yet.
    Weed(const Weed& other) : BehaviourOf(other) {}

    void Initialize() override;
    void BlockCrush() override;
    bool CanBeCrushedByNearSlot() override { return true; }

    // Grows one weed into a free straight neighbour of a weed, or does nothing when there is none.
    static void Grow();
    // The level's weed routine, run on the session controller: one growth after each successful
    // swap that crushed no weed, once the board has been quiet; it ends when no weed is left.
    static Routine IllnessRoutine();

protected:
    void Start() override;
    // A weed leaves `all` when it goes, and already when its board is switched off for removal:
    // a board built in the same frame must not grow from the old board's weeds.
    void OnDisable() override;
};

}  // namespace chipfall
