/*
 * Turns frame counts, durations and conditions into single engine steps of one fixed length.
 */
#include "backends/headless/HeadlessEngine.h"

#include <cmath>
#include <stdexcept>

namespace chipfall {

HeadlessEngine::HeadlessEngine(uint64_t seed, double step) : step_(step), engine_(seed) {
    // Written as a negation so that NaN is refused too.
    if (!(step > 0))
        throw std::invalid_argument("HeadlessEngine: the frame step must be more than 0 seconds");
}

void HeadlessEngine::StepFrames(int64_t count) {
    for (int64_t i = 0; i < count; ++i) StepFrame();
}

void HeadlessEngine::StepSeconds(double seconds) {
    // The 1e-9 absorbs rounding in the division: a quotient of 60.0000000001 gives 60 frames, not
    // 61.
    StepFrames(static_cast<int64_t>(std::ceil(seconds / step_ - 1e-9)));
}

bool HeadlessEngine::StepUntil(const std::function<bool()>& condition, int64_t maxFrames) {
    for (int64_t i = 0; i < maxFrames; ++i) {
        StepFrame();
        if (condition()) return true;
    }
    return false;
}

}  // namespace chipfall
