// HeadlessEngine: an Engine stepped by a test or a tool with a fixed frame step (1/60 s unless
// told), as fast as it can, with no window, sound or clock of its own. Runs are exact and
// repeatable for a given seed.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/Engine.h"

namespace chipfall {

class HeadlessEngine {
public:
    static constexpr double defaultStep = 1.0 / 60.0;

    explicit HeadlessEngine(uint64_t seed = 1, double step = defaultStep);

    Engine& GetEngine() { return engine_; }
    Scene& GetScene() { return engine_.GetScene(); }
    const Time& GetTime() const { return engine_.GetTime(); }
    double GetStep() const { return step_; }

    void StepFrame() { engine_.Step(step_); }
    void StepFrames(int64_t count);
    // Steps frames for at least this many seconds of real (unscaled) time.
    void StepSeconds(double seconds);
    // Steps until the condition holds after a frame, at most maxFrames; tells whether it held.
    bool StepUntil(const std::function<bool()>& condition, int64_t maxFrames);

private:
    double step_;
    Engine engine_;
};

}  // namespace chipfall
