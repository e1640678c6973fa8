// "Menu": eight slow bars in F major — warm pads, a round bass, an electric-piano arpeggio and a
// soft flute-like line, all under a wide echo.
#include <array>

#include "content/sound/MusicTracks.h"

namespace chipfall::tracks {

namespace {

// Fmaj7 Dm7 Bbmaj7 Cadd9 Am7 Dm7 Gm7 C7sus4: the last chord leans back into the first, which is
// where the loop resumes.
const std::array<Chord, menuBars> progression = {{
    {{53, 57, 60, 64}, 41},
    {{53, 57, 60, 62}, 38},
    {{53, 57, 58, 62}, 46},
    {{52, 55, 60, 62}, 48},
    {{52, 55, 57, 60}, 45},
    {{53, 57, 60, 62}, 38},
    {{53, 58, 62, 65}, 43},
    {{53, 55, 58, 60}, 48},
}};

void PlayBass(VoiceMixer& mix) {
    const double beat = menuTempo.Beat();
    const Adsr envelope{0.08f, 0.4f, 0.8f, 0.6f};
    VoiceCache cache;
    for (size_t bar = 0; bar < progression.size(); ++bar) {
        const double start = static_cast<double>(bar) * menuTempo.Bar();
        const float root = progression[bar].root;
        const float hold = static_cast<float>(2.2 * beat);
        const float rootHz = MidiToHz(root);
        mix.AddCached(cache, {0, root, hold}, start, envelope.Length(hold), 0.3f, 0,
                      [&](std::span<float> out) { RenderSoftBass(out, rootHz, hold, envelope); });
        // A quieter fifth on the fourth beat walks towards the next bar.
        const float fifthHz = MidiToHz(root + 7);
        const float shortHold = static_cast<float>(0.8 * beat);
        mix.AddCached(cache, {0, root + 7, shortHold}, start + 3 * beat, envelope.Length(shortHold), 0.2f, 0,
                      [&](std::span<float> out) { RenderSoftBass(out, fifthHz, shortHold, envelope); });
    }
}

// Eighth notes through the chord an octave up, rising and falling; the second half of the loop
// takes a leaping pattern, so the two halves answer each other.
void PlayArpeggio(VoiceMixer& mix) {
    static constexpr std::array<int, 8> rising = {0, 1, 2, 3, 4, 3, 2, 1};
    static constexpr std::array<int, 8> leaping = {0, 2, 1, 3, 2, 4, 3, 1};
    const BellTone keys{.ratio = 1, .index = 1.0f, .indexDecay = 0.25f, .decay = 0.45f, .attack = 0.004f};
    const double eighth = menuTempo.Beat() / 2;
    NoiseSource touch(7);
    VoiceCache cache;
    for (size_t bar = 0; bar < progression.size(); ++bar) {
        const Chord& chord = progression[bar];
        std::array<float, 5> tones{};
        for (size_t i = 0; i < 4; ++i) tones[i] = chord.voicing[i] + 12;
        tones[4] = chord.voicing[0] + 24;
        const auto& pattern = bar < progression.size() / 2 ? rising : leaping;
        for (size_t step = 0; step < pattern.size(); ++step) {
            const double at = static_cast<double>(bar) * menuTempo.Bar() + static_cast<double>(step) * eighth;
            const float note = tones[static_cast<size_t>(pattern[step])];
            const float hz = MidiToHz(note);
            const float accent = step % 2 == 0 ? 1.0f : 0.72f;
            const float gain = 0.29f * accent * touch.Uniform(0.92f, 1.05f);
            mix.AddCached(cache, {0, note, 0}, at, 5 * keys.decay, gain, step % 2 == 0 ? -0.3f : 0.3f,
                          [&](std::span<float> out) { RenderBell(out, hz, keys); });
        }
    }
}

// Two long notes a bar, each the chord tone nearest to a gently wandering line.
void PlayMelody(VoiceMixer& mix) {
    const LeadTone flute{.cutoff = 1800,
                         .vibratoHz = 5,
                         .vibratoCents = 10,
                         .vibratoDelay = 0.4f,
                         .envelope = {0.12f, 0.3f, 0.7f, 0.5f}};
    const double beat = menuTempo.Beat();
    NoiseSource wander(3);
    float line = 76;
    VoiceCache cache;
    for (size_t bar = 0; bar < progression.size(); ++bar) {
        for (int half = 0; half < 2; ++half) {
            line += static_cast<float>(wander.Range(-3, 4));
            if (line > 81) line -= 4;
            if (line < 72) line += 4;
            // The loop closes on the fifth of F, ready for the first bar again.
            const bool closing = bar + 1 == progression.size() && half == 1;
            const float note = closing ? 72 : NearestChordTone(line, progression[bar]);
            const double at = static_cast<double>(bar) * menuTempo.Bar() + (half * 2 + 0.5) * beat;
            const float hold = static_cast<float>(1.3 * beat);
            const float hz = MidiToHz(note);
            mix.AddCached(cache, {0, note, hold}, at, flute.envelope.Length(hold), 0.38f, 0.15f,
                          [&](std::span<float> out) { RenderLead(out, hz, hold, flute); });
        }
    }
}

}  // namespace

void ComposeMenu(StereoBuffer& out) {
    VoiceMixer mix(out, true);
    const PadTone pad{.detuneCents = 9, .cutoff = 1100, .envelope = {0.9f, 1.0f, 0.8f, 1.6f}};
    PlayPads(mix, progression, menuTempo, pad, 0.22f, 0.5f);
    PlayBass(mix);
    PlayArpeggio(mix);
    PlayMelody(mix);
    AddEcho(out,
            {.delaySeconds = static_cast<float>(0.75 * menuTempo.Beat()),
             .feedback = 0.35f,
             .crossFeed = 0.6f,
             .damping = 3000,
             .wet = 0.25f},
            true);
}

}  // namespace chipfall::tracks
