// Envelopes: how a voice's level, pitch or brightness moves over a note — ADSR shapes and their
// sample-by-sample run, exponential decays and exponential glides. The instruments step them in
// their inner loops.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "content/sound/SampleRate.h"

namespace chipfall {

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
        const float start = value_;
        for (size_t i = 0; i < count; ++i) out[i] = start * powers_[i];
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

}  // namespace chipfall
