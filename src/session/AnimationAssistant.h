// AnimationAssistant: the board's animator, reached as `main`. It plays the player's swap of two
// neighbouring chips (asked for by Chip::Swap) and keeps it only when it makes a match or is
// forced, and offers the board's other animations: the instant exchange of the shuffle, the push
// of chips away from an explosion and a chip's teleport to another cell. Its routines run on its
// own scheduler, so stopping the session's routines never cuts a swap in half.
#pragma once

#include <vector>

#include "platform/Behaviour.h"
#include "platform/Vector3.h"

namespace chipfall {

class Chip;
class Slot;

class AnimationAssistant : public BehaviourOf<AnimationAssistant> {
public:
    static inline AnimationAssistant* main = nullptr;

    // Seconds of game time for one leg of the swap.
    float swapDuration = 0.2f;
    bool swaping = false;
    // A swap counts even without a match (the switch booster sets it).
    bool forceSwap = false;

    AnimationAssistant() = default;
    // A copy takes the configuration, not a swap or teleport in flight.
    AnimationAssistant(const AnimationAssistant& other)
        : BehaviourOf(other), swapDuration(other.swapDuration), forceSwap(other.forceSwap) {}

    // Starts the swap of `a` (the pressed chip) with `b` while the level is being played. It is
    // refused without any effect while another swap runs, when a chip or its cell is missing, a
    // chip is being destroyed, a cell holds a blocker, chips move or match, or the limit is spent.
    void SwapTwoItem(Chip* a, Chip* b);
    // Exchanges two chips at once: no animation, sound or counters. Both must exist, differ and
    // sit in cells without blockers.
    void SwapTwoItemNow(Chip* a, Chip* b);
    // Pushes every chip within `radius` of `center` away from it, hardest halfway out.
    void Explode(Vector3 center, float radius, float force);
    // Shrinks the chip, moves it into `target` unless that cell is taken meanwhile, and grows it
    // back. A chip already being teleported is left to that teleport.
    void TeleportChip(Chip& chip, Slot& target);

    bool IsTeleporting(const Chip& chip) const;
    // One of the two chips of the swap now being animated.
    bool IsSwapping(const Chip& chip) const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    class SwapHold;
    class TeleportLook;

    bool CanSwap(Chip* a, Chip* b) const;
    Routine SwapTwoItemRoutine(Ref<Chip> a, Ref<Chip> b);
    Routine TeleportChipRoutine(Ref<Chip> chip, Ref<Slot> target);

    std::vector<Ref<Chip>> teleporting_;
    Ref<Chip> swappingA_;
    Ref<Chip> swappingB_;
};

}  // namespace chipfall
