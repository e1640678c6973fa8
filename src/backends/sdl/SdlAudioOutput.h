// SdlAudioOutput: the engine's sound output through SDL2_mixer. A loop (the music) plays on a
// reserved mixer channel of its own and can change volume; single plays (effects) go to free
// channels, so they overlap. Each clip's samples are turned into a mixer chunk once and kept.
// The mixer sums in floats, which do not clip, and a limiter brings the sum under full scale.
// Without an audio device the output stays silent, says so once, and the game runs on.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "backends/sdl/MixLimiter.h"
#include "platform/AudioOutput.h"

struct Mix_Chunk;

namespace chipfall {

class SdlAudioOutput final : public AudioOutput {
public:
    static constexpr int sampleRate = 44100;
    static constexpr int mixerChannels = 32;
    // Loops (the music) each take one of these; single plays never land on them.
    static constexpr int reservedChannels = 2;

    // Starts SDL's audio and opens the mixer at 44.1 kHz, 32-bit float, stereo (SDL converts to
    // what the device takes). When that fails the
    // reason goes to `warnings` once and the output plays nothing.
    explicit SdlAudioOutput(std::ostream& warnings);
    ~SdlAudioOutput() override;

    void PlayOnce(const AudioClip& clip, float volume, const void* channel) override;
    void StartLoop(const AudioClip& clip, float volume, const void* channel) override;
    void SetVolume(const void* channel, float volume) override;
    void Stop(const void* channel) override;

    bool IsAvailable() const { return open_; }
    // The mixer channel the channel's loop plays on; -1 while it has none.
    int LoopChannelOf(const void* channel) const;
    // How many mixer channels sound for the channel right now, its loop and single plays.
    int PlayingCount(const void* channel) const;
    size_t GetCachedChunkCount() const { return chunks_.size(); }
    // What the mixed stream goes through last; none without a device.
    const MixLimiter* GetLimiter() const { return limiter_.get(); }

private:
    struct Chunk {
        // What the chunk was made from, to tell a clip from a later one at the same address.
        std::string name;
        size_t sampleCount = 0;
        // The mixer reads the samples in place, so they live as long as the chunk.
        std::vector<uint8_t> data;
        Mix_Chunk* chunk = nullptr;
    };
    struct ChunkDeleter {
        void operator()(Chunk* chunk) const;
    };
    using ChunkPtr = std::unique_ptr<Chunk, ChunkDeleter>;

    // The mixer's chunk of the clip, made on first use; nullptr for a clip without samples.
    Mix_Chunk* ChunkOf(const AudioClip& clip);
    int ReservedChannelFor(const void* channel);
    // The mixer's post-mix hook, on the audio thread: the limiter is the only state it touches.
    static void LimitMix(void* output, uint8_t* stream, int bytes);

    bool open_ = false;
    bool audioStarted_ = false;
    // The device's own format, which the clips are converted to.
    int deviceRate_ = sampleRate;
    uint16_t deviceFormat_ = 0;
    int deviceChannels_ = 2;
    // Keyed by the address of the clip's samples: clips are shared and never change.
    std::unordered_map<const void*, ChunkPtr> chunks_;
    // Which AudioChannel each mixer channel last played for; a finished channel keeps its owner
    // until reused, so an owner's Stop may halt only what is still its own.
    std::vector<const void*> owners_;
    std::unordered_map<const void*, int> loops_;
    // Channels 0 .. reserved_ - 1 are kept for loops (the mixer cannot be asked how many).
    int reserved_ = 0;
    std::unique_ptr<MixLimiter> limiter_;
};

}  // namespace chipfall
