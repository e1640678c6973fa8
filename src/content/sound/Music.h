// Music: the game's two music loops, composed by code from a chord progression and patterns —
// "Menu", calm (80 bpm, warm pads, a gentle arpeggio), and "Field", lively (120 bpm, bass, a
// plucked lead, light percussion). Each loop repeats without a seam: whatever rings past its end
// sounds at its start. SoundBank calls it at start-up.
#pragma once

#include <span>
#include <string_view>

#include "platform/AudioClip.h"

namespace chipfall {

// "Menu" and "Field".
std::span<const std::string_view> MusicTrackNames();

// The loop's length in seconds, known without synthesising it. Throws std::out_of_range for a
// name that is not a track.
float MusicLength(std::string_view track);

// Synthesises the loop into a clip named after the track, its peak at -6 dBFS so the effects can
// sound over it. The same track gives the same samples, bit for bit. Throws std::out_of_range for
// a name that is not a track.
AudioClip SynthesiseMusic(std::string_view track);

}  // namespace chipfall
