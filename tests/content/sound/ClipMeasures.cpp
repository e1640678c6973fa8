/*
 * Reduces 16-bit stereo clips to single numbers or short series that can be compared: level,
 * steps, brightness, pitch and onsets. Channel turns the interleaved samples into one float
 * signal, which Window can cut and most of the measures take; PeakOf and Steps read the raw
 * samples instead. OnsetFlux feeds OnsetStrength and produces the series OnsetRepetition expects.
 * Times and frequencies assume 44100 frames per second throughout.
 */
#include "ClipMeasures.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

namespace chipfall::testing {

namespace {

// Comes to 441 frames. OnsetFlux and OnsetRepetition must share it, or a lag in seconds would
// point at the wrong window.
constexpr double fluxWindowSeconds = 0.01;

}  // namespace

// Channel 0 is left, 1 is right, and any other value gives the mean of both. Dividing by 32768
// keeps the result within -1 to just under 1.
std::vector<float> Channel(const AudioClip& clip, int channel) {
    const size_t frames = clip.samples.size() / 2;
    std::vector<float> out(frames);
    for (size_t i = 0; i < frames; ++i) {
        const float left = clip.samples[2 * i] / 32768.0f;
        const float right = clip.samples[2 * i + 1] / 32768.0f;
        out[i] = channel == 0 ? left : channel == 1 ? right : 0.5f * (left + right);
    }
    return out;
}

float PeakOf(const AudioClip& clip) {
    int peak = 0;
    // Widening to int first lets -32768 be negated; such a sample gives a peak slightly above 1.
    for (int16_t s : clip.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return static_cast<float>(peak) / 32767.0f;
}

float Rms(std::span<const float> signal) {
    if (signal.empty()) return 0;
    double sum = 0;
    for (float s : signal) sum += static_cast<double>(s) * s;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(signal.size())));
}

// Start and length are cut to the signal, so a window past the end is empty. The times must not be
// negative. The result is a view and lasts no longer than the signal's own storage.
std::span<const float> Window(std::span<const float> signal, double fromSeconds, double seconds) {
    const size_t from = std::min(signal.size(), static_cast<size_t>(fromSeconds * 44100));
    const size_t count = std::min(signal.size() - from, static_cast<size_t>(seconds * 44100));
    return signal.subspan(from, count);
}

// Gives one entry fewer than there are frames, and none for an empty clip. The channel must be 0
// or 1, as it is added straight to the sample index.
std::vector<int> Steps(const AudioClip& clip, int channel) {
    const size_t frames = clip.samples.size() / 2;
    std::vector<int> steps;
    steps.reserve(frames);
    for (size_t i = 1; i < frames; ++i) {
        steps.push_back(std::abs(clip.samples[2 * i + channel] - clip.samples[2 * (i - 1) + channel]));
    }
    return steps;
}

// Takes the values by copy because nth_element reorders them. A share of 0.5 of ten values picks
// index 5 in sorted order; a share of 1 is held to the last.
int Percentile(std::vector<int> values, double share) {
    if (values.empty()) return 0;
    const size_t at =
        std::min(values.size() - 1, static_cast<size_t>(share * static_cast<double>(values.size())));
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(at), values.end());
    return values[at];
}

float Brightness(std::span<const float> signal) {
    if (signal.size() < 2) return 0;
    double level = 0, change = 0;
    for (size_t i = 1; i < signal.size(); ++i) {
        level += static_cast<double>(signal[i]) * signal[i];
        const double d = signal[i] - signal[i - 1];
        change += d * d;
    }
    if (level <= 0) return 0;
    // For a sine of frequency f the change is 2·sin(π·f/rate) times the level.
    const double ratio = std::min(1.0, std::sqrt(change / level) / 2);
    // Solves that relation for f. Samples alternating between 1 and -1 give a ratio of 1 and so
    // 22050 Hz, the highest possible answer; the cap above keeps asin in its domain.
    return static_cast<float>(std::asin(ratio) * 44100 / std::numbers::pi);
}

float PitchOf(std::span<const float> signal, float lowHz, float highHz) {
    // A higher pitch means a shorter lag: 441 Hz is 100 frames. The longest lag stops at half the
    // signal so that at least half of it still overlaps its shifted copy.
    const size_t shortest = static_cast<size_t>(44100 / highHz);
    const size_t longest = std::min(signal.size() / 2, static_cast<size_t>(44100 / lowHz));
    std::vector<double> correlation(longest + 1, 0.0);
    double best = 0;
    for (size_t lag = shortest; lag <= longest; ++lag) {
        double sum = 0, energyA = 0, energyB = 0;
        for (size_t i = 0; i + lag < signal.size(); ++i) {
            sum += static_cast<double>(signal[i]) * signal[i + lag];
            energyA += static_cast<double>(signal[i]) * signal[i];
            energyB += static_cast<double>(signal[i + lag]) * signal[i + lag];
        }
        // Dividing by both energies makes a perfect repeat score 1 whatever its loudness or the
        // length of the overlap. Silence scores 0.
        correlation[lag] = energyA > 0 && energyB > 0 ? sum / std::sqrt(energyA * energyB) : 0;
        best = std::max(best, correlation[lag]);
    }
    // Returns 0 for no clear pitch, also when the range holds no lag at all.
    if (best < 0.5) return 0;
    // The first lag close to the best: a period's multiples correlate as well as the period.
    for (size_t lag = shortest + 1; lag < longest; ++lag) {
        const bool peak = correlation[lag] > correlation[lag - 1] && correlation[lag] >= correlation[lag + 1];
        if (peak && correlation[lag] > 0.9 * best) {
            // A parabola through the peak and its neighbours places it between whole lags.
            const double a = correlation[lag - 1], b = correlation[lag], c = correlation[lag + 1];
            const double curve = a - 2 * b + c;
            // Neighbours of 0.8 and 0.9 around a peak of 1.0 give a curve of -0.3 and an offset of
            // about 0.17, towards the higher side.
            const double offset = curve < 0 ? 0.5 * (a - c) / curve : 0;
            return static_cast<float>(44100 / (static_cast<double>(lag) + offset));
        }
    }
    return 0;
}

int LoudestNote(std::span<const float> signal, int lowNote, int highNote) {
    int loudest = lowNote;
    double most = -1;
    const double size = static_cast<double>(signal.size());
    for (int note = lowNote; note <= highNote; ++note) {
        // Note 69 is 440 Hz and twelve notes make an octave, so 57 is 220 Hz.
        const double hz = 440 * std::pow(2.0, (note - 69) / 12.0);
        const double w = 2 * std::numbers::pi * hz / 44100;
        double re = 0, im = 0;
        for (size_t i = 0; i < signal.size(); ++i) {
            // Fading the ends to zero keeps a strong note from leaking into the scores of its
            // neighbours.
            const double hann = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * static_cast<double>(i) / size);
            re += hann * signal[i] * std::cos(w * static_cast<double>(i));
            im += hann * signal[i] * std::sin(w * static_cast<double>(i));
        }
        const double energy = re * re + im * im;
        // A tie keeps the lower note, and an empty signal returns lowNote.
        if (energy > most) {
            most = energy;
            loudest = note;
        }
    }
    return loudest;
}

std::vector<float> OnsetFlux(std::span<const float> signal) {
    const size_t window = static_cast<size_t>(fluxWindowSeconds * 44100);
    std::vector<float> loudness;
    for (size_t start = 0; start + window <= signal.size(); start += window) {
        loudness.push_back(Rms(signal.subspan(start, window)));
    }
    std::vector<float> flux(loudness.size(), 0.0f);
    // Keeps rises and drops falls: levels 0.1, 0.5, 0.3 give 0, 0.4, 0. The first entry stays 0,
    // having nothing before it.
    for (size_t i = 1; i < loudness.size(); ++i) flux[i] = std::max(0.0f, loudness[i] - loudness[i - 1]);
    return flux;
}

float OnsetStrength(std::span<const float> signal) {
    const std::vector<float> flux = OnsetFlux(signal);
    double sum = 0;
    for (float f : flux) sum += f;
    const float level = Rms(signal);
    // Dividing by the overall level makes a quiet and a loud copy of the same signal score alike.
    return level > 0 ? static_cast<float>(sum / static_cast<double>(flux.size())) / level : 0;
}

// Correlates the flux with itself shifted by the lag: 0.5 seconds is 50 windows. A pattern that
// repeats exactly at that lag scores 1, and a constant flux scores 0. The flux must not be empty,
// since its size is a divisor.
float OnsetRepetition(const std::vector<float>& flux, double lagSeconds) {
    const size_t lag = static_cast<size_t>(std::lround(lagSeconds / fluxWindowSeconds));
    double mean = 0;
    for (float f : flux) mean += f;
    mean /= static_cast<double>(flux.size());
    double sum = 0, energy = 0;
    for (size_t i = 0; i < flux.size(); ++i) {
        const double a = flux[i] - mean;
        // The flux of a loop wraps round: its last onsets lead into its first.
        const double b = flux[(i + lag) % flux.size()] - mean;
        sum += a * b;
        energy += a * a;
    }
    return energy > 0 ? static_cast<float>(sum / energy) : 0;
}

}  // namespace chipfall::testing
