#include "content/sound/Music.h"

#include <array>
#include <cmath>
#include <stdexcept>
#include <string>

#include "content/sound/MusicTracks.h"

namespace chipfall {

namespace {

struct Track {
    std::string_view name;
    tracks::Tempo tempo;
    int bars;
    void (*compose)(StereoBuffer&);
};

constexpr std::array<Track, 2> trackTable = {{
    {"Menu", tracks::menuTempo, tracks::menuBars, tracks::ComposeMenu},
    {"Field", tracks::fieldTempo, tracks::fieldBars, tracks::ComposeField},
}};

constexpr std::array<std::string_view, trackTable.size()> names = {trackTable[0].name, trackTable[1].name};

const Track& TrackOf(std::string_view name) {
    for (const Track& track : trackTable) {
        if (track.name == name) return track;
    }
    throw std::out_of_range("\"" + std::string(name) +
                            "\" is not a music track; the tracks are \"Menu\" and \"Field\"");
}

size_t LoopFrames(const Track& track) {
    return SecondsToFrames(track.tempo.Bar() * track.bars);
}

}  // namespace

std::span<const std::string_view> MusicTrackNames() {
    return names;
}

float MusicLength(std::string_view track) {
    return static_cast<float>(LoopFrames(TrackOf(track))) / static_cast<float>(synthSampleRate);
}

AudioClip SynthesiseMusic(std::string_view name) {
    const Track& track = TrackOf(name);
    StereoBuffer buffer(LoopFrames(track));
    track.compose(buffer);
    // Rounding off the few drum peaks lets the whole mix sit louder under the same ceiling: the
    // loudest sample meets the soft clip at `drive` and leaves it exactly at the ceiling. No
    // fades: the loop's ends meet each other.
    const float drive = 1.4f;
    const float ceiling = std::pow(10.0f, -6.0f / 20);
    BlockDc(buffer, true);
    const float peak = Peak(buffer);
    if (peak > 0) Saturate(buffer, drive / peak, ceiling / SoftClip(drive));
    // The clip is symmetric, but the drums' peaks are not: what it rounds off leaves a trace.
    RemoveMean(buffer);
    return ToAudioClip(std::string(name), buffer);
}

namespace tracks {

void PlayPads(VoiceMixer& mix, std::span<const Chord> chords, const Tempo& tempo, const PadTone& tone,
              float gain, float width) {
    const double bar = tempo.Bar();
    const float hold = static_cast<float>(bar) - 0.05f;
    VoiceCache cache;
    for (size_t c = 0; c < chords.size(); ++c) {
        const Chord& chord = chords[c];
        const size_t count = chord.voicing.size();
        for (size_t i = 0; i < count; ++i) {
            const float note = chord.voicing[i];
            const float hz = MidiToHz(note);
            const float spread =
                count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) * 2 - 1 : 0;
            // Each pitch starts its saws at a phase of its own, so a chord's notes never line up.
            const float phase = 0.173f * note;
            mix.AddCached(cache, {0, note, hold}, static_cast<double>(c) * bar, tone.envelope.Length(hold),
                          gain, width * spread,
                          [&](std::span<float> out) { RenderPad(out, hz, hold, tone, phase); });
        }
    }
}

float NearestChordTone(float midi, const Chord& chord) {
    float best = midi;
    float bestDistance = 1e9f;
    for (float note : chord.voicing) {
        const int pitchClass = static_cast<int>(note) % 12;
        for (int octave = 0; octave < 11; ++octave) {
            const float candidate = static_cast<float>(octave * 12 + pitchClass);
            const float distance = std::fabs(candidate - midi);
            if (distance < bestDistance) {
                bestDistance = distance;
                best = candidate;
            }
        }
    }
    return best;
}

}  // namespace tracks

}  // namespace chipfall
