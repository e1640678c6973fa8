/*
 * Appends each request to one event list, stamped with the clock's current frame. Starting a clip
 * also notes its name under the channel pointer; volume and stop requests, which carry no clip,
 * take their name from there.
 */
#include "backends/headless/RecordingAudioOutput.h"

#include "platform/AudioClip.h"
#include "platform/Time.h"

namespace chipfall {

void RecordingAudioOutput::PlayOnce(const AudioClip& clip, float volume, const void* channel) {
    lastClip_[channel] = clip.name;
    Record("once", clip.name, volume, channel);
}

void RecordingAudioOutput::StartLoop(const AudioClip& clip, float volume, const void* channel) {
    lastClip_[channel] = clip.name;
    Record("loop", clip.name, volume, channel);
}

void RecordingAudioOutput::SetVolume(const void* channel, float volume) {
    // Uses find, not operator[], so a channel that has played nothing gets no entry.
    auto found = lastClip_.find(channel);
    Record("volume", found == lastClip_.end() ? std::string() : found->second, volume, channel);
}

void RecordingAudioOutput::Stop(const void* channel) {
    // The entry is kept, so a volume change after the stop still names this clip.
    auto found = lastClip_.find(channel);
    Record("stop", found == lastClip_.end() ? std::string() : found->second, 0, channel);
}

// Returns copies in recorded order, which outlast a later Clear.
std::vector<AudioEvent> RecordingAudioOutput::EventsOf(std::string_view kind, std::string_view clip) const {
    std::vector<AudioEvent> found;
    for (const AudioEvent& event : events_) {
        if (event.kind == kind && (clip.empty() || event.clip == clip)) found.push_back(event);
    }
    return found;
}

void RecordingAudioOutput::Record(std::string_view kind, std::string clip, float volume,
                                  const void* channel) {
    events_.push_back({clock_.GetFrameCount(), std::string(kind), std::move(clip), volume, channel});
}

}  // namespace chipfall
