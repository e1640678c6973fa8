#include "audio/AudioAssistant.h"

#include <algorithm>
#include <stdexcept>

#include "audio/MuteIcon.h"
#include "platform/AudioChannel.h"
#include "platform/AudioClip.h"
#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"

namespace chipfall {

void AudioAssistant::Awake() {
    const std::vector<AudioChannel*> channels = Object().GetBehaviours<AudioChannel>();
    if (channels.size() < 2) {
        throw std::logic_error("AudioAssistant on \"" + Object().GetName() +
                               "\" needs two AudioChannel behaviours on its object, the music first and "
                               "the effects second; it has " +
                               std::to_string(channels.size()));
    }
    main = this;
    music = channels[0];
    sfx = channels[1];

    data.clear();
    // A sound bank of an earlier scene may have left names in the window; a new one starts clear.
    mixBuffer.clear();
    data.push_back({"ChipHit", chipHit});
    data.push_back({"ChipCrush", chipCrush});
    data.push_back({"BombCrush", bombCrush});
    data.push_back({"CrossBombCrush", crossBombCrush});
    data.push_back({"ColorBombCrush", colorBombCrush});
    data.push_back({"SwapSuccess", swapSuccess});
    data.push_back({"SwapFailed", swapFailed});
    data.push_back({"CreateBomb", createBomb});
    data.push_back({"CreateCrossBomb", createCrossBomb});
    data.push_back({"CreateColorBomb", createColorBomb});
    data.push_back({"TimeWarrning", timeWarrning});
    data.push_back({"YouWin", youWin});
    data.push_back({"YouLose", youLose});

    mute = GetEngine().GetPreferences().GetInt("Mute", 0) == 1;
    for (MuteIcon* icon : GetScene().FindBehaviours<MuteIcon>(true)) icon->UpdateIcon();
}

void AudioAssistant::OnEnable() {
    // A routine can only start once the bank is live, which is right after Awake; the mixing
    // window then runs for as long as the bank does.
    if (!GetEngine().GetRoutines().IsRunning(mixing_.id)) mixing_.id = StartRoutine(MixingRoutine());
}

void AudioAssistant::OnDestroy() {
    if (main == this) main = nullptr;
}

const AudioAssistant::Clips* AudioAssistant::FindSound(std::string_view name) {
    for (const Sound& sound : data) {
        if (sound.name == name) return &sound.clips;
    }
    return nullptr;
}

void AudioAssistant::Shot(std::string_view clip) {
    if (!main) return;
    const Clips* clips = FindSound(clip);
    if (!clips) return;
    if (std::find(mixBuffer.begin(), mixBuffer.end(), clip) != mixBuffer.end()) return;
    if (clips->empty()) return;
    mixBuffer.emplace_back(clip);
    const auto& picked =
        (*clips)[static_cast<size_t>(main->GetRandom().Range(0, static_cast<int>(clips->size())))];
    AudioChannel* channel = main->sfx.Get();
    if (picked && channel) channel->PlayOneShot(*picked, 1);
}

Routine AudioAssistant::MixingRoutine() {
    const Time& clock = co_await CurrentTime();
    float time = 0;
    while (true) {
        if (time >= mixBufferClearDelay) {
            mixBuffer.clear();
            time = 0;
        }
        time += clock.GetUnscaledDeltaTime();
        co_await NextFrame();
    }
}

void AudioAssistant::PlayMusic(std::string_view track) {
    if (!track.empty()) currentTrack = track;
    std::shared_ptr<const AudioClip> clip;
    if (track == "Menu") {
        clip = menuMusic;
    } else if (track == "Field") {
        clip = fieldMusic;
    }
    // A fade already under way goes on; both set the volume until each ends.
    StartRoutine(CrossFadeRoutine(this, std::move(clip)));
}

// The routine belongs to `self`, which therefore outlives it; the channel may not, so it is read
// through its handle every frame.
Routine AudioAssistant::CrossFadeRoutine(AudioAssistant* self, std::shared_ptr<const AudioClip> clip) {
    const Time& clock = co_await CurrentTime();
    float t = 1;
    if (self->music && self->music->clip) {
        while (t > 0) {
            if (!self->music) co_return;
            self->music->SetVolume(t * self->musicVolume);
            t -= clock.GetUnscaledDeltaTime();
            co_await NextFrame();
        }
    }
    AudioChannel* channel = self->music.Get();
    if (!channel) co_return;
    channel->SetClip(clip);
    if (!clip || self->mute) {
        channel->Stop();
        co_return;
    }
    t = 0;
    if (!channel->IsPlaying()) {
        // Started at the fade's first volume: started at the volume the fade-out left, it could
        // be heard for an instant before the first step turns it down.
        channel->SetVolume(t * self->musicVolume);
        channel->Play();
    }
    while (t < 1) {
        channel = self->music.Get();
        if (!channel) co_return;
        channel->SetVolume(t * self->musicVolume);
        t += clock.GetUnscaledDeltaTime();
        co_await NextFrame();
    }
    if ((channel = self->music.Get())) channel->SetVolume(self->musicVolume);
}

void AudioAssistant::MuteButton() {
    mute = !mute;
    PreferenceStore& preferences = GetEngine().GetPreferences();
    preferences.SetInt("Mute", mute ? 1 : 0);
    preferences.Save();
    // Muting fades the music out and stops it; unmuting fades the last track asked for back in.
    const std::string track = mute ? std::string() : currentTrack;
    PlayMusic(track);
}

}  // namespace chipfall
