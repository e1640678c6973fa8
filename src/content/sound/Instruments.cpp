/*
 * Turns note and drum settings into mono samples, then mixes finished voices into a stereo buffer.
 * A renderer builds its oscillators, envelopes and filters as locals, so nothing carries over
 * between notes except the position of the caller's noise source; sharing one source makes the
 * sound depend on the order of calls. Many renderers work in blocks: arrays of steps and phases
 * are filled first, then a second loop turns them into output. Objects declared outside the block
 * lambda carry their state from one block to the next. The pluck, synth bass, noise hit and snare
 * advance sample by sample instead.
 */
#include "content/sound/Instruments.h"

#include <array>
#include <bit>

namespace chipfall {

namespace {

constexpr float sampleRate = static_cast<float>(synthSampleRate);

float Seconds(size_t frame) {
    return static_cast<float>(frame) * synthSamplePeriod;
}

using Block = std::array<float, synthBlock>;

// Calls `work(start, count)` over `frames` in pieces of at most synthBlock.
template <class Work>
void ForBlocks(size_t frames, Work&& work) {
    // Pieces run in order and the last may be short: two and a half blocks of frames give three
    // calls, the last with half a block. No frames means no call.
    for (size_t start = 0; start < frames; start += synthBlock) {
        work(start, std::min(synthBlock, frames - start));
    }
}

// A linear rise over the first `seconds`, so no voice starts with a step.
void RampIn(std::span<float> out, float seconds) {
    // A span shorter than the ramp is ramped over its whole length. With four frames the factors
    // are 0, 0.25, 0.5 and 0.75, and the fifth sample is left as it is.
    const size_t frames = std::min(out.size(), std::max<size_t>(1, SecondsToFrames(seconds)));
    const float step = 1 / static_cast<float>(frames);
    for (size_t n = 0; n < frames; ++n) out[n] *= static_cast<float>(n) * step;
}

}  // namespace

// Each output sample is the noise burst plus the averaged, slightly damped signal from one period
// earlier. The averaging dulls the tone a little on every trip, so high partials die first.
void RenderPluck(std::span<float> out, float hz, const PluckTone& tone, NoiseSource& noise) {
    // The loop's two-point average delays by half a sample; the rest of the period is a delay
    // line read between two taps, so high notes stay in tune.
    const float period = std::max(2.0f, sampleRate / hz - 0.5f);
    // The period splits into a whole delay and a fraction between two neighbouring taps. A period
    // of 100.3 gives taps 100 and 101 samples back, mixed 0.7 to 0.3, in a line of 128 slots.
    const size_t whole = static_cast<size_t>(period);
    const float fraction = period - static_cast<float>(whole);
    const size_t size = std::bit_ceil(whole + 2);
    // The size is a power of two, so the mask wraps indices. While `n` is below `whole` the
    // unsigned subtraction wraps round too, and lands on slots not yet written, which still hold
    // zero.
    const size_t mask = size - 1;
    std::vector<float> line(size, 0.0f);
    // Gain for one trip round the loop, chosen so that `hz * decay` trips multiply to 0.001, or 60
    // dB down. At 200 Hz and 0.8 s that is 160 trips.
    const float loopGain = std::pow(0.001f, 1 / (hz * tone.decay));
    OnePoleLowPass pick(600 + 9000 * tone.brightness * tone.brightness);
    OnePoleHighPass dcBlock(30);
    const size_t burst = whole + 1;
    float previous = 0;
    for (size_t n = 0; n < out.size(); ++n) {
        // Noise is drawn only for the first `whole + 1` samples, about one period; after that the
        // string feeds itself.
        const float excitation = n < burst ? pick.Process(noise.Next()) : 0;
        const float a = line[(n - whole) & mask];
        const float b = line[(n - whole - 1) & mask];
        const float delayed = a + fraction * (b - a);
        const float y = excitation + loopGain * 0.5f * (delayed + previous);
        previous = delayed;
        // The line stores the value from before the DC filter, so that filter colours the output
        // but stays out of the loop and its tuning.
        line[n & mask] = y;
        out[n] = dcBlock.Process(y);
    }
    // A pick still takes a moment to leave the string; without it every note starts with a click.
    RampIn(out, 0.0015f);
}

void RenderBell(std::span<float> out, float hz, const BellTone& tone) {
    Phase carrier, modulator;
    const float carrierStep = Increment(hz);
    const float modulatorStep = Increment(hz * tone.ratio);
    ExpDecay levelFall(1, tone.decay);
    // The index is in radians but is added to a phase counted in cycles, hence the division: 1.5
    // radians becomes about 0.24 of a cycle.
    ExpDecay depthFall(tone.index / (2 * synthPi), tone.indexDecay);
    Block carrierPhase, modulatorPhase, level, depth;
    ForBlocks(out.size(), [&](size_t start, size_t count) {
        carrier.Fill(carrierStep, carrierPhase.data(), count);
        modulator.Fill(modulatorStep, modulatorPhase.data(), count);
        levelFall.Fill(level.data(), count);
        depthFall.Fill(depth.data(), count);
        float* o = out.data() + start;
        for (size_t i = 0; i < count; ++i) {
            o[i] = level[i] * SinCycle(carrierPhase[i] + depth[i] * SinCycle(modulatorPhase[i]));
        }
    });
    RampIn(out, tone.attack);
}

void RenderModes(std::span<float> out, float hz, std::span<const Mode> modes, float attack, float bend) {
    // The modes are summed into `out`, so it must start at zero; its old contents would otherwise
    // be heard. An empty mode list leaves silence.
    std::fill(out.begin(), out.end(), 0.0f);
    Block phases, levels, steps;
    for (const Mode& mode : modes) {
        Phase phase;
        ExpDecay levelFall(mode.gain, mode.decay);
        ExpDecay pitchBend(bend, 0.004f);
        const float step = Increment(hz * mode.ratio);
        ForBlocks(out.size(), [&](size_t start, size_t count) {
            pitchBend.Fill(steps.data(), count);
            // `steps` first holds the decaying bend, then is overwritten with phase steps. A bend
            // of 0.5 starts near 1.5 times the mode's pitch and sinks to the plain step.
            for (size_t i = 0; i < count; ++i) steps[i] = step * (1 + steps[i]);
            phase.Fill(steps.data(), phases.data(), count);
            levelFall.Fill(levels.data(), count);
            float* o = out.data() + start;
            for (size_t i = 0; i < count; ++i) o[i] += levels[i] * SinCycle(phases[i]);
        });
    }
    RampIn(out, attack);
}

float AudibleModes(std::span<const Mode> modes) {
    float longest = 0;
    // After seven time constants a level is at e^-7, about 0.0009, just past 60 dB down. Gains are
    // ignored, and an empty list gives 0.
    for (const Mode& mode : modes) longest = std::max(longest, 7 * mode.decay);
    return longest;
}

void RenderPad(std::span<float> out, float hz, float hold, const PadTone& tone, float startPhase) {
    // Dividing by 2400 rather than 1200 gives each saw half the detune: 10 cents puts one 5 cents
    // above `hz` and the other 5 below.
    const float spread = std::exp2(tone.detuneCents / 2400);
    const float stepA = Increment(hz * spread);
    const float stepB = Increment(hz / spread);
    Phase a{Wrap(startPhase)};
    Phase b{0.5f * a.value};
    // Two gentle poles in a row: as smooth as a resonant filter set low, at a third of its cost
    // in the one loop here that cannot run four samples at a time.
    OnePoleLowPass first(1.3f * tone.cutoff), second(1.3f * tone.cutoff);
    AdsrRun envelope(tone.envelope, hold);
    Block phasesA, phasesB, raw;
    ForBlocks(out.size(), [&](size_t start, size_t count) {
        a.Fill(stepA, phasesA.data(), count);
        b.Fill(stepB, phasesB.data(), count);
        for (size_t i = 0; i < count; ++i) raw[i] = Saw(phasesA[i], stepA) + Saw(phasesB[i], stepB);
        float* o = out.data() + start;
        for (size_t i = 0; i < count; ++i)
            o[i] = 0.5f * envelope.Next() * second.Process(first.Process(raw[i]));
    });
}

void RenderSoftBass(std::span<float> out, float hz, float hold, const Adsr& shape) {
    Phase phase;
    const float step = Increment(hz);
    AdsrRun envelope(shape, hold);
    Block phases, levels;
    ForBlocks(out.size(), [&](size_t start, size_t count) {
        phase.Fill(step, phases.data(), count);
        for (size_t i = 0; i < count; ++i) levels[i] = envelope.Next();
        float* o = out.data() + start;
        for (size_t i = 0; i < count; ++i) {
            const float p = phases[i];
            // The harmonics read multiples of one phase, so they stay locked to the fundamental.
            // The weights add to 1.42, and 0.7 times that is 0.994, which keeps the sum just
            // inside ±1 at full level.
            o[i] = 0.7f * levels[i] * (SinCycle(p) + 0.3f * SinCycle(2 * p) + 0.12f * SinCycle(3 * p));
        }
    });
}

void RenderSynthBass(std::span<float> out, float hz, float hold, const BassTone& tone) {
    Phase phase;
    const float step = Increment(hz);
    Glide cutoff(tone.cutoff, tone.cutoffEnd, tone.sweep);
    StateVariableFilter filter(tone.cutoff, tone.q);
    AdsrRun envelope(tone.envelope, hold);
    for (size_t n = 0; n < out.size(); ++n) {
        // The cutoff moves every few samples: a sweep that slow sounds the same and costs less.
        if ((n & 7) == 0) filter.Set(cutoff.Next(), tone.q);
        const float p = phase.Advance(step);
        // Both waves share one phase and cannot drift apart; their weights add to 1.
        const float raw = 0.6f * Saw(p, step) + 0.4f * Pulse(p, step, 0.3f);
        out[n] = 0.6f * envelope.Next() * filter.Process(raw).low;
    }
}

void RenderKick(std::span<float> out, const KickTone& tone, NoiseSource& noise) {
    Phase phase;
    Glide pitch(tone.startHz, tone.endHz, tone.sweep);
    ExpDecay levelFall(1, tone.decay);
    ExpDecay clickFall(tone.click, 0.0015f);
    OnePoleLowPass clickTone(5000);
    const float drive = tone.drive;
    // Undoes the level change of the clip, so a sine at full level still peaks at 1. A drive of
    // 1.5 clips to about 0.929, giving a factor of about 1.077. The drive must not be 0, as this
    // divides by its clipped value.
    const float makeUp = 1 / SoftClip(drive);
    // Ten time constants of the click's 1.5 ms fall, by which time it is below a ten-thousandth of
    // its start.
    const size_t clickFrames = SecondsToFrames(0.015);
    Block phases, steps, levels, clicks;
    ForBlocks(out.size(), [&](size_t start, size_t count) {
        for (size_t i = 0; i < count; ++i) {
            steps[i] = Increment(pitch.Next());
            // The click is gone after a few milliseconds; its noise is not drawn past that.
            clicks[i] = start + i < clickFrames ? clickFall.Next() * clickTone.Process(noise.Next()) : 0;
        }
        phase.Fill(steps.data(), phases.data(), count);
        levelFall.Fill(levels.data(), count);
        float* o = out.data() + start;
        for (size_t i = 0; i < count; ++i) {
            // Tone and click are added before the clip, so a loud click is squeezed together with
            // the sine rather than stacked on top.
            o[i] = SoftClip(drive * (levels[i] * SinCycle(phases[i]) + clicks[i])) * makeUp;
        }
    });
    RampIn(out, 0.001f);
}

void RenderNoiseHit(std::span<float> out, const NoiseHit& hit, NoiseSource& noise) {
    StateVariableFilter filter(hit.cutoff, hit.q);
    const bool sweeps = hit.cutoffEnd > 0;
    Glide cutoff(hit.cutoff, sweeps ? hit.cutoffEnd : hit.cutoff, Seconds(out.size()));
    ExpDecay level(1, hit.decay);
    // At least one frame, so the first sample is silent even with an attack of 0.
    const size_t attack = std::max<size_t>(1, SecondsToFrames(hit.attack));
    for (size_t n = 0; n < out.size(); ++n) {
        if (sweeps && (n & 7) == 0) filter.Set(cutoff.Next(), hit.q);
        const StateVariableFilter::Output f = filter.Process(noise.Next());
        const float shaped = hit.filter == NoiseHit::Filter::LowPass    ? f.low
                             : hit.filter == NoiseHit::Filter::HighPass ? f.high
                                                                        : f.band;
        const float ramp = n < attack ? static_cast<float>(n) / static_cast<float>(attack) : 1;
        out[n] = ramp * level.Next() * shaped;
    }
}

// `decay` sets only the noise; the tone always fades with its own short constant. Its pitch starts
// 1.3 times higher, so 200 Hz begins at 260 and settles within 20 ms.
void RenderSnare(std::span<float> out, float toneHz, float decay, NoiseSource& noise) {
    Phase phase;
    Glide pitch(toneHz * 1.3f, toneHz, 0.02f);
    ExpDecay toneLevel(0.5f, 0.045f);
    ExpDecay noiseLevel(1, decay);
    StateVariableFilter filter(2200, 0.9f);
    OnePoleHighPass lowCut(400);
    const size_t attack = SecondsToFrames(0.0008);
    for (size_t n = 0; n < out.size(); ++n) {
        const float ramp = n < attack ? static_cast<float>(n) / static_cast<float>(attack) : 1;
        const float body = toneLevel.Next() * SinCycle(phase.Advance(Increment(pitch.Next())));
        const float rattle = noiseLevel.Next() * lowCut.Process(filter.Process(noise.Next()).band);
        out[n] = ramp * (body + 1.4f * rattle);
    }
}

namespace {

// The wave is a template parameter, so the choice is made at compile time and the sample loop
// holds no branch. Any value other than sine or triangle takes the square path.
template <ChirpTone::Wave wave>
void RenderChirpWave(std::span<float> out, const ChirpTone& tone) {
    Phase phase;
    Glide pitch(tone.fromHz, tone.toHz, tone.sweep);
    ExpDecay levelFall(1, tone.decay);
    Block phases, steps, levels;
    ForBlocks(out.size(), [&](size_t start, size_t count) {
        for (size_t i = 0; i < count; ++i) steps[i] = Increment(pitch.Next());
        phase.Fill(steps.data(), phases.data(), count);
        levelFall.Fill(levels.data(), count);
        float* o = out.data() + start;
        for (size_t i = 0; i < count; ++i) {
            if constexpr (wave == ChirpTone::Wave::Sine) {
                o[i] = levels[i] * SinCycle(phases[i]);
            } else if constexpr (wave == ChirpTone::Wave::Triangle) {
                o[i] = levels[i] * Triangle(phases[i]);
            } else {
                o[i] = levels[i] * 0.7f * Pulse(phases[i], steps[i], 0.5f);
            }
        }
    });
    RampIn(out, tone.attack);
}

}  // namespace

void RenderChirp(std::span<float> out, const ChirpTone& tone) {
    // Each wave needs its own case: a value without one would return with `out` unwritten, and the
    // mixer's scratch buffer may still hold an earlier voice.
    switch (tone.wave) {
        case ChirpTone::Wave::Sine:
            return RenderChirpWave<ChirpTone::Wave::Sine>(out, tone);
        case ChirpTone::Wave::Triangle:
            return RenderChirpWave<ChirpTone::Wave::Triangle>(out, tone);
        case ChirpTone::Wave::Square:
            return RenderChirpWave<ChirpTone::Wave::Square>(out, tone);
    }
}

void RenderLead(std::span<float> out, float hz, float hold, const LeadTone& tone) {
    Phase phase, vibrato;
    const float vibratoStep = Increment(tone.vibratoHz);
    Glide bend(1, std::exp2(tone.bendSemitones / 12), tone.bendSeconds);
    OnePoleLowPass first(1.3f * tone.cutoff), second(1.3f * tone.cutoff);
    // Vibrato depth as a share of the pitch: 18 cents is about 0.0105, so the step swings by
    // roughly one percent either way.
    const float depth = std::exp2(tone.vibratoCents / 1200) - 1;
    // The depth grows by this much per sample until it reaches 1. A delay of 0 gives full vibrato
    // from the first sample.
    const float vibratoRise = 1 / static_cast<float>(std::max<size_t>(1, SecondsToFrames(tone.vibratoDelay)));
    float vibratoIn = 0;
    AdsrRun envelope(tone.envelope, hold);
    const float step = Increment(hz);
    Block phases, steps, wobble, raw;
    ForBlocks(out.size(), [&](size_t start, size_t count) {
        vibrato.Fill(vibratoStep, wobble.data(), count);
        for (size_t i = 0; i < count; ++i) wobble[i] = SinCycle(wobble[i]);
        for (size_t i = 0; i < count; ++i) {
            vibratoIn = std::min(1.0f, vibratoIn + vibratoRise);
            // Bend and vibrato both multiply the base step, so the vibrato keeps its musical width
            // as the note bends. A bend of -1 semitone ends at about 0.944 of the pitch.
            steps[i] = step * bend.Next() * (1 + depth * vibratoIn * wobble[i]);
        }
        phase.Fill(steps.data(), phases.data(), count);
        for (size_t i = 0; i < count; ++i) raw[i] = Triangle(phases[i]) + 0.25f * Saw(phases[i], steps[i]);
        float* o = out.data() + start;
        for (size_t i = 0; i < count; ++i)
            o[i] = 0.8f * envelope.Next() * second.Process(first.Process(raw[i]));
    });
}

void VoiceMixer::Place(double start, std::span<const float> rendered, double seconds, float gain, float pan) {
    const size_t frames = std::min(rendered.size(), SecondsToFrames(seconds));
    const size_t fade = std::min(frames, fadeFrames);
    // With 1000 frames and a fade of 100, the first 900 are mixed directly and the last 100 go in
    // at `at + 900`. Gain and pan must match in both calls, or the join would be heard.
    const size_t head = frames - fade;
    const size_t at = SecondsToFrames(start);
    // The voice goes in as it is, but for its last milliseconds, which are faded on a copy.
    MixMono(out_, rendered.first(head), at, gain, pan, wrap_);
    // `rendered` may belong to a cache and be placed again at another length, so the fade must not
    // touch it.
    const std::span<float> tail = Scratch(fade);
    std::copy_n(rendered.begin() + static_cast<std::ptrdiff_t>(head), fade, tail.begin());
    EndFade(tail);
    MixMono(out_, tail, at + head, gain, pan, wrap_);
}

void VoiceMixer::EndFade(std::span<float> voice) {
    const size_t length = std::min(voice.size(), fadeFrames);
    for (size_t i = 0; i < length; ++i) {
        // Counts back from the end: over four samples the factors are 0.75, 0.5, 0.25 and 0. A
        // voice shorter than the fade is faded over its whole length, and an empty one is left
        // alone.
        voice[voice.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(length);
    }
}

}  // namespace chipfall
