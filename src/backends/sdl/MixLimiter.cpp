#include "backends/sdl/MixLimiter.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <stdexcept>

namespace chipfall {

MixLimiter::MixLimiter(int sampleRate, int channels, const Settings& settings)
    : settings_(settings), channels_(channels) {
    if (sampleRate < 1 || channels < 1)
        throw std::invalid_argument("MixLimiter: a stream needs a sample rate and at least one channel");
    if (!(settings.ceiling > 0) || !(settings.inputGain >= 0))
        throw std::invalid_argument("MixLimiter: the ceiling must be above 0 and the input gain not below");
    lookahead_ =
        std::max<size_t>(1, static_cast<size_t>(std::lround(settings.lookaheadSeconds * sampleRate)));
    // Recovers about two thirds of the way back to the held gain in the release time.
    releaseRate_ =
        1 - std::exp(-1 / (std::max(settings.releaseSeconds, 1e-4f) * static_cast<float>(sampleRate)));
    delay_.assign(lookahead_ * static_cast<size_t>(channels_), 0);
    required_.assign(lookahead_ + 1, 1);
    ramp_.assign(lookahead_, 1);
    rampSum_ = static_cast<double>(lookahead_);
}

float MixLimiter::HeldRequirement(float requirement) {
    required_[requiredPosition_] = requirement;
    if (requirement <= heldMinimum_) {
        heldMinimum_ = requirement;
        heldAge_ = 0;
    } else if (++heldAge_ >= required_.size()) {
        // The held frame has left the window: find the least of those still in it.
        heldMinimum_ = 1;
        heldAge_ = 0;
        for (size_t back = 0; back < required_.size(); ++back) {
            const size_t i = (requiredPosition_ + required_.size() - back) % required_.size();
            if (required_[i] < heldMinimum_) {
                heldMinimum_ = required_[i];
                heldAge_ = back;
            }
        }
    }
    if (++requiredPosition_ == required_.size()) requiredPosition_ = 0;
    return heldMinimum_;
}

void MixLimiter::Process(std::span<float> interleaved) {
    const size_t channels = static_cast<size_t>(channels_);
    const size_t frames = interleaved.size() / channels;
    for (size_t frame = 0; frame < frames; ++frame) {
        float* samples = interleaved.data() + frame * channels;
        float peak = 0;
        for (size_t c = 0; c < channels; ++c) {
            samples[c] *= settings_.inputGain;
            peak = std::max(peak, std::fabs(samples[c]));
        }
        const float requirement = peak > settings_.ceiling ? settings_.ceiling / peak : 1;
        const float held = HeldRequirement(requirement);
        // Down at once, back up slowly; close enough to 1 is 1, or a float would never get there.
        released_ = held < released_ ? held : released_ + (held - released_) * releaseRate_;
        if (released_ > 0.99999f) released_ = 1;
        rampSum_ += static_cast<double>(released_) - static_cast<double>(ramp_[rampPosition_]);
        ramp_[rampPosition_] = released_;
        if (++rampPosition_ == ramp_.size()) {
            rampPosition_ = 0;
            // Summed afresh once a turn, so rounding never builds up into the gain.
            rampSum_ = std::accumulate(ramp_.begin(), ramp_.end(), 0.0);
        }
        gain_ = static_cast<float>(rampSum_ / static_cast<double>(ramp_.size()));

        float* delayed = delay_.data() + delayPosition_ * channels;
        for (size_t c = 0; c < channels; ++c) {
            const float in = samples[c];
            samples[c] = delayed[c] * gain_;
            delayed[c] = in;
        }
        if (++delayPosition_ == lookahead_) delayPosition_ = 0;
    }
}

}  // namespace chipfall
