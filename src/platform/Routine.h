// Routine: work that spans frames, written as a C++20 coroutine. A routine starts lazily and is
// owned by its handle; `Behaviour::StartRoutine` hands it to the scene's scheduler, which runs it
// at once up to its first wait and then resumes it once per frame. `co_await child` runs the child
// as a step of the caller, which resumes when the child ends. The one primitive wait is
// `NextFrame()`; waiting for seconds or for a condition is built from it.
//
// No awaiter hands a coroutine handle back from `await_suspend` (symmetric transfer): WebAssembly
// cannot make the forced tail call that needs, and clang 14 miscompiles it with -mtail-call. A child
// is resumed directly instead, and resumes its caller directly when it ends after a wait; the stack
// grows by one call per level of nesting, never with the length of a routine.
//
// Coroutine lambdas must not capture: the lambda object dies long before the coroutine does.
// Pass what a routine needs as parameters, by value.
#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>

#include "platform/Coroutine.h"
#include "platform/SmallBlocks.h"

namespace chipfall {

class Time;
struct RoutineEntry;

class Routine {
public:
    struct promise_type;
    using Handle = coro::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        void await_suspend(Handle finished) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        // The scheduler's record of the outermost routine this one runs inside.
        RoutineEntry* entry = nullptr;
        // The routine awaiting this one, resumed when it ends.
        coro::coroutine_handle<> continuation;
        // True while the caller's co_await runs this routine up to its first wait: if it ends
        // before one, the caller simply goes on, since it is not suspended yet.
        bool runningInsideTheAwait = false;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        coro::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }

        // Routines start and end every frame; their frames are recycled.
        static void* operator new(std::size_t size) { return SmallBlocks::Allocate(size); }
        static void operator delete(void* frame, std::size_t size) noexcept {
            SmallBlocks::Free(frame, size);
        }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool IsDone() const { return !handle_ || handle_.done(); }
    Handle GetHandle() const { return handle_; }
    void Reset();

    // Awaiting a routine runs it inside the caller, at once; the caller stays suspended only if the
    // child waits.
    bool await_ready() const noexcept { return IsDone(); }
    bool await_suspend(Handle caller) noexcept;
    void await_resume() const;

private:
    explicit Routine(Handle handle) : handle_(handle) {}
    Handle handle_;
};

// Suspends until the next frame's routine phase.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle waiting) const;
    void await_resume() const noexcept {}
};

// Gives the running routine the engine clock without suspending: `const Time& t = co_await CurrentTime();`
struct CurrentTime {
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle running);
    const Time& await_resume() const noexcept { return *time; }
    const Time* time = nullptr;
};

// Waits until `seconds` of game time have passed; at least one frame, even for 0.
Routine WaitSeconds(float seconds);
// The same on the unscaled clock, which runs on while the game is paused.
Routine WaitRealSeconds(float seconds);
// Ends at once if the condition already holds, else at the first frame where it does.
Routine WaitUntil(std::function<bool()> condition);

}  // namespace chipfall
