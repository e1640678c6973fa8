// Animation: plays an object's clips by name for chips, effects, obstacles and panels, applying
// their pose to the object and its children in Update (game time, or unscaled when asked). Clip
// data is shared with the template the object was copied from; playback is the object's own.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/AnimationClip.h"
#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace chipfall {

class LineRenderer;
class RectTransform;
class SpriteRenderer;
class TextLabel;

class Animation : public BehaviourOf<Animation> {
public:
    Animation() = default;
    // A copy takes the clips (shared) and the settings, not the playback of its source.
    Animation(const Animation& other) : Animation(other, Recycled{}) {}
    // The same copy, keeping the room this one's lists have.
    void ResetFrom(const Behaviour& source) override;

    // GetTime(name) below would hide the behaviour's clock otherwise.
    using BehaviourOf::GetTime;

    std::vector<std::shared_ptr<const AnimationClip>> clips;
    // Played by Play() and by playAutomatically; when empty, the first clip.
    std::string defaultClip;
    bool playAutomatically = false;
    bool useUnscaledTime = false;

    // Starts the default clip; false when there is none.
    bool Play();
    // Starts the clip from time 0 and stops every other; its first pose is applied at once.
    // False, and nothing changes, when there is no such clip.
    bool Play(std::string_view name);
    // Blends from the current pose to the clip over fadeLength seconds, then stops the others.
    // A clip that already plays goes on from its time; one that does not starts from 0. A fade
    // of 0 or less is Play. An unknown name changes nothing.
    void CrossFade(std::string_view name, float fadeLength = 0.3f);
    // Stopping keeps the pose last applied and rewinds the clip to 0.
    void Stop();
    void Stop(std::string_view name);
    bool IsPlaying() const;
    bool IsPlaying(std::string_view name) const;
    // Time since the clip started; 0 for an unknown clip. A looping clip reads its time in the loop;
    // a ClampForever one runs on past its length.
    float GetTime(std::string_view name) const;
    // Moves the clip's playhead; the pose follows at the next Update or Sample. Events at the
    // new time fire when playback goes on from it.
    void SetTime(std::string_view name, float time);
    float GetLength(std::string_view name) const;
    bool HasClip(std::string_view name) const;
    const AnimationClip* GetClip(std::string_view name) const;
    // Applies the pose of the playing clips at their current times, now.
    void Sample();

protected:
    void OnEnable() override;
    void Update() override;

private:
    // Where one curve writes, found when first needed and again after Play, since a clip may
    // name children created after the animation.
    struct Binding {
        Ref<SceneObject> object;
        Ref<SpriteRenderer> sprite;
        Ref<TextLabel> text;
        Ref<LineRenderer> line;
        Ref<RectTransform> rect;
    };
    struct ClipState {
        float time = 0;
        float weight = 0;
        // The weight at the start of the running cross-fade.
        float fadeFrom = 0;
        bool playing = false;
        // A Once clip that reached its end this frame: its end pose is applied, then it stops.
        bool finished = false;
        // Events exactly at `time` are still due (after Play or SetTime).
        bool eventsFromTime = false;
        bool bound = false;
        // Raised by Play, Stop and SetTime, so that an event handler that restarts or stops the
        // clip ends the pass that called it.
        uint32_t generation = 0;
        std::vector<Binding> bindings;
    };
    // A property's value when the cross-fade began, blended in for the weight the clips leave.
    struct BaseValue {
        Ref<SceneObject> object;
        AnimationClip::Property property;
        float value;
    };
    struct Contribution {
        const Binding* binding;
        AnimationClip::Property property;
        float sum;
        float weight;
    };

    // The lists of a destroyed copy, handed to its next life for their capacity.
    struct Recycled {
        std::vector<std::shared_ptr<const AnimationClip>> clips;
        std::vector<ClipState> states;
        std::vector<ClipState> spareStates;
        std::vector<BaseValue> fadeBase;
        std::vector<Contribution> blend;
    };
    Animation(const Animation& other, Recycled recycled);

    int IndexOf(std::string_view name) const;
    ClipState* StateOf(std::string_view name);
    const ClipState* StateOf(std::string_view name) const;
    void SyncStates();
    void Bind(size_t index);
    void StopState(ClipState& state);
    void EndFade();
    void UpdateFadeWeights();
    // Moves one clip on by dt, firing the events it passes.
    void Advance(size_t index, float dt);
    // Fires the clip's events in (from, to], or [from, to] when includeFrom; false when a handler
    // restarted, moved or stopped the clip.
    bool FireEvents(size_t index, const AnimationClip& clip, float from, float to, bool includeFrom);
    void ApplyPose();
    float BaseOf(const Binding& binding, AnimationClip::Property property) const;
    static float Read(const Binding& binding, AnimationClip::Property property);
    static void Write(const Binding& binding, AnimationClip::Property property, float value);
    static float SampleTime(const AnimationClip& clip, float time);

    std::vector<ClipState> states_;
    int fadeTarget_ = -1;
    float fadeLength_ = 0;
    float fadeElapsed_ = 0;
    std::vector<BaseValue> fadeBase_;
    std::vector<Contribution> blend_;
    // States of clips no longer there, fresh, with the room of their bindings kept.
    std::vector<ClipState> spareStates_;
};

}  // namespace chipfall
