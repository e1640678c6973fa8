// Synth: the small deterministic building blocks the game's sounds and music are made of —
// oscillators, a seeded noise source, envelopes, sweeps, filters, a float stereo buffer with its
// mixer, soft clipping and the conversion to 16-bit clips. SoundEffects and Music call them.
// Per-sample pieces are inline and allocation-free; they run millions of times at start-up.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/AudioClip.h"

namespace chipfall {

inline constexpr int synthSampleRate = 44100;
inline constexpr float synthPi = 3.14159265358979f;

inline size_t SecondsToFrames(double seconds) {
    return seconds <= 0 ? 0 : static_cast<size_t>(std::llround(seconds * synthSampleRate));
}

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

// The number of samples a block loop works on at a time.
inline constexpr size_t synthBlock = 64;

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
        for (size_t i = 0; i < count; ++i) phases[i] = value + static_cast<float>(i) * increment;
        value = Wrap(value + static_cast<float>(count) * increment);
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

inline constexpr float synthSamplePeriod = 1.0f / static_cast<float>(synthSampleRate);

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

// Attack, decay, sustain, release: gain at `t` seconds into a note held for `hold` seconds. The
// release starts from wherever the note was when let go, so short notes never jump.
struct Adsr {
    float attack = 0.005f;
    float decay = 0.1f;
    float sustain = 0.7f;
    float release = 0.1f;

    float Held(float t) const {
        if (t < attack) return t / attack;
        if (t < attack + decay) return 1 - (1 - sustain) * (t - attack) / decay;
        return sustain;
    }
    float At(float t, float hold) const {
        if (t < hold) return Held(t);
        if (t >= hold + release) return 0;
        return Held(hold) * (1 - (t - hold) / release);
    }
    float Length(float hold) const { return hold + release; }
};

// Steps an Adsr sample by sample with one addition each, for inner loops; it follows Adsr::At.
class AdsrRun {
public:
    AdsrRun(const Adsr& envelope, float hold)
        : sustain_(envelope.sustain),
          decayFrames_(Frames(envelope.decay)),
          releaseFrames_(Frames(envelope.release)),
          holdFrames_(Frames(hold)),
          step_(1.0f / static_cast<float>(Frames(envelope.attack))),
          left_(Frames(envelope.attack)) {}

    float Next() {
        const float current = value_;
        if (left_ > 0) {
            value_ += step_;
            if (--left_ == 0) EndStage();
        }
        // `value_` is now the level at the next frame; at the end of the hold the release falls
        // from it.
        if (++frame_ == holdFrames_) {
            stage_ = Stage::Release;
            step_ = -value_ / static_cast<float>(releaseFrames_);
            left_ = releaseFrames_;
        }
        return current;
    }

private:
    enum class Stage { Attack, Decay, Sustain, Release, Done };

    static int64_t Frames(float seconds) {
        return std::max<int64_t>(1, std::llround(static_cast<double>(seconds) * synthSampleRate));
    }
    void EndStage() {
        switch (stage_) {
            case Stage::Attack:
                value_ = 1;
                stage_ = Stage::Decay;
                step_ = -(1 - sustain_) / static_cast<float>(decayFrames_);
                left_ = decayFrames_;
                break;
            case Stage::Decay:
                value_ = sustain_;
                stage_ = Stage::Sustain;
                break;
            case Stage::Release:
                value_ = 0;
                stage_ = Stage::Done;
                break;
            case Stage::Sustain:
            case Stage::Done:
                break;
        }
    }

    float sustain_;
    int64_t decayFrames_;
    int64_t releaseFrames_;
    int64_t holdFrames_;
    float value_ = 0;
    float step_;
    int64_t left_;
    int64_t frame_ = 0;
    Stage stage_ = Stage::Attack;
};

// A value that falls by a fixed factor every sample: e^(-t/timeConstant), scaled by `start`.
class ExpDecay {
public:
    ExpDecay(float start, float timeConstant)
        : value_(start), factor_(std::exp(-1.0f / (timeConstant * static_cast<float>(synthSampleRate)))) {
        float power = 1;
        for (float& p : powers_) {
            p = power;
            power *= factor_;
        }
        blockFactor_ = power;
    }
    float Next() {
        const float current = value_;
        value_ *= factor_;
        return current;
    }
    // The next `count` values (at most synthBlock) at once, from a table of the factor's powers.
    void Fill(float* out, size_t count) {
        if (count == 0) return;
        for (size_t i = 0; i < count; ++i) out[i] = value_ * powers_[i];
        value_ *= count == synthBlock ? blockFactor_ : powers_[count - 1] * factor_;
    }

private:
    float value_;
    float factor_;
    float blockFactor_;
    std::array<float, synthBlock> powers_;
};

// An exponential glide from one value to another over `seconds`, then held: pitch sweeps and
// filter sweeps, with one multiplication per sample.
class Glide {
public:
    Glide(float from, float to, float seconds)
        : value_(from),
          target_(to),
          remaining_(static_cast<int64_t>(SecondsToFrames(seconds))),
          ratio_(remaining_ > 0 ? std::pow(to / from, 1.0f / static_cast<float>(remaining_)) : 1.0f) {}
    float Next() {
        const float current = remaining_ > 0 ? value_ : target_;
        if (remaining_ > 0) {
            value_ *= ratio_;
            --remaining_;
        }
        return current;
    }

private:
    float value_;
    float target_;
    int64_t remaining_;
    float ratio_;
};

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

// Float stereo, the working format of every sound until it becomes a clip.
struct StereoBuffer {
    explicit StereoBuffer(size_t frames = 0) : left(frames), right(frames) {}
    size_t Frames() const { return left.size(); }

    std::vector<float> left;
    std::vector<float> right;
};

// Adds `mono` into `out` from frame `start`, at `gain`, panned with constant power (-1 left, 0
// centre, 1 right). Frames past the end wrap round to the start when `wrap` (a loop's tails
// sound at its head), and are dropped otherwise.
void MixMono(StereoBuffer& out, std::span<const float> mono, size_t start, float gain, float pan,
             bool wrap = false);

// Largest absolute sample over both channels.
float Peak(const StereoBuffer& buffer);

// Scales the buffer so its peak sits at `peakDecibels` below full scale (a silent buffer stays).
void Normalise(StereoBuffer& buffer, float peakDecibels);

// Raised-cosine fades at both ends so a sound neither starts nor stops with a click.
void FadeEdges(StereoBuffer& buffer, float fadeInSeconds, float fadeOutSeconds);

// Runs every sample through SoftClip(x · inputGain) · outputGain: with the loudest sample brought
// near ±3, peaks are rounded off while quiet parts keep their shape.
void Saturate(StereoBuffer& buffer, float inputGain, float outputGain);

// A stereo feedback echo, cross-fed so repeats move between the sides. With `circular` the buffer
// is a loop: the echo runs round it twice and keeps the second turn, so the repeats of the last
// bars sound over the first ones and the loop point has no seam.
struct EchoSettings {
    float delaySeconds = 0.375f;
    float feedback = 0.35f;
    float crossFeed = 0.5f;  // share of each repeat that moves to the other side
    float damping = 3500;    // cutoff of the low-pass in the feedback path, in Hz
    float wet = 0.3f;
};
void AddEcho(StereoBuffer& buffer, const EchoSettings& settings, bool circular);

// Converts to 16-bit interleaved stereo at synthSampleRate, rounding and clamping.
AudioClip ToAudioClip(std::string name, const StereoBuffer& buffer);

}  // namespace chipfall
