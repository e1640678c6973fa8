// Time: the engine's clock, advanced once at the top of every frame. Game time follows the time
// scale and is clamped by the maximum step; unscaled time is the real clock, for waits that must
// go on while the game is paused.
#pragma once

#include <cstdint>

namespace chipfall {

class Time {
public:
    void Advance(double realSeconds);

    double GetTime() const { return time_; }
    double GetUnscaledTime() const { return unscaledTime_; }
    float GetDeltaTime() const { return deltaTime_; }
    float GetUnscaledDeltaTime() const { return unscaledDeltaTime_; }
    int64_t GetFrameCount() const { return frameCount_; }

    float GetTimeScale() const { return timeScale_; }
    void SetTimeScale(float scale);
    float GetMaximumDeltaTime() const { return maximumDeltaTime_; }
    void SetMaximumDeltaTime(float seconds);

private:
    double time_ = 0;
    double unscaledTime_ = 0;
    float deltaTime_ = 0;
    float unscaledDeltaTime_ = 0;
    float timeScale_ = 1;
    float maximumDeltaTime_ = 1.0f / 3.0f;
    int64_t frameCount_ = 0;
};

}  // namespace chipfall
