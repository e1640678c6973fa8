#include "platform/AudioChannel.h"

#include <algorithm>

#include "platform/AudioClip.h"
#include "platform/AudioOutput.h"
#include "platform/Engine.h"
#include "platform/Time.h"

namespace chipfall {

AudioOutput& AudioChannel::Output() const {
    return GetEngine().GetAudioOutput();
}

void AudioChannel::Play() {
    if (!clip || !IsActiveAndEnabled()) return;
    if (playing_) Output().Stop(this);
    looping_ = loop;
    if (looping_) {
        Output().StartLoop(*clip, volume, this);
    } else {
        Output().PlayOnce(*clip, volume, this);
        remaining_ = clip->length;
    }
    playing_ = true;
}

void AudioChannel::Stop() {
    // Nothing sounds on a channel that never played or has gone quiet: nothing to tell the output.
    if (!playing_ && oneShotRemaining_ <= 0) return;
    playing_ = false;
    remaining_ = 0;
    oneShotRemaining_ = 0;
    Output().Stop(this);
}

void AudioChannel::PlayOneShot(const AudioClip& oneShot, float volumeScale) {
    if (!IsActiveAndEnabled()) return;
    Output().PlayOnce(oneShot, volumeScale * volume, this);
    oneShotRemaining_ = std::max(oneShotRemaining_, oneShot.length);
}

void AudioChannel::SetVolume(float newVolume) {
    volume = newVolume;
    if (playing_) Output().SetVolume(this, volume);
}

void AudioChannel::SetClip(std::shared_ptr<const AudioClip> newClip) {
    if (newClip != clip && playing_) Stop();
    clip = std::move(newClip);
}

void AudioChannel::Update() {
    const float dt = GetTime().GetUnscaledDeltaTime();
    if (oneShotRemaining_ > 0) oneShotRemaining_ -= dt;
    if (playing_ && !looping_) {
        remaining_ -= dt;
        if (remaining_ <= 0) playing_ = false;
    }
}

void AudioChannel::OnDisable() {
    // A channel that is switched off or leaves the scene falls silent, as a speaker would.
    Stop();
}

}  // namespace chipfall
