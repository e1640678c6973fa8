// PhaseList: the behaviours one per-frame phase (Update or LateUpdate) is to visit, in creation
// order: the scene adds a behaviour when it goes live and takes it out when it goes dormant or
// its class proves to have no such hook, so that a frame walks only those with work to do.
// Members may come and go while the phase walks: the walk visits exactly what a walk over every
// behaviour in creation order would.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace chipfall {

class Behaviour;

class PhaseList {
public:
    // `key` is the behaviour's creation index, unique in the scene. Joining twice is harmless.
    void Join(Behaviour& member, uint64_t key);
    void Leave(uint64_t key);
    // Visits, in creation order, every member whose key is below `limit` (those created before the
    // phase began), including members that join ahead of the walk while it goes on.
    template <class Visit>
    void Walk(uint64_t limit, Visit&& visit) {
        WalkGuard guard(*this);
        for (cursor_ = 0; cursor_ < entries_.size(); ++cursor_) {
            const Entry entry = entries_[cursor_];
            if (entry.key >= limit) break;
            if (entry.member) visit(*entry.member);
        }
    }
    // Closes the holes left by members gone, once they are many; never during a walk.
    void Compact();
    size_t GetSize() const { return entries_.size() - vacant_; }

private:
    // A member gone leaves its entry with its key, so that the entries stay sorted and a member
    // coming back takes its own place again.
    struct Entry {
        uint64_t key;
        Behaviour* member;
    };
    struct WalkGuard {
        explicit WalkGuard(PhaseList& list) : list(list) { list.walking_ = true; }
        ~WalkGuard() { list.walking_ = false; }
        PhaseList& list;
    };

    std::vector<Entry>::iterator Place(uint64_t key);

    std::vector<Entry> entries_;
    size_t vacant_ = 0;
    size_t cursor_ = 0;
    bool walking_ = false;
};

}  // namespace chipfall
