// RecordingAudioOutput: the headless sound output. It plays nothing and writes down every request
// with the frame it came in, so tests and tools can read what the game would have played, when,
// and how loud.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/AudioOutput.h"

namespace chipfall {

class Time;

struct AudioEvent {
    int64_t frame = 0;
    std::string kind;  // "once", "loop", "volume", "stop"
    // The clip played; for "volume" and "stop", the channel's last clip (empty if none).
    std::string clip;
    float volume = 0;  // 0 for "stop"
    const void* channel = nullptr;
};

class RecordingAudioOutput final : public AudioOutput {
public:
    // Stamps events with the clock's frame count; the clock must outlive the output.
    explicit RecordingAudioOutput(const Time& clock) : clock_(clock) {}

    void PlayOnce(const AudioClip& clip, float volume, const void* channel) override;
    void StartLoop(const AudioClip& clip, float volume, const void* channel) override;
    void SetVolume(const void* channel, float volume) override;
    void Stop(const void* channel) override;

    const std::vector<AudioEvent>& GetEvents() const { return events_; }
    // The events of one kind, of one clip unless `clip` is empty.
    std::vector<AudioEvent> EventsOf(std::string_view kind, std::string_view clip = {}) const;
    void Clear() { events_.clear(); }

private:
    void Record(std::string_view kind, std::string clip, float volume, const void* channel);

    const Time& clock_;
    std::vector<AudioEvent> events_;
    std::unordered_map<const void*, std::string> lastClip_;
};

}  // namespace chipfall
