// EffectRecipes: how each sound effect is played, one function per effect taking the variant to
// render into a mixer over a buffer of the variant's length. SoundEffects lists them with their
// lengths and finishes what they render; the recipes live in files by theme.
#pragma once

#include "content/sound/Instruments.h"

namespace chipfall::recipes {

// Shorthands the recipes share: one voice from `start` until it has died away.
inline void Noise(VoiceMixer& mix, double start, float gain, float pan, const NoiseHit& hit, uint32_t seed) {
    NoiseSource noise(seed);
    mix.Add(start, hit.Audible(), gain, pan, [&](std::span<float> out) { RenderNoiseHit(out, hit, noise); });
}
inline void Chirp(VoiceMixer& mix, double start, float gain, float pan, const ChirpTone& tone) {
    mix.Add(start, tone.Audible(), gain, pan, [&](std::span<float> out) { RenderChirp(out, tone); });
}
inline void Modes(VoiceMixer& mix, double start, float gain, float pan, float hz, std::span<const Mode> modes,
                  float bend) {
    mix.Add(start, AudibleModes(modes), gain, pan,
            [&](std::span<float> out) { RenderModes(out, hz, modes, 0.0005f, bend); });
}

// The board's small sounds.
void ChipHit(VoiceMixer& mix, int variant);
void ChipCrush(VoiceMixer& mix, int variant);
void SwapSuccess(VoiceMixer& mix, int variant);
void SwapFailed(VoiceMixer& mix, int variant);
void TimeWarrning(VoiceMixer& mix, int variant);

// Bombs going off and being made.
void BombCrush(VoiceMixer& mix, int variant);
void CrossBombCrush(VoiceMixer& mix, int variant);
void ColorBombCrush(VoiceMixer& mix, int variant);
void CreateBomb(VoiceMixer& mix, int variant);
void CreateCrossBomb(VoiceMixer& mix, int variant);
void CreateColorBomb(VoiceMixer& mix, int variant);

// The end of a level.
void YouWin(VoiceMixer& mix, int variant);
void YouLose(VoiceMixer& mix, int variant);

}  // namespace chipfall::recipes
