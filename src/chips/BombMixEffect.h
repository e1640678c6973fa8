// BombMixEffect: what two bombs swapped with each other do together. The class-wide table says
// which pair of bomb kinds gives which combination effect (by registry name); the swap asks it
// whether two swapped chips combine and hands the pair to Mix. The effects themselves derive
// from this class.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "platform/Behaviour.h"

namespace chipfall {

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

    // Adds the six combinations; entries already there are left as they are, so calling it
    // again (each time the animator is enabled) changes nothing.
    static void Initialize();
    static bool ContainsPair(std::string_view pa, std::string_view pb);
    static bool ContainsPair(const BombPair& pair);
    // Puts the pair's combination effect into `slot`. A pair without an entry does nothing. The
    // effects are not built yet, so for now a listed pair creates nothing either: the swap that
    // calls it has already hidden both bombs, and the cell refills by gravity.
    static void Mix(const BombPair& pair, SlotForChip& slot);
    static void Mix(std::string_view pa, std::string_view pb, SlotForChip& slot);
};

}  // namespace chipfall
