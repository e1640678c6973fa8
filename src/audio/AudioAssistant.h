// AudioAssistant: the game's sound bank, reached as `main`. Any part of the game plays named effects
// through `Shot` (a short mixing window keeps many chips from stacking one sound), the session picks
// the music with `PlayMusic` (cross-faded), and the mute button toggles the music and stores it.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace chipfall {

class AudioChannel;
struct AudioClip;

class AudioAssistant : public BehaviourOf<AudioAssistant> {
public:
    using Clips = std::vector<std::shared_ptr<const AudioClip>>;
    // One registered sound effect: its name and the variants picked from at random.
    struct Sound {
        std::string name;
        Clips clips;
    };

    static inline AudioAssistant* main = nullptr;

    Ref<AudioChannel> music;
    Ref<AudioChannel> sfx;
    float musicVolume = 1;
    std::shared_ptr<const AudioClip> menuMusic;
    std::shared_ptr<const AudioClip> fieldMusic;
    Clips chipHit;
    Clips chipCrush;
    Clips swapSuccess;
    Clips swapFailed;
    Clips bombCrush;
    Clips crossBombCrush;
    Clips colorBombCrush;
    Clips createBomb;
    Clips createCrossBomb;
    Clips createColorBomb;
    Clips timeWarrning;
    Clips youWin;
    Clips youLose;
    // The sound effects by name, in the order they were registered.
    static inline std::vector<Sound> data;
    // The names that have sounded in the current mixing window.
    static inline std::vector<std::string> mixBuffer;
    static constexpr float mixBufferClearDelay = 0.05f;
    bool mute = false;
    std::string currentTrack;

    // Plays one variant of the named effect on the sound bank's effects channel, unless the same
    // name already sounded in this mixing window. Without a sound bank, or for a name with no
    // clips, nothing happens.
    static void Shot(std::string_view clip);
    // Cross-fades the music to "Menu" or "Field"; any other name fades to silence. An empty name
    // leaves `currentTrack` as it was.
    void PlayMusic(std::string_view track);
    // Toggles the music off or on and stores the choice. Bound to the mute button.
    void MuteButton();

    static const Clips* FindSound(std::string_view name);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    // The id of this bank's own mixing routine. A copy of the bank has none of its own yet.
    struct OwnRoutine {
        RoutineId id = 0;
        OwnRoutine() = default;
        OwnRoutine(const OwnRoutine&) {}
        OwnRoutine& operator=(const OwnRoutine&) { return *this; }
    };

    static Routine MixingRoutine();
    static Routine CrossFadeRoutine(AudioAssistant* self, std::shared_ptr<const AudioClip> clip);

    OwnRoutine mixing_;
};

}  // namespace chipfall
