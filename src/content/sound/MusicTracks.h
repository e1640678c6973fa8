// MusicTracks: what the two loops play, for Music, which sizes their buffers and finishes them.
// Each Compose function fills a buffer of exactly its bars, wrapping every tail round to the
// start; the tempo and the bar count fix the loop's length.
#pragma once

#include <array>
#include <span>
#include <vector>

#include "content/sound/Instruments.h"

namespace chipfall::tracks {

struct Tempo {
    double bpm;
    int beatsPerBar;
    constexpr double Beat() const { return 60 / bpm; }
    constexpr double Bar() const { return Beat() * beatsPerBar; }
};

// One chord of a progression: the voicing the pads and patterns play, and the bass's root.
struct Chord {
    std::vector<float> voicing;  // MIDI notes, low to high
    float root;
};

inline constexpr Tempo menuTempo{80, 4};
inline constexpr int menuBars = 8;
void ComposeMenu(StereoBuffer& out);

inline constexpr Tempo fieldTempo{120, 4};
inline constexpr int fieldBars = 16;
void ComposeField(StereoBuffer& out);

// Plays each chord of `chords` for one bar on a pad, its notes spread across the stereo field.
void PlayPads(VoiceMixer& mix, std::span<const Chord> chords, const Tempo& tempo, const PadTone& tone,
              float gain, float width);

// The note nearest to `midi`, in any octave, whose pitch class is one of the chord's.
float NearestChordTone(float midi, const Chord& chord);

}  // namespace chipfall::tracks
