/*
 * Converts each clip to the mixer's format, plays it from a cache and remembers who each mixer
 * channel played for. Two tables lead back to a sound: owners_ goes from mixer channel to caller,
 * loops_ from caller to its reserved channel. If the mixer does not open, open_ stays false and
 * the calls that play, change volume or stop return at once. The limiter is used on the audio
 * thread, so it exists before the hook is set, and the hook is removed before the limiter goes.
 */
#include "backends/sdl/SdlAudioOutput.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <ostream>

#include "platform/AudioClip.h"

namespace chipfall {

namespace {
// Maps 0..1 to the mixer's 0..128, rounding to the nearest step: 0.5 gives 64, 0.7 gives 90, and
// 1.5 is held at 128.
int MixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
}  // namespace

// The mixer's chunk goes first, because it points into the data that the delete then frees. It is
// null when ChunkOf gave up halfway.
void SdlAudioOutput::ChunkDeleter::operator()(Chunk* chunk) const {
    if (chunk->chunk) Mix_FreeChunk(chunk->chunk);
    delete chunk;
}

SdlAudioOutput::SdlAudioOutput(std::ostream& warnings) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        warnings << "chipfall: no sound (SDL audio could not start: " << SDL_GetError()
                 << "); the game runs silent\n";
        return;
    }
    // Kept apart from open_, so that the destructor stops the subsystem even when only the device
    // failed to open.
    audioStarted_ = true;
    // In floats the channels add up past full scale without clipping, until the limiter.
    if (Mix_OpenAudio(sampleRate, AUDIO_F32SYS, 2, 1024) != 0) {
        warnings << "chipfall: no sound (no audio device: " << Mix_GetError() << "); the game runs silent\n";
        return;
    }
    open_ = true;
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    // Returns 0 on failure. The rate and channel count then keep the class's defaults, which match
    // what was asked for.
    if (Mix_QuerySpec(&frequency, &format, &channels) != 0) {
        deviceRate_ = frequency;
        deviceFormat_ = format;
        deviceChannels_ = channels;
    } else {
        deviceFormat_ = AUDIO_F32SYS;
    }
    Mix_AllocateChannels(mixerChannels);
    // Gives the number really reserved, which may be less than asked.
    reserved_ = Mix_ReserveChannels(reservedChannels);
    // Sized once, with one entry per mixer channel; nullptr means that nobody owns it.
    owners_.assign(mixerChannels, nullptr);
    // LimitMix reads the stream as floats, so it is hooked in only when the mixer runs in that
    // format.
    if (deviceFormat_ == AUDIO_F32SYS) {
        limiter_ = std::make_unique<MixLimiter>(deviceRate_, deviceChannels_);
        Mix_SetPostMix(&SdlAudioOutput::LimitMix, this);
    }
}

void SdlAudioOutput::LimitMix(void* output, uint8_t* stream, int bytes) {
    auto* self = static_cast<SdlAudioOutput*>(output);
    // The span counts samples, not frames: 1024 stereo frames arrive as 8192 bytes and make 2048
    // floats.
    self->limiter_->Process({reinterpret_cast<float*>(stream), static_cast<size_t>(bytes) / sizeof(float)});
}

SdlAudioOutput::~SdlAudioOutput() {
    if (open_) {
        // Unhooked first, so the audio thread cannot call into an object that is being taken
        // apart.
        Mix_SetPostMix(nullptr, nullptr);
        Mix_HaltChannel(-1);
        // Chunks go back to the mixer before it closes.
        chunks_.clear();
        Mix_CloseAudio();
    }
    if (audioStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Finds the clip's chunk by the address of its samples, or converts and stores a new one. A
// failure stores nothing, so the next call tries again.
Mix_Chunk* SdlAudioOutput::ChunkOf(const AudioClip& clip) {
    if (clip.samples.empty() || clip.channels < 1 || clip.sampleRate < 1) return nullptr;
    const void* key = clip.samples.data();
    if (auto found = chunks_.find(key); found != chunks_.end()) {
        // The address alone proves little, since freed memory can be handed to another clip; name
        // and length must match too.
        if (found->second->name == clip.name && found->second->sampleCount == clip.samples.size())
            return found->second->chunk;
        // A new clip where an old one was: nothing may go on reading the old samples.
        for (int i = 0; i < static_cast<int>(owners_.size()); ++i) {
            if (Mix_GetChunk(i) == found->second->chunk) Mix_HaltChannel(i);
        }
        chunks_.erase(found);
    }
    // Owned from the start, so each early return below frees it.
    ChunkPtr chunk(new Chunk{clip.name, clip.samples.size(), {}, nullptr});
    const size_t bytes = clip.samples.size() * sizeof(int16_t);
    SDL_AudioCVT convert;
    // Negative means the conversion is impossible, 0 that the samples already fit, and 1 that they
    // must be converted.
    const int needed =
        SDL_BuildAudioCVT(&convert, AUDIO_S16SYS, static_cast<Uint8>(clip.channels), clip.sampleRate,
                          deviceFormat_, static_cast<Uint8>(deviceChannels_), deviceRate_);
    if (needed < 0) return nullptr;
    if (needed == 0) {
        chunk->data.resize(bytes);
        std::memcpy(chunk->data.data(), clip.samples.data(), bytes);
    } else {
        convert.len = static_cast<int>(bytes);
        // SDL converts in place, so the buffer needs room for the largest stage. 1000 mono samples
        // are 2000 bytes and become 8000 as stereo floats at the same rate.
        chunk->data.resize(bytes * static_cast<size_t>(convert.len_mult));
        std::memcpy(chunk->data.data(), clip.samples.data(), bytes);
        convert.buf = chunk->data.data();
        if (SDL_ConvertAudio(&convert) != 0) return nullptr;
        chunk->data.resize(static_cast<size_t>(convert.len_cvt));
    }
    // From here on the data must not be resized, as the mixer holds its address.
    chunk->chunk = Mix_QuickLoad_RAW(chunk->data.data(), static_cast<Uint32>(chunk->data.size()));
    if (!chunk->chunk) return nullptr;
    // Taken before the move, which leaves `chunk` empty.
    Mix_Chunk* made = chunk->chunk;
    chunks_.emplace(key, std::move(chunk));
    return made;
}

// Gives a caller the same reserved channel each time; the entry stays after Stop. Returns -1 when
// no channel can be had.
int SdlAudioOutput::ReservedChannelFor(const void* channel) {
    if (auto found = loops_.find(channel); found != loops_.end()) return found->second;
    for (int candidate = 0; candidate < reserved_; ++candidate) {
        const bool taken = std::any_of(loops_.begin(), loops_.end(),
                                       [&](const auto& loop) { return loop.second == candidate; });
        if (!taken) return loops_[channel] = candidate;
    }
    // More loops than reserved channels: reserve one more, while single plays keep most.
    if (reserved_ >= mixerChannels / 2) return -1;
    // The first unreserved channel is the next to take: with 0 and 1 reserved, a third loop gets 2
    // and reserved_ becomes 3. This ends at 16 of the 32.
    const int added = reserved_;
    // A single play may still be sounding here, as the channel was open to them until now.
    Mix_HaltChannel(added);
    reserved_ = Mix_ReserveChannels(reserved_ + 1);
    return loops_[channel] = added;
}

void SdlAudioOutput::PlayOnce(const AudioClip& clip, float volume, const void* channel) {
    if (!open_) return;
    Mix_Chunk* chunk = ChunkOf(clip);
    if (!chunk) return;
    // -1 lets the mixer pick a free channel outside the reserved ones.
    const int played = Mix_PlayChannel(-1, chunk, 0);
    // Every free channel busy: the effect is dropped, as a crowded mixer would.
    if (played < 0 || played >= static_cast<int>(owners_.size())) return;
    owners_[static_cast<size_t>(played)] = channel;
    // A mixer channel keeps its last volume, so it is set for each play, and only now is the
    // channel known.
    Mix_Volume(played, MixerVolume(volume));
}

void SdlAudioOutput::StartLoop(const AudioClip& clip, float volume, const void* channel) {
    if (!open_) return;
    const int loop = ReservedChannelFor(channel);
    if (loop < 0) return;
    // Halted before the clip is looked up, so a clip that cannot play leaves silence, not the old
    // loop.
    Mix_HaltChannel(loop);
    Mix_Chunk* chunk = ChunkOf(clip);
    if (!chunk) return;
    // Set before playing, so the loop does not begin at the channel's previous volume.
    Mix_Volume(loop, MixerVolume(volume));
    if (Mix_PlayChannel(loop, chunk, -1) >= 0) owners_[static_cast<size_t>(loop)] = channel;
}

void SdlAudioOutput::SetVolume(const void* channel, float volume) {
    if (!open_) return;
    for (size_t i = 0; i < owners_.size(); ++i) {
        if (owners_[i] == channel) Mix_Volume(static_cast<int>(i), MixerVolume(volume));
    }
}

// Halts the caller's loop and single plays alike, and clears the owner so that a later SetVolume
// passes these channels by.
void SdlAudioOutput::Stop(const void* channel) {
    if (!open_) return;
    for (size_t i = 0; i < owners_.size(); ++i) {
        if (owners_[i] != channel) continue;
        Mix_HaltChannel(static_cast<int>(i));
        owners_[i] = nullptr;
    }
}

int SdlAudioOutput::LoopChannelOf(const void* channel) const {
    auto found = loops_.find(channel);
    if (found == loops_.end() || !open_) return -1;
    // The entry in loops_ outlives the loop, so the owner and the mixer decide whether it still
    // sounds.
    return owners_[static_cast<size_t>(found->second)] == channel && Mix_Playing(found->second)
               ? found->second
               : -1;
}

// A finished play keeps its owner, so the mixer is asked as well. If the mixer never opened,
// owners_ is empty and the count is 0.
int SdlAudioOutput::PlayingCount(const void* channel) const {
    int count = 0;
    for (size_t i = 0; i < owners_.size(); ++i) {
        if (owners_[i] == channel && Mix_Playing(static_cast<int>(i))) ++count;
    }
    return count;
}

}  // namespace chipfall
