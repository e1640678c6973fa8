// The end of a level: a rising major jingle for a win, a falling minor phrase for a loss, each
// about two seconds long.
#include <array>
#include <vector>

#include "content/sound/EffectRecipes.h"

namespace chipfall::recipes {

namespace {

// A win: a quick run up the major chord, a held top note, then the full chord swelling under a
// few high glints and a bass note.
struct Fanfare {
    float root;              // MIDI note the run starts from
    std::vector<float> run;  // semitones above the root, one note each `spacing`
    double spacing;
    float top;                 // semitones above the root of the held note after the run
    std::vector<float> chord;  // semitones above root - 12, the closing chord
    double chordAt;
    float chordHold;
};

void PlayFanfare(VoiceMixer& mix, const Fanfare& fanfare, uint32_t seed) {
    NoiseSource noise(seed);
    const BellTone keys{.ratio = 1, .index = 1.2f, .indexDecay = 0.12f, .decay = 0.25f, .attack = 0.002f};
    const PluckTone string{.brightness = 0.6f, .decay = 0.8f};
    const auto note = [&](double at, float midi, float gain, float pan, float ring) {
        const float hz = MidiToHz(midi);
        BellTone bell = keys;
        bell.decay *= ring;
        PluckTone pluck = string;
        pluck.decay *= ring;
        mix.Add(at, pluck.Audible(), gain, pan,
                [&](std::span<float> out) { RenderPluck(out, hz, pluck, noise); });
        mix.Add(at, bell.Audible(), 0.6f * gain, -pan,
                [&](std::span<float> out) { RenderBell(out, hz, bell); });
    };
    double at = 0;
    float pan = -0.3f;
    for (float step : fanfare.run) {
        note(at, fanfare.root + step, 0.8f, pan, 1);
        pan += 0.6f / static_cast<float>(fanfare.run.size());
        at += fanfare.spacing;
    }
    note(at, fanfare.root + fanfare.top, 1, 0.1f, 1.5f);

    const double chordAt = fanfare.chordAt;
    const PadTone pad{.detuneCents = 10, .cutoff = 2600, .envelope = {0.04f, 0.3f, 0.7f, 0.6f}};
    float phase = 0.1f;
    for (float step : fanfare.chord) {
        const float hz = MidiToHz(fanfare.root - 12 + step);
        const float spread = (step / 24 - 0.4f);
        mix.Add(chordAt, pad.envelope.Length(fanfare.chordHold), 0.3f, spread,
                [&](std::span<float> out) { RenderPad(out, hz, fanfare.chordHold, pad, phase); });
        phase += 0.37f;
    }
    const float bassHz = MidiToHz(fanfare.root - 24);
    const Adsr bassShape{0.01f, 0.2f, 0.8f, 0.5f};
    mix.Add(chordAt, bassShape.Length(fanfare.chordHold), 0.5f, 0,
            [&](std::span<float> out) { RenderSoftBass(out, bassHz, fanfare.chordHold, bassShape); });
    const BellTone glint{.ratio = 3.5f, .index = 1.0f, .indexDecay = 0.05f, .decay = 0.12f, .attack = 0.001f};
    static constexpr std::array<float, 4> glints = {7, 12, 16, 19};
    for (size_t i = 0; i < glints.size(); ++i) {
        const double glintAt = chordAt + 0.05 + 0.07 * static_cast<double>(i);
        const float hz = MidiToHz(fanfare.root + 12 + glints[i]);
        mix.Add(glintAt, glint.Audible(), 0.22f, i % 2 == 0 ? 0.5f : -0.5f,
                [&](std::span<float> out) { RenderBell(out, hz, glint); });
    }
    AddEcho(mix.Output(),
            {.delaySeconds = 0.15f, .feedback = 0.3f, .crossFeed = 0.6f, .damping = 4000, .wet = 0.2f},
            false);
}

// A loss: a slow falling line on a soft lead, its last note sagging, over a low minor chord.
struct Lament {
    std::vector<float> line;  // MIDI notes, one each `spacing`
    double spacing;
    float hold;  // seconds each note but the last is held
    float lastHold;
    float lastBend;  // semitones the last note sags
    float vibratoCents;
    std::vector<float> chord;  // MIDI notes under the last note
};

void PlayLament(VoiceMixer& mix, const Lament& lament) {
    LeadTone lead{.cutoff = 1900, .vibratoHz = 5.2f, .vibratoCents = lament.vibratoCents};
    double at = 0;
    for (size_t i = 0; i < lament.line.size(); ++i) {
        const bool last = i + 1 == lament.line.size();
        const float hz = MidiToHz(lament.line[i]);
        const float hold = last ? lament.lastHold : lament.hold;
        LeadTone tone = lead;
        if (last) {
            tone.bendSemitones = lament.lastBend;
            tone.bendSeconds = lament.lastHold;
        }
        mix.Add(at, tone.envelope.Length(hold), last ? 1.0f : 0.9f, 0.05f,
                [&](std::span<float> out) { RenderLead(out, hz, hold, tone); });
        if (!last) at += lament.spacing;
    }
    const PadTone pad{.detuneCents = 8, .cutoff = 900, .envelope = {0.15f, 0.3f, 0.8f, 0.35f}};
    float phase = 0.2f;
    float pan = -0.4f;
    for (float midi : lament.chord) {
        const float hz = MidiToHz(midi);
        mix.Add(at, pad.envelope.Length(lament.lastHold - 0.05f), 0.35f, pan,
                [&](std::span<float> out) { RenderPad(out, hz, lament.lastHold - 0.05f, pad, phase); });
        phase += 0.29f;
        pan += 0.4f;
    }
    const float bassHz = MidiToHz(lament.chord.front() - 12);
    const Adsr bassShape{0.05f, 0.2f, 0.8f, 0.35f};
    mix.Add(at, bassShape.Length(lament.lastHold - 0.05f), 0.4f, 0,
            [&](std::span<float> out) { RenderSoftBass(out, bassHz, lament.lastHold - 0.05f, bassShape); });
    AddEcho(mix.Output(),
            {.delaySeconds = 0.2f, .feedback = 0.25f, .crossFeed = 0.5f, .damping = 2500, .wet = 0.15f},
            false);
}

}  // namespace

void YouWin(VoiceMixer& mix, int variant) {
    static const std::array<Fanfare, 3> fanfares = {{
        {72, {0, 4, 7}, 0.11, 12, {0, 4, 7, 12, 16}, 0.45, 0.8f},
        {77, {-5, 0, 4, 7}, 0.1, 12, {0, 4, 7, 12, 16}, 0.55, 0.8f},
        {67, {0, 4, 7, 12, 16}, 0.09, 19, {0, 7, 12, 14, 16}, 0.55, 0.75f},
    }};
    PlayFanfare(mix, fanfares[static_cast<size_t>(variant)], 201 + static_cast<uint32_t>(variant));
}

void YouLose(VoiceMixer& mix, int variant) {
    static const std::array<Lament, 3> laments = {{
        {{67, 63, 62, 60}, 0.36, 0.3f, 0.42f, -1, 18, {48, 51, 55}},
        {{76, 72, 71, 69}, 0.38, 0.32f, 0.42f, -1, 18, {57, 60, 64}},
        {{67, 66, 65, 64}, 0.36, 0.28f, 0.5f, -0.5f, 40, {52, 55, 59}},
    }};
    PlayLament(mix, laments[static_cast<size_t>(variant)]);
}

}  // namespace chipfall::recipes
