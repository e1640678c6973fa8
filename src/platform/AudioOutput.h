// AudioOutput: what a sound backend implements. Audio channels call it with their own address as
// the channel key; the Engine owns one (silent unless a backend installs its own), so the game
// runs the same with or without a sound device.
#pragma once

namespace chipfall {

struct AudioClip;

class AudioOutput {
public:
    AudioOutput() = default;
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;
    virtual ~AudioOutput();

    // Plays the clip once on top of whatever the channel is playing.
    virtual void PlayOnce(const AudioClip& clip, float volume, const void* channel) = 0;
    // Loops the clip on the channel until it is stopped; replaces the channel's previous loop.
    virtual void StartLoop(const AudioClip& clip, float volume, const void* channel) = 0;
    // Changes the volume of what the channel is playing.
    virtual void SetVolume(const void* channel, float volume) = 0;
    // Silences everything the channel is playing.
    virtual void Stop(const void* channel) = 0;
};

// Plays nothing and records nothing: the engine's output until a backend brings a real one.
class SilentAudioOutput final : public AudioOutput {
public:
    void PlayOnce(const AudioClip&, float, const void*) override {}
    void StartLoop(const AudioClip&, float, const void*) override {}
    void SetVolume(const void*, float) override {}
    void Stop(const void*) override {}
};

}  // namespace chipfall
