// BombMixEffect: what two bombs swapped with each other do together. The class-wide table says
// which pair of bomb kinds gives which combination effect (by registry name); the swap asks it
// whether two swapped chips combine and hands the pair to Mix, which puts the effect into a cell.
// The effects derive from this class: each is a chip of its own that clears a pattern of cells
// from its routine and then removes itself.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "platform/Behaviour.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

namespace chipfall {

class Chip;
class SceneObject;
class SessionAssistant;
class SlotForChip;

// Two chip kind names (`Chip::chipType`), equal to another pair holding the same two names in
// either order; the hash is order-free too, so a table keyed by pairs answers for both orders.
struct BombPair {
    std::string a;
    std::string b;

    BombPair() = default;
    BombPair(std::string pa, std::string pb) : a(std::move(pa)), b(std::move(pb)) {}

    bool Equals(const BombPair& other) const { return CompareTo(other.a, other.b); }
    bool CompareTo(const BombPair& other) const { return Equals(other); }
    bool CompareTo(std::string_view pa, std::string_view pb) const {
        return (a == pa && b == pb) || (a == pb && b == pa);
    }
    // The sum of the two names' hashes.
    size_t GetHashCode() const { return std::hash<std::string>{}(a) + std::hash<std::string>{}(b); }
    bool operator==(const BombPair& other) const { return Equals(other); }
};

struct BombPairHash {
    size_t operator()(const BombPair& pair) const { return pair.GetHashCode(); }
};

class BombMixEffect : public Behaviour {
public:
    using Table = std::unordered_map<BombPair, std::string, BombPairHash>;

    // Pair → registry name of its effect; empty until Initialize.
    static inline Table data;

    Ref<Chip> chip;
    // While set, "DestroyChipFunction" is ignored: a blast or match that reaches the effect's chip
    // marks it destroyed but cannot cut the effect short.
    bool destroingLock = true;

    BombMixEffect() = default;
    // A copy takes the configuration, not the work of an effect in progress.
    BombMixEffect(const BombMixEffect& other) : Behaviour(other), destroingLock(other.destroingLock) {}

    // Adds the six combinations; entries already there are left as they are, so calling it
    // again (each time the animator is enabled) changes nothing.
    static void Initialize();
    static bool ContainsPair(std::string_view pa, std::string_view pb);
    static bool ContainsPair(const BombPair& pair);
    // Creates the pair's combination effect and sets its chip into `slot`. A pair without an
    // entry does nothing.
    static void Mix(const BombPair& pair, SlotForChip& slot);
    static void Mix(std::string_view pa, std::string_view pb, SlotForChip& slot);

    Chip* GetChip();
    // Removes the effect with its chip, unless the lock is still set.
    void DestroyChipFunction();

    // The effect holds one count of the session's `matching` while it works.
    bool HoldsMatching() const { return matchingHeld_; }

protected:
    // Which quiet board the opening waits for.
    enum class Gate { Match, Wait };
    // What the opening found: whether the effect may go on, and its cell.
    struct Opening {
        bool ready = false;
        int x = 0;
        int y = 0;
    };

    // The effect's own routine, started when it is first enabled.
    virtual Routine MixEffect() = 0;

    // The opening every effect shares: waits for its chip to be in a cell and for a quiet board,
    // then takes its `matching` count and raises the event. When the board it was made for goes
    // away meanwhile, it removes the effect and leaves `opening->ready` false.
    Routine Open(Gate gate, Opening* opening);
    // One cell of a blast: its blocker and jelly take a hit, then its chip scores and is destroyed.
    static void Crush(int x, int y);
    void HoldMatching(bool hold);
    // Clears the lock and removes the effect (its matching count goes with it).
    void Finish();
    // Waits until the effect's default clip has stopped; a looping clip is waited for one length.
    Routine WaitForAnimation();
    // Plays the effect's default clip, if it has one.
    void PlayAnimation();
    // The board the effect was made for is still the one in play.
    bool BoardIsCurrent() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnMessage(std::string_view message) override;

private:
    Ref<SessionAssistant> session_;
    Ref<SceneObject> board_;
    bool matchingHeld_ = false;
    bool started_ = false;
    bool finished_ = false;
};

}  // namespace chipfall
