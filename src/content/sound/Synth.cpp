/*
 * Works on whole stereo buffers: voices are added in, the result is filtered, echoed, levelled or
 * faded in place, and the last step packs it into a 16-bit clip. Steps with a circular or wrap
 * option treat the buffer as a loop, so what rings at its end carries on at its start. Each call
 * changes the samples the next one sees, so callers choose the order with care.
 */
#include "content/sound/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>

namespace chipfall {

// Adds to what the buffer already holds. With `wrap`, a sound that passes the end continues at
// frame 0, round and round if it is longer than the loop: 30 samples started at 90 of 100 frames
// fill 90 to 99, then 0 to 19. Without it the rest is dropped.
void MixMono(StereoBuffer& out, std::span<const float> mono, size_t start, float gain, float pan, bool wrap) {
    const size_t frames = out.Frames();
    if (frames == 0) return;
    // Constant-power panning: -1 to 1 becomes an angle of 0 to a quarter turn, and the squares of
    // the two gains always add up to gain squared. The centre gives each side about 0.707.
    const float angle = (std::clamp(pan, -1.0f, 1.0f) + 1) * synthPi / 4;
    const float leftGain = gain * std::cos(angle);
    const float rightGain = gain * std::sin(angle);
    size_t source = 0;
    size_t target = wrap ? start % frames : start;
    while (source < mono.size() && target < frames) {
        const size_t count = std::min(mono.size() - source, frames - target);
        float* left = out.left.data() + target;
        float* right = out.right.data() + target;
        const float* in = mono.data() + source;
        for (size_t i = 0; i < count; ++i) {
            left[i] += leftGain * in[i];
            right[i] += rightGain * in[i];
        }
        source += count;
        // Without wrapping, a target of `frames` ends the loop.
        target = wrap ? 0 : frames;
    }
}

namespace {

float PeakOf(const std::vector<float>& samples) {
    // Eight running maxima: one would make every comparison wait for the one before.
    std::array<float, 8> peaks{};
    size_t i = 0;
    for (; i + peaks.size() <= samples.size(); i += peaks.size()) {
        for (size_t lane = 0; lane < peaks.size(); ++lane) {
            const float a = std::fabs(samples[i + lane]);
            peaks[lane] = a > peaks[lane] ? a : peaks[lane];
        }
    }
    // The samples left over after the groups of eight: with 19 samples, the last three. An empty
    // channel gives 0.
    for (; i < samples.size(); ++i) peaks[0] = std::max(peaks[0], std::fabs(samples[i]));
    return *std::max_element(peaks.begin(), peaks.end());
}

}  // namespace

float Peak(const StereoBuffer& buffer) {
    return std::max(PeakOf(buffer.left), PeakOf(buffer.right));
}

void Normalise(StereoBuffer& buffer, float peakDecibels) {
    const float peak = Peak(buffer);
    // Silence stays silent; scaling it would divide by zero.
    if (peak <= 0) return;
    // The sign of the decibels is ignored, so 3 and -3 both put the peak at about 0.708 of full
    // scale.
    const float scale = std::pow(10.0f, -std::fabs(peakDecibels) / 20) / peak;
    for (float& s : buffer.left) s *= scale;
    for (float& s : buffer.right) s *= scale;
}

void FadeEdges(StereoBuffer& buffer, float fadeInSeconds, float fadeOutSeconds) {
    const size_t frames = buffer.Frames();
    const auto fade = [&](size_t length, auto frameAt) {
        // A fade longer than the buffer shrinks to fit. If the two fades overlap, their gains
        // multiply.
        length = std::min(length, frames);
        for (size_t i = 0; i < length; ++i) {
            // sin² rises from exactly 0 and meets the sound with a level slope.
            const float s = std::sin(0.5f * synthPi * static_cast<float>(i) / static_cast<float>(length));
            const size_t frame = frameAt(i);
            buffer.left[frame] *= s * s;
            buffer.right[frame] *= s * s;
        }
    };
    fade(SecondsToFrames(fadeInSeconds), [](size_t i) { return i; });
    // Runs backwards from the last frame, so that frame is the one that becomes exactly 0.
    fade(SecondsToFrames(fadeOutSeconds), [frames](size_t i) { return frames - 1 - i; });
}

void Saturate(StereoBuffer& buffer, float inputGain, float outputGain) {
    for (float& s : buffer.left) s = SoftClip(s * inputGain) * outputGain;
    for (float& s : buffer.right) s = SoftClip(s * inputGain) * outputGain;
}

void BlockDc(StereoBuffer& buffer, bool circular, float cutoffHz) {
    const size_t frames = buffer.Frames();
    if (frames == 0) return;
    for (std::vector<float>* channel : {&buffer.left, &buffer.right}) {
        std::vector<float>& samples = *channel;
        OnePoleHighPass filter(cutoffHz);
        // The filter forgets in a few of its time constants (8 ms at 20 Hz); one turn of any loop
        // is far longer.
        if (circular) {
            // The output of this first turn is dropped; only the filter's state is kept. The
            // second turn then starts as if the loop had just come round, with no settling at the
            // seam.
            for (float s : samples) filter.Process(s);
        }
        for (float& s : samples) s = filter.Process(s);
    }
}

void RemoveMean(StereoBuffer& buffer) {
    for (std::vector<float>* channel : {&buffer.left, &buffer.right}) {
        if (channel->empty()) continue;
        // Summed in double: a 24-second loop has over a million frames per channel, and a float
        // total would lose small samples.
        double sum = 0;
        for (float s : *channel) sum += s;
        const auto mean = static_cast<float>(sum / static_cast<double>(channel->size()));
        for (float& s : *channel) s -= mean;
    }
}

void AddEcho(StereoBuffer& buffer, const EchoSettings& settings, bool circular) {
    const size_t frames = buffer.Frames();
    // At least one frame, since the step below reads the line at `position` at once.
    const size_t delay = std::max<size_t>(1, SecondsToFrames(settings.delaySeconds));
    if (frames == 0) return;
    std::vector<float> lineLeft(delay), lineRight(delay);
    OnePoleLowPass dampLeft(settings.damping), dampRight(settings.damping);
    const float keep = 1 - settings.crossFeed;
    size_t position = 0;
    const auto step = [&](size_t i, bool write) {
        // The slot at `position` was written `delay` steps ago; it is read here before the new
        // input overwrites it.
        const float outLeft = lineLeft[position];
        const float outRight = lineRight[position];
        const float backLeft = dampLeft.Process(keep * outLeft + settings.crossFeed * outRight);
        const float backRight = dampRight.Process(keep * outRight + settings.crossFeed * outLeft);
        // The line takes the dry input plus the damped return. It must be stored before the wet
        // signal is added to the buffer below, or the echo would feed itself twice.
        lineLeft[position] = buffer.left[i] + settings.feedback * backLeft;
        lineRight[position] = buffer.right[i] + settings.feedback * backRight;
        if (++position == delay) position = 0;
        if (write) {
            buffer.left[i] += settings.wet * outLeft;
            buffer.right[i] += settings.wet * outRight;
        }
    };
    if (circular) {
        // What the loop's end leaves ringing in the lines sounds over its start. Only the last
        // stretch counts: older repeats have died away below anything 16 bits can hold.
        const float feedback = std::fabs(settings.feedback);
        size_t warm = frames;
        if (feedback < 1) {
            // Counts the repeats until the feedback falls below a millionth. At 0.35 that is 14,
            // so with a delay of 24806 frames about 349,500 frames are run. A feedback of 1 or
            // more does not decay, so the whole loop is used.
            const double repeats = feedback > 0 ? std::ceil(std::log(1e-6) / std::log(feedback)) : 1;
            warm = std::min(frames, static_cast<size_t>(repeats) * delay + SecondsToFrames(0.05));
        }
        // Fills the lines without writing, because the pass below still needs these frames dry.
        for (size_t i = frames - warm; i < frames; ++i) step(i, false);
    }
    for (size_t i = 0; i < frames; ++i) step(i, true);
}

AudioClip ToAudioClip(std::string name, const StereoBuffer& buffer) {
    AudioClip clip;
    clip.name = std::move(name);
    clip.sampleRate = synthSampleRate;
    clip.channels = 2;
    clip.length = static_cast<float>(buffer.Frames()) / static_cast<float>(synthSampleRate);
    // Samples are interleaved, left then right, so there are two per frame.
    clip.samples.resize(buffer.Frames() * 2);
    const auto convert = [](float s) {
        // Clamped to ±1 by arithmetic and rounded half away from zero, without branches.
        const float scaled = 0.5f * (std::fabs(s + 1) - std::fabs(s - 1)) * 32767.0f;
        // The cast cuts towards zero, so half a step is added with the sample's own sign first:
        // 0.5 scales to 16383.5 and becomes 16384, while 2.0 is clamped and gives 32767.
        return static_cast<int16_t>(static_cast<int32_t>(scaled + std::copysign(0.5f, scaled)));
    };
    const float* left = buffer.left.data();
    const float* right = buffer.right.data();
    int16_t* out = clip.samples.data();
    for (size_t i = 0; i < buffer.Frames(); ++i) {
        out[2 * i] = convert(left[i]);
        out[2 * i + 1] = convert(right[i]);
    }
    return clip;
}

}  // namespace chipfall
