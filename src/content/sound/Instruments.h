// Instruments: the voices the sound effects and the music play — plucked strings, FM bells,
// struck modes, pads, basses and drums — each rendering one note into a mono span, and
// VoiceMixer, which places notes in a stereo buffer through one reused scratch buffer.
// Every Render function writes each sample of `out` (it does not add).
#pragma once

#include <algorithm>
#include <compare>
#include <map>
#include <span>
#include <vector>

#include "content/sound/Synth.h"

namespace chipfall {

// A plucked string (Karplus–Strong): a burst of filtered noise circulating in a tuned delay line.
struct PluckTone {
    float brightness = 0.5f;  // 0 dull to 1 bright, for the pick's noise burst
    float decay = 1.0f;       // seconds to fall by 60 dB
    float Audible() const { return decay; }
};
void RenderPluck(std::span<float> out, float hz, const PluckTone& tone, NoiseSource& noise);

// A two-operator FM tone: ratio 1 for an electric piano, 2 for a bright chime, 3.5 for a bell.
struct BellTone {
    float ratio = 2;
    float index = 1.5f;        // modulation depth at the strike, in radians
    float indexDecay = 0.15f;  // time constant of the depth, seconds
    float decay = 0.4f;        // time constant of the level, seconds
    float attack = 0.002f;
    // Seconds until the tone has fallen by 60 dB, the length worth rendering.
    float Audible() const { return attack + 7 * decay; }
};
void RenderBell(std::span<float> out, float hz, const BellTone& tone);

// One mode of a struck body: a damped sine at `ratio` × the base pitch.
struct Mode {
    float ratio;
    float gain;
    float decay;  // time constant, seconds
};
// Struck modes for taps, knocks and thuds; the pitch starts `bend` higher and settles within a few
// milliseconds, as a hit material does.
void RenderModes(std::span<float> out, float hz, std::span<const Mode> modes, float attack, float bend = 0);
// Seconds until the longest-ringing mode has fallen by 60 dB.
float AudibleModes(std::span<const Mode> modes);

// A warm pad: two detuned saws through a gentle low-pass, shaped by an ADSR held for `hold`.
struct PadTone {
    float detuneCents = 9;
    float cutoff = 1400;
    Adsr envelope{0.5f, 0.6f, 0.8f, 1.2f};
};
void RenderPad(std::span<float> out, float hz, float hold, const PadTone& tone, float startPhase);

// A round bass: sine with a little second and third harmonic, so small speakers still hear it.
void RenderSoftBass(std::span<float> out, float hz, float hold, const Adsr& envelope);

// A plucky synth bass: saw and pulse through a resonant low-pass whose cutoff falls each note.
struct BassTone {
    float cutoff = 2200;
    float cutoffEnd = 320;
    float sweep = 0.18f;  // seconds for the cutoff's fall
    float q = 1.6f;
    Adsr envelope{0.004f, 0.12f, 0.6f, 0.05f};
};
void RenderSynthBass(std::span<float> out, float hz, float hold, const BassTone& tone);

// A kick or thump: a sine falling from `startHz` to `endHz`, a click of noise at its front.
struct KickTone {
    float startHz = 150;
    float endHz = 48;
    float sweep = 0.08f;
    float decay = 0.15f;
    float click = 0.3f;
    float drive = 1.5f;
    float Audible() const { return 7 * decay; }
};
void RenderKick(std::span<float> out, const KickTone& tone, NoiseSource& noise);

// Filtered noise with a quick attack and exponential fall: hats, shakers, bursts, ticks.
struct NoiseHit {
    enum class Filter { LowPass, BandPass, HighPass };
    Filter filter = Filter::BandPass;
    float cutoff = 3000;
    float cutoffEnd = 0;  // 0 keeps the cutoff; otherwise the cutoff glides there over the sound
    float q = 0.8f;
    float attack = 0.001f;
    float decay = 0.05f;
    float Audible() const { return attack + 7 * decay; }
};
void RenderNoiseHit(std::span<float> out, const NoiseHit& hit, NoiseSource& noise);

// A light snare: a short falling tone under band-passed noise.
void RenderSnare(std::span<float> out, float toneHz, float decay, NoiseSource& noise);

// A tone whose pitch glides exponentially: bubbles (sine, rising), zaps (square, falling).
struct ChirpTone {
    enum class Wave { Sine, Triangle, Square };
    Wave wave = Wave::Sine;
    float fromHz = 400;
    float toHz = 1200;
    float sweep = 0.05f;  // seconds of glide; the pitch then holds
    float attack = 0.002f;
    float decay = 0.04f;  // time constant of the level, seconds
    float Audible() const { return attack + 7 * decay; }
};
void RenderChirp(std::span<float> out, const ChirpTone& tone);

// A singing lead: triangle and a little saw through a low-pass, with vibrato that fades in and a
// pitch bend over the note (negative bends fall, as a sad trombone does).
struct LeadTone {
    float cutoff = 2400;
    float vibratoHz = 5.5f;
    float vibratoCents = 18;
    float vibratoDelay = 0.15f;  // seconds before the vibrato reaches its depth
    float bendSemitones = 0;
    float bendSeconds = 0.5f;
    Adsr envelope{0.03f, 0.2f, 0.75f, 0.25f};
};
void RenderLead(std::span<float> out, float hz, float hold, const LeadTone& tone);

// Rendered voices kept by a key, for a pattern that plays the same note many times: a loop's
// repeated chords and drums are rendered once each. A cache lives as long as one composition.
class VoiceCache {
public:
    struct Key {
        int voice;  // which sound of the composition, numbered by its caller
        float pitch;
        float hold;
        auto operator<=>(const Key&) const = default;
    };

    // The voice under `key`, rendered with `render(std::span<float>)` over `seconds` the first
    // time it is asked for.
    template <class Render>
    std::span<const float> Get(const Key& key, double seconds, Render&& render) {
        auto [found, added] = voices_.try_emplace(key);
        if (added) {
            found->second.assign(SecondsToFrames(seconds), 0.0f);
            render(std::span<float>(found->second));
        }
        return found->second;
    }

private:
    std::map<Key, std::vector<float>> voices_;
};

// Places rendered voices into a stereo buffer. Each voice ends with a short fade, so cutting a
// ringing note at its length never clicks.
class VoiceMixer {
public:
    VoiceMixer(StereoBuffer& out, bool wrap) : out_(out), wrap_(wrap) {}

    // Renders `seconds` of a voice with `render(std::span<float>)` and mixes it in at `start`.
    // Without wrapping, only what fits in the buffer is rendered.
    template <class Render>
    void Add(double start, double seconds, float gain, float pan, Render&& render) {
        if (!wrap_) seconds = std::min(seconds, Rest(start));
        const std::span<float> voice = Scratch(SecondsToFrames(seconds));
        render(voice);
        EndFade(voice);
        MixMono(out_, voice, SecondsToFrames(start), gain, pan, wrap_);
    }

    // Mixes in the first `seconds` of an already rendered voice at `start`.
    void Place(double start, std::span<const float> rendered, double seconds, float gain, float pan);

    // Add, through `cache`: the voice is rendered once per key, over `seconds`.
    template <class Render>
    void AddCached(VoiceCache& cache, const VoiceCache::Key& key, double start, double seconds, float gain,
                   float pan, Render&& render) {
        Place(start, cache.Get(key, seconds, render), seconds, gain, pan);
    }

    StereoBuffer& Output() { return out_; }
    // Seconds of the buffer, and what is left of it from `start` on.
    double Length() const { return static_cast<double>(out_.Frames()) / synthSampleRate; }
    double Rest(double start) const { return std::max(0.0, Length() - start); }

private:
    // Room for one voice; the renderers write every sample, so it is not cleared.
    std::span<float> Scratch(size_t frames) {
        if (scratch_.size() < frames) scratch_.resize(frames);
        return {scratch_.data(), frames};
    }
    static constexpr size_t fadeFrames = synthSampleRate * 4 / 1000;  // 4 ms
    static void EndFade(std::span<float> voice);

    StereoBuffer& out_;
    bool wrap_;
    std::vector<float> scratch_;
};

}  // namespace chipfall
