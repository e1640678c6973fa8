// SoundEffects: every effect of the sound bank, made by code. Each name has two or three variants
// (the bank picks one at random each time), rendered on request into a clip named "<Name>_<n>"
// with its peak at -3 dBFS and short fades at both ends. SoundBank calls it at start-up.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "platform/AudioClip.h"

namespace chipfall {

// The effect names in the order the sound bank registers them.
std::span<const std::string_view> SoundEffectNames();

// How many variants the effect has; 0 for a name that is not an effect of the bank.
int SoundEffectVariantCount(std::string_view name);

// Length in seconds of a variant (counted from 0), known without synthesising it. Throws
// std::out_of_range for an unknown effect or variant.
float SoundEffectLength(std::string_view name, int variant);

// The clip name of a variant: "ChipHit_1" for variant 0 of "ChipHit".
std::string SoundEffectClipName(std::string_view name, int variant);

// Synthesises one variant. The same arguments give the same samples, bit for bit. Throws
// std::out_of_range for an unknown effect or variant.
AudioClip SynthesiseSoundEffect(std::string_view name, int variant);

}  // namespace chipfall
