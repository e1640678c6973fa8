#include "platform/PhaseList.h"

#include <algorithm>

namespace chipfall {

std::vector<PhaseList::Entry>::iterator PhaseList::Place(uint64_t key) {
    return std::lower_bound(entries_.begin(), entries_.end(), key,
                            [](const Entry& entry, uint64_t wanted) { return entry.key < wanted; });
}

void PhaseList::Join(Behaviour& member, uint64_t key) {
    // Usually the newest behaviour of all: a new object, or a kept copy made again.
    if (entries_.empty() || entries_.back().key < key) {
        entries_.push_back({key, &member});
        return;
    }
    const auto place = Place(key);
    if (place != entries_.end() && place->key == key) {
        if (!place->member) --vacant_;
        place->member = &member;
        return;
    }
    // An older behaviour that had no entry left (the holes were closed since it went): the walk
    // in progress keeps its place on the entry it is visiting.
    const auto index = static_cast<size_t>(place - entries_.begin());
    entries_.insert(place, {key, &member});
    if (walking_ && index <= cursor_) ++cursor_;
}

void PhaseList::Leave(uint64_t key) {
    const auto place = Place(key);
    if (place == entries_.end() || place->key != key || !place->member) return;
    place->member = nullptr;
    ++vacant_;
}

void PhaseList::Compact() {
    if (walking_ || vacant_ < 64 || vacant_ * 4 < entries_.size()) return;
    entries_.erase(
        std::remove_if(entries_.begin(), entries_.end(), [](const Entry& entry) { return !entry.member; }),
        entries_.end());
    vacant_ = 0;
}

}  // namespace chipfall
