// MixLimiter: the last stage of the mixed sound before the device. It lowers the whole mix to
// leave headroom, then holds its peaks under a ceiling below full scale with a gain that falls
// ahead of a loud moment (a short look-ahead delay) and recovers slowly, so a bomb chain over the
// music is turned down rather than clipped. SdlAudioOutput runs it on the mixer's float stream;
// it knows nothing of SDL, so tests feed it buffers.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

namespace chipfall {

class MixLimiter {
public:
    struct Settings {
        // One effect over the music passes untouched; from the second one on, the limiter works.
        float inputGain = 0.7f;
        float ceiling = 0.89f;  // -1 dBFS
        float lookaheadSeconds = 0.002f;
        float releaseSeconds = 0.15f;
    };

    MixLimiter(int sampleRate, int channels) : MixLimiter(sampleRate, channels, Settings{}) {}
    MixLimiter(int sampleRate, int channels, const Settings& settings);

    // Limits interleaved frames in place. The output runs the look-ahead behind the input; it
    // allocates nothing, as it runs on the audio thread.
    void Process(std::span<float> interleaved);

    size_t LookaheadFrames() const { return lookahead_; }
    // The gain the limiter applies on top of the input gain, 1 when it is idle.
    float CurrentGain() const { return gain_; }

private:
    float HeldRequirement(float requirement);

    Settings settings_;
    int channels_;
    size_t lookahead_;
    float releaseRate_;
    // The frames waiting to go out, `lookahead_` of them.
    std::vector<float> delay_;
    size_t delayPosition_ = 0;
    // The gain each of the last `lookahead_` + 1 frames needs; the least of them is held.
    std::vector<float> required_;
    size_t requiredPosition_ = 0;
    float heldMinimum_ = 1;
    size_t heldAge_ = 0;
    // The held gain after the release, and its moving average over the look-ahead: the ramp down
    // ends just as the loud frame leaves the delay.
    float released_ = 1;
    std::vector<float> ramp_;
    size_t rampPosition_ = 0;
    double rampSum_ = 0;
    float gain_ = 1;
};

}  // namespace chipfall
