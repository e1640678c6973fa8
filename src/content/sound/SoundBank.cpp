/*
 * Fills the audio assistant's effect arrays and its two music slots. The effects to build come
 * from SoundEffectNames, and a table of member pointers finds the array for each name. Clips are
 * either synthesised in full or carry just a name and a length taken from the same tables, so the
 * bank has the same shape both ways.
 */
#include "content/sound/SoundBank.h"

#include <array>
#include <memory>
#include <stdexcept>
#include <string>

#include "audio/AudioAssistant.h"
#include "content/sound/Music.h"
#include "content/sound/SoundEffects.h"
#include "platform/AudioClip.h"

namespace chipfall {

namespace {

struct EffectArray {
    std::string_view name;
    // A pointer to member names the array without needing a bank, so the table can be constexpr
    // and serve whichever bank is passed in.
    AudioAssistant::Clips AudioAssistant::*clips;
};

constexpr std::array<EffectArray, 13> effectArrays = {{
    {"ChipHit", &AudioAssistant::chipHit},
    {"ChipCrush", &AudioAssistant::chipCrush},
    {"BombCrush", &AudioAssistant::bombCrush},
    {"CrossBombCrush", &AudioAssistant::crossBombCrush},
    {"ColorBombCrush", &AudioAssistant::colorBombCrush},
    {"SwapSuccess", &AudioAssistant::swapSuccess},
    {"SwapFailed", &AudioAssistant::swapFailed},
    {"CreateBomb", &AudioAssistant::createBomb},
    {"CreateCrossBomb", &AudioAssistant::createCrossBomb},
    {"CreateColorBomb", &AudioAssistant::createColorBomb},
    {"TimeWarrning", &AudioAssistant::timeWarrning},
    {"YouWin", &AudioAssistant::youWin},
    {"YouLose", &AudioAssistant::youLose},
}};

// Sets only the name and length; the other fields keep AudioClip's defaults.
std::shared_ptr<const AudioClip> Silent(std::string name, float length) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->length = length;
    return clip;
}

std::shared_ptr<const AudioClip> Effect(std::string_view name, int variant, bool synthesise) {
    if (!synthesise) return Silent(SoundEffectClipName(name, variant), SoundEffectLength(name, variant));
    return std::make_shared<const AudioClip>(SynthesiseSoundEffect(name, variant));
}

std::shared_ptr<const AudioClip> Track(std::string_view name, bool synthesise) {
    if (!synthesise) return Silent(std::string(name), MusicLength(name));
    return std::make_shared<const AudioClip>(SynthesiseMusic(name));
}

}  // namespace

void FillSoundBank(AudioAssistant& bank, bool synthesise) {
    for (std::string_view name : SoundEffectNames()) {
        const EffectArray* array = nullptr;
        for (const EffectArray& candidate : effectArrays) {
            if (candidate.name == name) array = &candidate;
        }
        // The recipes and this table are tied together only by name. An effect added there without
        // a row here stops the fill instead of leaving its array unfilled.
        if (!array)
            throw std::logic_error("the sound bank has no clip array for the effect \"" + std::string(name) +
                                   "\"");
        AudioAssistant::Clips& clips = bank.*(array->clips);
        // Clearing first makes a second fill replace the clips rather than add to them, and keeps
        // variant 0 at index 0.
        clips.clear();
        for (int variant = 0; variant < SoundEffectVariantCount(name); ++variant) {
            clips.push_back(Effect(name, variant, synthesise));
        }
    }
    bank.menuMusic = Track("Menu", synthesise);
    bank.fieldMusic = Track("Field", synthesise);
}

}  // namespace chipfall
