#include "platform/Routine.h"

#include <stdexcept>
#include <utility>

#include "platform/RoutineScheduler.h"
#include "platform/Time.h"

namespace chipfall {

namespace {
// Waits are given in float seconds (0.1f is a hair above 0.1) and frames of 1/60 s add up with
// rounding; a wait of 0.1 s must still end after exactly six frames of 1/60 s. A microsecond is
// far below any frame.
constexpr double timeTolerance = 1e-6;

RoutineEntry& EntryOf(Routine::Handle routine) {
    RoutineEntry* entry = routine.promise().entry;
    if (!entry) throw std::logic_error("a routine can only wait once it was started with StartRoutine");
    return *entry;
}
}  // namespace

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        Reset();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

void Routine::Reset() {
    if (handle_) std::exchange(handle_, {}).destroy();
}

void Routine::FinalAwaiter::await_suspend(Handle finished) noexcept {
    promise_type& promise = finished.promise();
    if (promise.runningInsideTheAwait) return;
    if (promise.continuation) {
        // The caller may destroy this frame as it goes on: nothing here is touched after this.
        promise.continuation.resume();
        return;
    }
    if (promise.entry) promise.entry->completed = true;
}

bool Routine::await_suspend(Handle caller) noexcept {
    promise_type& child = handle_.promise();
    child.entry = caller.promise().entry;
    child.continuation = caller;
    child.runningInsideTheAwait = true;
    handle_.resume();
    if (handle_.done()) return false;
    child.runningInsideTheAwait = false;
    return true;
}

void Routine::await_resume() const {
    if (handle_ && handle_.promise().error) std::rethrow_exception(handle_.promise().error);
}

void NextFrame::await_suspend(Routine::Handle waiting) const {
    RoutineEntry& entry = EntryOf(waiting);
    entry.resumePoint = waiting;
    entry.suspendedFrame = entry.scheduler->CurrentFrame();
}

bool CurrentTime::await_suspend(Routine::Handle running) {
    time = &EntryOf(running).scheduler->GetTime();
    return false;
}

Routine WaitSeconds(float seconds) {
    const Time& clock = co_await CurrentTime();
    const double end = clock.GetTime() + seconds;
    do {
        co_await NextFrame();
    } while (clock.GetTime() + timeTolerance < end);
}

Routine WaitRealSeconds(float seconds) {
    const Time& clock = co_await CurrentTime();
    const double end = clock.GetUnscaledTime() + seconds;
    do {
        co_await NextFrame();
    } while (clock.GetUnscaledTime() + timeTolerance < end);
}

Routine WaitUntil(std::function<bool()> condition) {
    while (!condition()) co_await NextFrame();
}

}  // namespace chipfall
