/*
 * Turns each frame's real seconds into an unscaled clock and a game clock.
 */
#include "platform/Time.h"

#include <algorithm>
#include <stdexcept>

namespace chipfall {

void Time::Advance(double realSeconds) {
    if (realSeconds < 0) realSeconds = 0;
    unscaledDeltaTime_ = static_cast<float>(realSeconds);
    unscaledTime_ += realSeconds;
    // Clamped first, scaled second: with a maximum of 0.25 s and a scale of 2, a 1 s stall moves
    // game time by 0.5 s.
    const double gameSeconds = std::min(realSeconds, static_cast<double>(maximumDeltaTime_)) * timeScale_;
    deltaTime_ = static_cast<float>(gameSeconds);
    time_ += gameSeconds;
    ++frameCount_;
}

void Time::SetTimeScale(float scale) {
    if (!(scale >= 0)) throw std::invalid_argument("Time: the time scale must be 0 or more");
    timeScale_ = scale;
}

void Time::SetMaximumDeltaTime(float seconds) {
    if (!(seconds > 0)) throw std::invalid_argument("Time: the maximum step must be more than 0");
    maximumDeltaTime_ = seconds;
}

}  // namespace chipfall
