#include "platform/RoutineScheduler.h"

#include <algorithm>

#include "platform/Time.h"

namespace chipfall {

RoutineScheduler::~RoutineScheduler() {
    Shutdown();
}

void RoutineScheduler::Shutdown() {
    shutDown_ = true;
    // Frames are destroyed newest first, so a routine's locals never outlive those it started.
    // Each entry leaves the list before its frame goes: a destructor that stops or starts
    // routines finds the list whole.
    while (!entries_.empty()) {
        std::unique_ptr<RoutineEntry> entry = std::move(entries_.back());
        entries_.pop_back();
        if (entry->id != 0) {
            CountDown(entry->owner);
            --liveCount_;
            entry->id = 0;
        }
        entry.reset();
    }
}

int64_t RoutineScheduler::CurrentFrame() const {
    return time_.GetFrameCount();
}

RoutineId RoutineScheduler::Start(const void* owner, Routine routine) {
    if (shutDown_ || routine.IsDone()) return 0;
    auto entry = std::make_unique<RoutineEntry>();
    entry->scheduler = this;
    entry->owner = owner;
    entry->id = nextId_++;
    entry->root = std::move(routine);
    entry->root.GetHandle().promise().entry = entry.get();
    entry->resumePoint = entry->root.GetHandle();
    RoutineEntry& started = *entry;
    entries_.push_back(std::move(entry));
    CountUp(owner);
    ++liveCount_;
    const RoutineId id = started.id;
    Step(started);
    return IsRunning(id) ? id : 0;
}

void RoutineScheduler::Step(RoutineEntry& entry) {
    entry.running = true;
    entry.resumePoint.resume();
    entry.running = false;
    if (entry.id == 0) {
        // Stopped while it ran: now that it has suspended, its frame can go.
        entry.root.Reset();
        return;
    }
    if (entry.completed) {
        std::exception_ptr error = entry.root.GetHandle().promise().error;
        Finish(entry);
        if (error) std::rethrow_exception(error);
    }
}

void RoutineScheduler::Finish(RoutineEntry& entry) {
    if (entry.id == 0) return;
    CountDown(entry.owner);
    --liveCount_;
    entry.id = 0;
    // A routine asked to stop while it runs is destroyed once it has suspended; never under its own feet.
    if (!entry.running) entry.root.Reset();
    needsCompaction_ = true;
    if (walkDepth_ == 0) Compact();
}

void RoutineScheduler::Stop(RoutineId id) {
    if (id == 0) return;
    for (auto& entry : entries_) {
        if (entry->id == id) {
            Finish(*entry);
            return;
        }
    }
}

void RoutineScheduler::StopAll(const void* owner) {
    if (!countByOwner_.contains(owner)) return;
    // Finishing one routine may run destructors that stop or start others; walk by index, and
    // keep the dead in place until the walk ends, or the next entry would slide into the slot
    // just finished and be skipped.
    ++walkDepth_;
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i]->id != 0 && entries_[i]->owner == owner) Finish(*entries_[i]);
    }
    --walkDepth_;
    Compact();
}

void RoutineScheduler::ResumeAll() {
    ++walkDepth_;
    const int64_t frame = CurrentFrame();
    try {
        for (size_t i = 0; i < entries_.size(); ++i) {
            RoutineEntry& entry = *entries_[i];
            if (entry.id == 0 || entry.suspendedFrame >= frame) continue;
            Step(entry);
        }
    } catch (...) {
        --walkDepth_;
        Compact();
        throw;
    }
    --walkDepth_;
    Compact();
}

void RoutineScheduler::Compact() {
    if (!needsCompaction_ || walkDepth_ > 0) return;
    needsCompaction_ = false;
    // Destroying a frame can start or stop routines; take the dead entries out first, keeping the
    // order of the live ones.
    auto dead = dead_.Take();
    size_t kept = 0;
    for (size_t i = 0; i < entries_.size(); ++i) {
        std::unique_ptr<RoutineEntry>& entry = entries_[i];
        if (entry->id == 0 && !entry->running) {
            dead->push_back(std::move(entry));
        } else if (kept++ != i) {
            entries_[kept - 1] = std::move(entry);
        }
    }
    entries_.resize(kept);
    while (!dead->empty()) dead->pop_back();
}

void RoutineScheduler::CountUp(const void* owner) {
    auto owned = countByOwner_.find(owner);
    if (owned != countByOwner_.end()) {
        ++owned->second;
        return;
    }
    if (spareCounts_.empty()) {
        countByOwner_.emplace(owner, 1);
        return;
    }
    OwnerCounts::node_type node = std::move(spareCounts_.back());
    spareCounts_.pop_back();
    node.key() = owner;
    node.mapped() = 1;
    countByOwner_.insert(std::move(node));
}

void RoutineScheduler::CountDown(const void* owner) {
    auto owned = countByOwner_.find(owner);
    if (owned == countByOwner_.end() || --owned->second != 0) return;
    spareCounts_.push_back(countByOwner_.extract(owned));
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
    if (id == 0) return false;
    return std::any_of(entries_.begin(), entries_.end(), [id](const auto& entry) { return entry->id == id; });
}

size_t RoutineScheduler::CountOf(const void* owner) const {
    auto found = countByOwner_.find(owner);
    return found == countByOwner_.end() ? 0 : found->second;
}

}  // namespace chipfall
