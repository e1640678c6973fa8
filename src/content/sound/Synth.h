// Synth: the synthesiser's working format and its finishing — a float stereo buffer, the mixer
// that pans voices into it (wrapping a loop's tails), level, fades, saturation, echo and the
// conversion to 16-bit clips — over the oscillators, envelopes and filters it includes.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "content/sound/Envelopes.h"
#include "content/sound/Filters.h"
#include "content/sound/Oscillators.h"
#include "content/sound/SampleRate.h"
#include "platform/AudioClip.h"

namespace chipfall {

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

// Takes the offset out of the buffer with a DC-blocking high-pass at `cutoffHz`: a lopsided
// wave (a kick's first swing, a pulse) otherwise leaves the mix sitting off zero, which eats
// headroom and thumps where the sound starts and stops. With `circular` the buffer is a loop:
// the filter runs round it once to settle and keeps its second turn, whose mean is then zero.
void BlockDc(StereoBuffer& buffer, bool circular, float cutoffHz = 20);

// Subtracts each channel's mean, for a loop after a non-linear stage (a constant shift of a
// loop has no edges to click at).
void RemoveMean(StereoBuffer& buffer);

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
