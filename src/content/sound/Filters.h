// Filters: one-pole low and high passes, a resonant state-variable filter that may sweep every
// sample, and a soft clip. The instruments shape their raw waves with them.
#pragma once

#include <cmath>

#include "content/sound/SampleRate.h"

namespace chipfall {

class OnePoleLowPass {
public:
    explicit OnePoleLowPass(float cutoffHz = 1000) { SetCutoff(cutoffHz); }
    void SetCutoff(float cutoffHz) {
        coefficient_ = 1 - std::exp(-2 * synthPi * cutoffHz / static_cast<float>(synthSampleRate));
    }
    float Process(float x) {
        state_ += coefficient_ * (x - state_);
        return state_;
    }

private:
    float coefficient_ = 0;
    float state_ = 0;
};

class OnePoleHighPass {
public:
    explicit OnePoleHighPass(float cutoffHz = 100) : lowPass_(cutoffHz) {}
    void SetCutoff(float cutoffHz) { lowPass_.SetCutoff(cutoffHz); }
    float Process(float x) { return x - lowPass_.Process(x); }

private:
    OnePoleLowPass lowPass_;
};

// Resonant state-variable filter in the trapezoidal form, which stays stable while its cutoff
// sweeps every sample. `q` of 0.5–0.7 is smooth, 5 and above rings.
class StateVariableFilter {
public:
    struct Output {
        float low;
        float band;
        float high;
    };

    StateVariableFilter(float cutoffHz = 1000, float q = 0.7f) { Set(cutoffHz, q); }
    void Set(float cutoffHz, float q) {
        const float nyquistSafe = 0.45f * static_cast<float>(synthSampleRate);
        const float w = synthPi * std::fmin(std::fmax(cutoffHz, 10.0f), nyquistSafe) /
                        static_cast<float>(synthSampleRate);
        // tan(w) by a Padé form: accurate to a fraction of a percent up to 0.45 of the rate.
        const float w2 = w * w;
        const float g = w * (15 - w2) / (15 - 6 * w2);
        k_ = 1 / q;
        a1_ = 1 / (1 + g * (g + k_));
        a2_ = g * a1_;
        a3_ = g * a2_;
    }
    Output Process(float x) {
        const float v3 = x - ic2_;
        const float v1 = a1_ * ic1_ + a2_ * v3;
        const float v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
        ic1_ = 2 * v1 - ic1_;
        ic2_ = 2 * v2 - ic2_;
        return {v2, v1, x - k_ * v1 - v2};
    }

private:
    float k_ = 1, a1_ = 0, a2_ = 0, a3_ = 0;
    float ic1_ = 0, ic2_ = 0;
};

// A smooth saturation: linear near zero, reaching ±1 at ±3 with a level slope. The clamp to ±3
// is arithmetic, so loops over it vectorise.
inline float SoftClip(float x) {
    const float c = 0.5f * (std::fabs(x + 3) - std::fabs(x - 3));
    const float c2 = c * c;
    return c * (27 + c2) / (27 + 9 * c2);
}

}  // namespace chipfall
