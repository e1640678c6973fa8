// SoundBank: fills the sound bank's clip arrays and its two music tracks with the game's own
// sounds, made by code. GameScene calls it before the bank comes alive, since the bank registers
// its effects from those arrays when it is created.
#pragma once

namespace chipfall {

class AudioAssistant;

// Puts every variant of every effect into its array (clips "ChipHit_1", "ChipHit_2", ...) and the
// "Menu" and "Field" loops into `menuMusic` and `fieldMusic`. With `synthesise` false the clips
// keep their names and lengths but carry no samples: a headless run builds them for nothing and
// still draws the same random variants as the game with sound, so replays match.
void FillSoundBank(AudioAssistant& bank, bool synthesise = true);

}  // namespace chipfall
