// Oscillators: the sources of every synthesised sound — a seeded noise generator, phase
// accumulators, and sine, triangle, saw and pulse waves, branch-free so the block loops of the
// instruments vectorise. Instruments and the effect recipes call them per sample.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>

#include "content/sound/SampleRate.h"

namespace chipfall {

// Equal-tempered pitch, 69 = A4 = 440 Hz.
inline float MidiToHz(float note) {
    return 440.0f * std::exp2((note - 69.0f) / 12.0f);
}

// White noise from a xorshift generator of its own: synthesis never draws from the game's seeded
// Random, so building the sounds cannot change how a level plays.
class NoiseSource {
public:
    explicit NoiseSource(uint32_t seed) : state_(seed * 2654435761u + 0x9E3779B9u) {
        if (state_ == 0) state_ = 0x6D2B79F5u;
        for (int i = 0; i < 4; ++i) NextBits();
    }
    uint32_t NextBits() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    // Uniform in [-1, 1).
    float Next() { return static_cast<float>(static_cast<int32_t>(NextBits())) * (1.0f / 2147483648.0f); }
    // Uniform in [a, b).
    float Uniform(float a, float b) { return a + (b - a) * (0.5f * Next() + 0.5f); }
    // Uniform integer in [a, b); a when b <= a.
    int Range(int a, int b) {
        return b <= a ? a : a + static_cast<int>(NextBits() % static_cast<uint32_t>(b - a));
    }

private:
    uint32_t state_;
};

// The fractional part of a phase in cycles, in [0, 1). Free of branches and library calls (std::floor
// is a call on plain x86-64), as is everything a block loop below uses, so the compiler turns those
// loops into vector code: oscillators fill a block of phases and levels first, then take their
// samples four at a time.
inline float Wrap(float phase) {
    const float u = phase - static_cast<float>(static_cast<int32_t>(phase));
    return u + (u < 0 ? 1.0f : 0.0f);
}

// sin(2π·phase) for any phase in cycles, by a polynomial on the folded quarter wave.
inline float SinCycle(float phase) {
    const float v = 0.5f - Wrap(phase);  // sin(2πu) = sin(2πv), v in (-0.5, 0.5]
    const float a = std::fabs(v);
    const float x = 2 * synthPi * std::copysign(0.25f - std::fabs(a - 0.25f), v);
    const float x2 = x * x;
    return x * (1 + x2 * (-1.0f / 6 + x2 * (1.0f / 120 + x2 * (-1.0f / 5040 + x2 * (1.0f / 362880)))));
}

// A phase accumulator in cycles, kept in [0, 1).
struct Phase {
    float value = 0;
    // Returns the current phase and moves on by `increment` (frequency / sample rate, below 1).
    float Advance(float increment) {
        const float current = value;
        value += increment;
        if (value >= 1) value -= 1;
        return current;
    }
    // Fills `phases` with the next `count` phases at a steady frequency and moves on. Within the
    // block they are not wrapped: SinCycle takes any phase, and the block stays short enough for
    // floats to keep the precision.
    void Fill(float increment, float* phases, size_t count) {
        // A local copy: `phases` might, for all the compiler knows, point at `value`.
        const float start = value;
        for (size_t i = 0; i < count; ++i) phases[i] = start + static_cast<float>(i) * increment;
        value = Wrap(start + static_cast<float>(count) * increment);
    }
    // The same for a frequency that changes every sample (a glide, a vibrato): one addition each.
    void Fill(const float* increments, float* phases, size_t count) {
        float running = value;
        for (size_t i = 0; i < count; ++i) {
            phases[i] = running;
            running += increments[i];
        }
        value = Wrap(running);
    }
};

// Phase step per sample of a frequency. A multiplication: a division in every sample of every
// voice costs as much as the rest of an oscillator.
inline float Increment(float hz) {
    return hz * synthSamplePeriod;
}

// Triangle aligned with the sine (0 at phase 0, 1 at a quarter); its soft spectrum needs no
// band-limiting at the pitches the game plays. Takes any phase.
inline float Triangle(float phase) {
    const float u = Wrap(phase + 0.25f);
    return 1 - 4 * std::fabs(u - 0.5f);
}

// The polynomial band-limited step that rounds a waveform's jump over one sample on either side,
// for a phase in [0, 1). Masks instead of branches, so block loops vectorise.
inline float PolyBlep(float phase, float increment) {
    const float inverse = 1 / increment;
    const float early = phase * inverse;       // the cycle has just begun
    const float late = (phase - 1) * inverse;  // the cycle is about to end
    const float isEarly = phase < increment ? 1.0f : 0.0f;
    const float isLate = phase > 1 - increment ? 1.0f : 0.0f;
    return isEarly * (early + early - early * early - 1) + isLate * (late * late + late + late + 1);
}

// Rising sawtooth in [-1, 1] with its jump band-limited. Takes any phase.
inline float Saw(float phase, float increment) {
    const float u = Wrap(phase);
    return 2 * u - 1 - PolyBlep(u, increment);
}

// Pulse of duty `width` (0.5 = square): 1 for the first `width` of the cycle, -1 after, both
// edges band-limited (the difference of two shifted saws). Takes any phase.
inline float Pulse(float phase, float increment, float width) {
    return Saw(phase + (1 - width), increment) - Saw(phase, increment) + 2 * width - 1;
}

}  // namespace chipfall
