// ClipMeasures: rough measurements of synthesised sound for tests that cannot listen — levels,
// the steps between samples, a brightness estimate, pitch, and how strongly and how regularly the
// loudness rises (the transients of a beat).
#pragma once

#include <span>
#include <vector>

#include "platform/AudioClip.h"

namespace chipfall::testing {

// One channel (0 left, 1 right) of a clip, or their mean (-1), as floats in [-1, 1].
std::vector<float> Channel(const AudioClip& clip, int channel = -1);

// Largest absolute sample of either channel, as a share of full scale.
float PeakOf(const AudioClip& clip);

float Rms(std::span<const float> signal);

// The part of `signal` from `fromSeconds`, `seconds` long (cut to what there is).
std::span<const float> Window(std::span<const float> signal, double fromSeconds, double seconds);

// Absolute differences between neighbouring samples of one channel, in sample units.
std::vector<int> Steps(const AudioClip& clip, int channel);

// The value below which `share` (0–1) of `values` lie.
int Percentile(std::vector<int> values, double share);

// A brightness estimate in Hz: the frequency of the sine whose sample-to-sample change, relative
// to its level, equals the signal's. Higher for hiss and clicks, lower for hums.
float Brightness(std::span<const float> signal);

// The fundamental between `lowHz` and `highHz` by autocorrelation; 0 when nothing repeats.
float PitchOf(std::span<const float> signal, float lowHz = 80, float highHz = 2000);

// The equal-tempered note (MIDI number) from `lowNote` to `highNote` with the most energy in
// `signal`, measured at each note's frequency through a Hann window.
int LoudestNote(std::span<const float> signal, int lowNote, int highNote);

// Loudness in windows of 10 ms, and how much it rises from each window to the next (0 where it
// falls): the onsets of notes and drums.
std::vector<float> OnsetFlux(std::span<const float> signal);

// Mean onset flux relative to the mean loudness: how percussive a signal is.
float OnsetStrength(std::span<const float> signal);

// Normalised autocorrelation of the onset flux at a lag: near 1 when onsets repeat at that lag.
float OnsetRepetition(const std::vector<float>& flux, double lagSeconds);

}  // namespace chipfall::testing
