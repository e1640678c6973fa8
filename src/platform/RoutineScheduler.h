// RoutineScheduler: keeps every running routine of the scene with the behaviour that owns it and
// resumes them once per frame in the order they were started. Owned by the Engine; behaviours
// reach it through StartRoutine / StopAllRoutines.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/Routine.h"
#include "platform/Scratch.h"
#include "platform/SmallBlocks.h"

namespace chipfall {

class RoutineScheduler;

using RoutineId = uint64_t;

struct RoutineEntry {
    RoutineScheduler* scheduler = nullptr;
    const void* owner = nullptr;
    RoutineId id = 0;
    Routine root;
    // Where to resume: the innermost routine that is waiting.
    coro::coroutine_handle<> resumePoint;
    int64_t suspendedFrame = 0;
    bool running = false;
    // Set when the outermost routine has returned.
    bool completed = false;

    static void* operator new(std::size_t size) { return SmallBlocks::Allocate(size); }
    static void operator delete(void* entry, std::size_t size) noexcept { SmallBlocks::Free(entry, size); }
};

class RoutineScheduler {
public:
    explicit RoutineScheduler(const Time& time) : time_(time) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine up to its first wait, then keeps it until it ends or is stopped.
    // Rethrows what the routine throws. Returns 0 when the routine already ended.
    RoutineId Start(const void* owner, Routine routine);
    void Stop(RoutineId id);
    void StopAll(const void* owner);
    // Ends every routine, newest first, and refuses new ones from then on: the engine calls it
    // before the scene goes, so no routine's locals outlive the objects they touch. A routine
    // started afterwards (from a behaviour's teardown) is destroyed unstarted.
    void Shutdown();
    bool IsShutDown() const { return shutDown_; }

    // The frame's routine phase: resumes, in start order, every routine that waited in an earlier frame.
    void ResumeAll();

    bool IsRunning(RoutineId id) const;
    size_t Count() const { return liveCount_; }
    size_t CountOf(const void* owner) const;

    const Time& GetTime() const { return time_; }
    int64_t CurrentFrame() const;

private:
    void Step(RoutineEntry& entry);
    void Finish(RoutineEntry& entry);
    void Compact();
    void CountUp(const void* owner);
    void CountDown(const void* owner);

    const Time& time_;
    std::vector<std::unique_ptr<RoutineEntry>> entries_;
    using OwnerCounts = std::unordered_map<const void*, size_t>;
    OwnerCounts countByOwner_;
    // Nodes of owners that have no routine left, kept for the next owner.
    std::vector<OwnerCounts::node_type> spareCounts_;
    Scratch<std::unique_ptr<RoutineEntry>> dead_;
    size_t liveCount_ = 0;
    RoutineId nextId_ = 1;
    // Above 0 while a loop walks entries_ by index: dead entries stay in place until it ends.
    int walkDepth_ = 0;
    bool needsCompaction_ = false;
    bool shutDown_ = false;
};

}  // namespace chipfall
