// "Field": sixteen lively bars in C major — a plucky synth bass in eighths, light drums, a
// plucked lead in four-bar phrases with its own echo, and soft pads with off-beat keys.
#include <array>

#include "content/sound/MusicTracks.h"

namespace chipfall::tracks {

namespace {

constexpr double sixteenth = fieldTempo.Beat() / 4;
constexpr int stepsPerBar = 16;

const Chord chordC{{60, 64, 67}, 36};
const Chord chordG{{59, 62, 67}, 43};
const Chord chordAm{{60, 64, 69}, 45};
const Chord chordF{{60, 65, 69}, 41};

// Twice C G Am F, then twice Am F C G: the closing G leads back into the opening C.
const std::array<Chord, fieldBars> progression = {
    chordC,  chordG, chordAm, chordF, chordC,  chordG, chordAm, chordF,
    chordAm, chordF, chordC,  chordG, chordAm, chordF, chordC,  chordG,
};

double StepTime(size_t bar, int step) {
    return static_cast<double>(bar) * fieldTempo.Bar() + step * sixteenth;
}

void PlayBass(VoiceMixer& mix) {
    static constexpr std::array<float, 8> groove = {0, 0, 12, 0, 0, 7, 12, 0};
    static constexpr std::array<float, 8> walk = {0, 0, 12, 0, 7, 5, 4, 2};
    static constexpr std::array<float, 8> accents = {1, 0.6f, 0.8f, 0.6f, 0.9f, 0.6f, 0.8f, 0.7f};
    const BassTone tone;
    const float hold = 0.18f;
    VoiceCache cache;
    for (size_t bar = 0; bar < progression.size(); ++bar) {
        const auto& pattern = bar % 8 == 7 ? walk : groove;
        for (size_t i = 0; i < pattern.size(); ++i) {
            const float note = progression[bar].root + pattern[i];
            const float hz = MidiToHz(note);
            mix.AddCached(cache, {0, note, hold}, StepTime(bar, static_cast<int>(2 * i)),
                          tone.envelope.Length(hold), 0.8f * accents[i], 0,
                          [&](std::span<float> out) { RenderSynthBass(out, hz, hold, tone); });
        }
    }
}

// A drum machine's way: a few takes of each drum, dealt out in turn, so the hits vary a little
// without each being rendered anew.
void PlayDrums(VoiceMixer& mix) {
    enum Drum { Kick, Snare, ClosedHat, OpenHat };
    NoiseSource noise(17);
    NoiseSource touch(19);
    VoiceCache cache;
    const KickTone kick{
        .startHz = 140, .endHz = 50, .sweep = 0.06f, .decay = 0.12f, .click = 0.25f, .drive = 1.8f};
    const NoiseHit closedHat{
        .filter = NoiseHit::Filter::HighPass, .cutoff = 7500, .q = 0.7f, .attack = 0.0005f, .decay = 0.018f};
    NoiseHit openHat = closedHat;
    openHat.decay = 0.09f;
    int snareTake = 0;
    int hatTake = 0;
    for (size_t bar = 0; bar < progression.size(); ++bar) {
        const bool fill = bar + 1 == progression.size();
        for (int step = 0; step < stepsPerBar; ++step) {
            const double at = StepTime(bar, step);
            const bool kickHere =
                step == 0 || step == 8 || (bar % 2 == 1 && step == 10) || (fill && step == 11);
            if (kickHere) {
                mix.AddCached(cache, {Kick, 0, 0}, at, 0.5, 0.35f, 0,
                              [&](std::span<float> out) { RenderKick(out, kick, noise); });
            }
            float snare = step == 4 || step == 12 ? 0.16f : 0;
            if (fill && step >= 13) snare = 0.05f + 0.025f * static_cast<float>(step - 12);
            if (snare > 0) {
                const float take = static_cast<float>(snareTake++ % 3);
                mix.AddCached(cache, {Snare, take, 0}, at, 0.35, snare * touch.Uniform(0.94f, 1.04f), -0.1f,
                              [&](std::span<float> out) { RenderSnare(out, 190, 0.09f, noise); });
            }
            const bool open = step == 14 && bar % 4 == 3;
            float hat = 0;
            if (step % 2 == 0) hat = step % 4 == 2 ? 0.1f : 0.06f;
            if (step == 3 || step == 11) hat = 0.035f;
            if (hat > 0) {
                const float take = static_cast<float>(hatTake++ % 4);
                const NoiseHit& tone = open ? openHat : closedHat;
                mix.AddCached(cache, {open ? OpenHat : ClosedHat, take, 0}, at, open ? 0.4 : 0.1,
                              (open ? 0.09f : hat) * touch.Uniform(0.9f, 1.05f), 0.35f,
                              [&](std::span<float> out) { RenderNoiseHit(out, tone, noise); });
            }
        }
    }
}

// One bar of the lead's rhythm: the sixteenth steps where a note starts.
using Rhythm = std::vector<int>;

// The lead wanders through the scale of C; notes on the beat land on a tone of the chord. A
// phrase replayed from the same seed repeats note for note until its rhythm changes.
void PlayPhrase(VoiceMixer& mix, size_t firstBar, const std::array<const Rhythm*, 4>& rhythms, uint32_t seed,
                NoiseSource& pick, VoiceCache& cache) {
    static constexpr std::array<float, 7> scale = {0, 2, 4, 5, 7, 9, 11};
    NoiseSource wander(seed);
    int degree = 14;  // scale degrees above C3: 14 is C5
    const PluckTone tone{.brightness = 0.55f, .decay = 0.9f};
    for (size_t b = 0; b < rhythms.size(); ++b) {
        const size_t bar = firstBar + b;
        const Rhythm& rhythm = *rhythms[b];
        for (size_t i = 0; i < rhythm.size(); ++i) {
            degree += wander.Range(-2, 3);
            if (degree > 18) degree -= 3;
            if (degree < 11) degree += 3;
            float note = 48 + 12 * static_cast<float>(degree / 7) + scale[static_cast<size_t>(degree % 7)];
            if (rhythm[i] % 4 == 0) note = NearestChordTone(note, progression[bar]);
            const bool lastOfPhrase = b + 1 == rhythms.size() && i + 1 == rhythm.size();
            if (lastOfPhrase) note = NearestChordTone(note, progression[bar]);
            const int next = i + 1 < rhythm.size() ? rhythm[i + 1] : stepsPerBar;
            const double length = (next - rhythm[i]) * sixteenth + 0.4;
            const float hz = MidiToHz(note);
            const float accent = rhythm[i] % 4 == 0 ? 1.0f : 0.8f;
            // Rendered once per pitch at the longest a note lasts, then cut to each note's length.
            const double longest = stepsPerBar * sixteenth / 2 + 0.4;
            const auto render = [&](std::span<float> out) { RenderPluck(out, hz, tone, pick); };
            mix.Place(StepTime(bar, rhythm[i]), cache.Get({0, note, 0}, longest, render), length,
                      1.2f * accent, 0.1f);
        }
    }
}

void PlayLead(VoiceMixer& mix) {
    static const Rhythm skipping = {0, 3, 6, 8, 10, 12};
    static const Rhythm running = {0, 2, 4, 7, 10, 12, 14};
    static const Rhythm lifting = {0, 4, 6, 8, 11, 14};
    static const Rhythm landing = {0, 2, 4, 8};
    NoiseSource pick(23);
    VoiceCache cache;
    PlayPhrase(mix, 0, {&skipping, &running, &skipping, &lifting}, 1, pick, cache);
    PlayPhrase(mix, 4, {&skipping, &running, &skipping, &landing}, 1, pick, cache);
    PlayPhrase(mix, 8, {&running, &lifting, &running, &lifting}, 2, pick, cache);
    PlayPhrase(mix, 12, {&running, &lifting, &skipping, &landing}, 2, pick, cache);
}

// Short electric-piano chords on the "and" of beats two and four.
void PlayKeys(VoiceMixer& mix) {
    const BellTone keys{.ratio = 1, .index = 0.8f, .indexDecay = 0.08f, .decay = 0.12f, .attack = 0.003f};
    VoiceCache cache;
    for (size_t bar = 0; bar < progression.size(); ++bar) {
        for (int step : {6, 14}) {
            for (float midi : progression[bar].voicing) {
                const float hz = MidiToHz(midi + 12);
                mix.AddCached(cache, {0, midi, 0}, StepTime(bar, step), 0.6, 0.08f, -0.35f,
                              [&](std::span<float> out) { RenderBell(out, hz, keys); });
            }
        }
    }
}

}  // namespace

void ComposeField(StereoBuffer& out) {
    VoiceMixer mix(out, true);
    const PadTone pad{.detuneCents = 12, .cutoff = 1800, .envelope = {0.05f, 0.4f, 0.6f, 0.4f}};
    PlayPads(mix, progression, fieldTempo, pad, 0.1f, 0.6f);
    PlayBass(mix);
    PlayDrums(mix);
    PlayKeys(mix);
    // The lead has an echo of its own, three sixteenths long; the drums and bass stay dry.
    StereoBuffer lead(out.Frames());
    VoiceMixer leadMix(lead, true);
    PlayLead(leadMix);
    AddEcho(
        lead,
        {.delaySeconds = 3 * sixteenth, .feedback = 0.3f, .crossFeed = 0.7f, .damping = 4000, .wet = 0.3f},
        true);
    for (size_t i = 0; i < out.Frames(); ++i) {
        out.left[i] += lead.left[i];
        out.right[i] += lead.right[i];
    }
}

}  // namespace chipfall::tracks
