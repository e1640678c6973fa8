// AudioChannel: one voice of an object, such as the music or the effects of the sound bank. It
// holds a clip and its settings, forwards play, stop and volume to the engine's AudioOutput and
// keeps its own playing state on unscaled time, so a paused game still hears its sounds end.
#pragma once

#include <memory>

#include "platform/Behaviour.h"

namespace chipfall {

class AudioOutput;
struct AudioClip;

class AudioChannel : public BehaviourOf<AudioChannel> {
public:
    AudioChannel() = default;
    // A copy takes the clip and settings, not the playback of its source.
    AudioChannel(const AudioChannel& other)
        : BehaviourOf(other), clip(other.clip), volume(other.volume), loop(other.loop) {}

    std::shared_ptr<const AudioClip> clip;
    float volume = 1;
    bool loop = false;

    // Starts `clip` from its beginning (looping when `loop`), silencing what the channel played.
    // Does nothing without a clip or while the channel is not active and enabled.
    void Play();
    // Silences the channel, one-shots included.
    void Stop();
    // Whether what Play started still sounds: a loop until stopped, a single play for the clip's
    // length of unscaled time. One-shots do not count.
    bool IsPlaying() const { return playing_; }
    // Plays a clip once on top of whatever the channel plays, at `volumeScale` × `volume`.
    void PlayOneShot(const AudioClip& oneShot, float volumeScale = 1);
    // Sets `volume` and, while playing, the volume of what sounds.
    void SetVolume(float newVolume);
    // Gives the channel another clip. A channel playing a different clip stops: it cannot go on
    // playing what it no longer holds. The same clip plays on undisturbed.
    void SetClip(std::shared_ptr<const AudioClip> newClip);

protected:
    void Update() override;
    void OnDisable() override;

private:
    AudioOutput& Output() const;

    bool playing_ = false;
    bool looping_ = false;
    float remaining_ = 0;
    // How long the longest one-shot still sounds.
    float oneShotRemaining_ = 0;
};

}  // namespace chipfall
