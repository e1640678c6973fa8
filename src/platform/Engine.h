// Engine: the clock, the random generator, the routine scheduler and the scene, and the frame
// that runs them in a fixed order. Backends (window, headless) own an Engine and call Step with
// the frame's real duration; they plug in what reads input and what draws through FrameHooks.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/Random.h"
#include "platform/RoutineScheduler.h"
#include "platform/Scene.h"
#include "platform/Time.h"

namespace chipfall {

struct FrameHooks {
    // After the clock has advanced, before any behaviour runs.
    std::function<void()> readInput;
    // Last, once the frame's destruction has been flushed.
    std::function<void()> render;
};

class Engine {
public:
    explicit Engine(uint64_t seed = 1) : random_(seed) {}
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // One frame: clock → input → Start → Update → routines → LateUpdate → destroy → render.
    void Step(double realSeconds);

    Time& GetTime() { return time_; }
    const Time& GetTime() const { return time_; }
    Random& GetRandom() { return random_; }
    RoutineScheduler& GetRoutines() { return routines_; }
    Scene& GetScene() { return scene_; }
    FrameHooks& GetHooks() { return hooks_; }

private:
    // Declared in this order so that the scene, and with it every behaviour, is torn down while
    // the scheduler and the clock still exist.
    Time time_;
    Random random_;
    RoutineScheduler routines_{time_};
    FrameHooks hooks_;
    Scene scene_{*this};
};

}  // namespace chipfall
