/*
 * Keeps one playback state per clip, matched by index, and turns those states into a pose while
 * something plays. In Update, Advance moves the playing clips and fires the events they pass, the
 * weights of a running cross-fade are worked out, ApplyPose mixes the curves by weight and writes
 * the result to the bound objects, and after that the clips that ended or faded out are stopped.
 * Event handlers can call Play, Stop or SetTime in the middle of this, so the pass compares each
 * state's generation number before it goes on. Curve paths are resolved to objects when first
 * needed and kept until the clip starts again.
 */
#include "platform/Animation.h"

#include <algorithm>
#include <cmath>

#include "platform/Color.h"
#include "platform/LineRenderer.h"
#include "platform/RectTransform.h"
#include "platform/SceneObject.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextLabel.h"
#include "platform/Time.h"

namespace chipfall {

namespace {
using Property = AnimationClip::Property;

// A very long frame on a very short loop wraps many times; past this many, the loops in between
// fire their events no more (the playhead still lands where it should).
constexpr int maxWrapsPerFrame = 64;

// Anything but red, green and blue lands on alpha, so Read and Write deal with position, scale and
// rotation before they come here.
float& ComponentOf(Color& color, Property property) {
    switch (property) {
        case Property::ColorR:
            return color.r;
        case Property::ColorG:
            return color.g;
        case Property::ColorB:
            return color.b;
        default:
            return color.a;
    }
}

float ComponentOf(const Vector3& vector, int axis) {
    return axis == 0 ? vector.x : axis == 1 ? vector.y : vector.z;
}

void SetComponent(Vector3& vector, int axis, float value) {
    (axis == 0 ? vector.x : axis == 1 ? vector.y : vector.z) = value;
}
}  // namespace

// Empty entries are skipped, and of two clips with the same name the first is found. The index
// serves for both clips and states_.
int Animation::IndexOf(std::string_view name) const {
    for (size_t i = 0; i < clips.size(); ++i) {
        if (clips[i] && clips[i]->name == name) return static_cast<int>(i);
    }
    return -1;
}

// Content may add clips after the animation was created; their playback state starts stopped.
void Animation::SyncStates() {
    // A state belongs to a position in the clip list, not to a certain clip, so a shorter list
    // drops the states at its end.
    if (states_.size() > clips.size()) states_.resize(clips.size());
    while (states_.size() < clips.size()) {
        if (spareStates_.empty()) {
            states_.emplace_back();
        } else {
            states_.push_back(std::move(spareStates_.back()));
            spareStates_.pop_back();
        }
    }
}

Animation::ClipState* Animation::StateOf(std::string_view name) {
    const int index = IndexOf(name);
    if (index < 0) return nullptr;
    SyncStates();
    return &states_[static_cast<size_t>(index)];
}

// Being const, this cannot add missing states; a clip added since the last SyncStates has none yet
// and reads as not playing, at time 0.
const Animation::ClipState* Animation::StateOf(std::string_view name) const {
    const int index = IndexOf(name);
    if (index < 0 || static_cast<size_t>(index) >= states_.size()) return nullptr;
    return &states_[static_cast<size_t>(index)];
}

const AnimationClip* Animation::GetClip(std::string_view name) const {
    const int index = IndexOf(name);
    return index < 0 ? nullptr : clips[static_cast<size_t>(index)].get();
}

bool Animation::HasClip(std::string_view name) const {
    return IndexOf(name) >= 0;
}

float Animation::GetLength(std::string_view name) const {
    const AnimationClip* clip = GetClip(name);
    return clip ? clip->length : 0;
}

bool Animation::Play() {
    // A default clip that is named but not in the list gives false; the first clip is not tried
    // instead.
    if (!defaultClip.empty()) return Play(defaultClip);
    for (const auto& clip : clips) {
        if (clip) return Play(clip->name);
    }
    return false;
}

bool Animation::Play(std::string_view name) {
    const int index = IndexOf(name);
    if (index < 0) return false;
    SyncStates();
    for (size_t i = 0; i < states_.size(); ++i) {
        if (static_cast<int>(i) != index) StopState(states_[i]);
    }
    fadeTarget_ = -1;
    fadeBase_.clear();
    ClipState& state = states_[static_cast<size_t>(index)];
    state.time = 0;
    state.weight = 1;
    state.playing = true;
    state.finished = false;
    // Advance leaves out events exactly at its starting time, so without this flag an event at
    // time 0 would not fire after Play.
    state.eventsFromTime = true;
    // Forces the curve paths to be looked up again.
    state.bound = false;
    ++state.generation;
    ApplyPose();
    return true;
}

void Animation::CrossFade(std::string_view name, float fadeLength) {
    const int index = IndexOf(name);
    if (index < 0) return;
    // Written as a negation so that NaN counts as no fade too; past this point fadeLength_ is
    // above 0 and UpdateFadeWeights can divide by it.
    if (!(fadeLength > 0)) {
        Play(name);
        return;
    }
    SyncStates();
    ClipState& target = states_[static_cast<size_t>(index)];
    // A clip already playing keeps its time, weight and bindings, so fading back to a clip that is
    // still fading out does not jump.
    if (!target.playing) {
        target.time = 0;
        target.weight = 0;
        target.playing = true;
        target.eventsFromTime = true;
        target.bound = false;
        ++target.generation;
    }
    target.finished = false;

    // The pose the fade starts from, for every property that any playing clip animates.
    fadeBase_.clear();
    for (size_t i = 0; i < states_.size(); ++i) {
        ClipState& state = states_[i];
        // A fade begun during another starts from the weights reached so far: clips at 0.6 and 0.4
        // go on from 0.6 and 0.4.
        state.fadeFrom = state.weight;
        if (!state.playing || !clips[i]) continue;
        Bind(i);
        for (size_t k = 0; k < clips[i]->curves.size(); ++k) {
            const AnimationClip::Curve& curve = clips[i]->curves[k];
            const Binding& binding = states_[i].bindings[k];
            if (curve.keys.empty() || !binding.object) continue;
            // Two clips may animate the same property of one object; one entry is enough, since
            // the value is read from the object and not from a clip.
            const bool known = std::any_of(fadeBase_.begin(), fadeBase_.end(), [&](const BaseValue& base) {
                return base.object == binding.object && base.property == curve.property;
            });
            if (!known) fadeBase_.push_back({binding.object, curve.property, Read(binding, curve.property)});
        }
    }
    fadeTarget_ = index;
    fadeLength_ = fadeLength;
    fadeElapsed_ = 0;
}

void Animation::Stop() {
    SyncStates();
    for (ClipState& state : states_) StopState(state);
    fadeTarget_ = -1;
    fadeBase_.clear();
}

void Animation::Stop(std::string_view name) {
    const int index = IndexOf(name);
    if (index < 0) return;
    SyncStates();
    StopState(states_[static_cast<size_t>(index)]);
    // Stopping a clip that is not the target leaves the fade running, and its share of the pose is
    // filled from fadeBase_.
    if (index == fadeTarget_) {
        // What still plays takes over in full rather than fading towards a clip that is gone.
        EndFade();
        for (ClipState& state : states_) {
            if (state.playing) state.weight = 1;
        }
    }
}

// Touches the playback state alone, not the objects, which is why the last pose stays. The new
// generation ends an Advance or FireEvents pass in progress for this clip.
void Animation::StopState(ClipState& state) {
    state.playing = false;
    state.finished = false;
    state.weight = 0;
    state.time = 0;
    state.eventsFromTime = false;
    ++state.generation;
}

void Animation::EndFade() {
    fadeTarget_ = -1;
    fadeBase_.clear();
}

bool Animation::IsPlaying() const {
    return std::any_of(states_.begin(), states_.end(), [](const ClipState& state) { return state.playing; });
}

bool Animation::IsPlaying(std::string_view name) const {
    const ClipState* state = StateOf(name);
    return state && state->playing;
}

float Animation::GetTime(std::string_view name) const {
    const ClipState* state = StateOf(name);
    return state ? state->time : 0;
}

void Animation::SetTime(std::string_view name, float time) {
    ClipState* state = StateOf(name);
    if (!state) return;
    // There is no upper limit here: a Once clip set past its end finishes at the next Update, and
    // a looping one is wrapped by Advance.
    state->time = std::max(time, 0.0f);
    state->finished = false;
    state->eventsFromTime = true;
    ++state->generation;
}

void Animation::Sample() {
    ApplyPose();
}

void Animation::OnEnable() {
    if (playAutomatically) Play();
}

void Animation::Update() {
    if (states_.empty()) return;
    const Time& clock = GetTime();
    const float dt = useUnscaledTime ? clock.GetUnscaledDeltaTime() : clock.GetDeltaTime();

    // Event handlers may play, stop or add clips; walk by index and read the state afresh.
    for (size_t i = 0; i < states_.size(); ++i) {
        if (states_[i].playing && !states_[i].finished) Advance(i, dt);
    }
    if (fadeTarget_ >= 0) {
        fadeElapsed_ += dt;
        // A destination that ends before the fade does ends the fade with it, on its end pose.
        if (states_[static_cast<size_t>(fadeTarget_)].finished) fadeElapsed_ = fadeLength_;
        UpdateFadeWeights();
    }
    // With nothing playing the objects are left untouched, so other code can move them without
    // being overwritten each frame.
    if (!IsPlaying()) return;
    ApplyPose();

    // Has to follow ApplyPose: the weights have just reached 1 for the target and 0 for the rest,
    // and that final pose must be written before the states are reset.
    if (fadeTarget_ >= 0 && fadeElapsed_ >= fadeLength_) {
        for (size_t i = 0; i < states_.size(); ++i) {
            if (static_cast<int>(i) != fadeTarget_) StopState(states_[i]);
        }
        states_[static_cast<size_t>(fadeTarget_)].weight = 1;
        EndFade();
    }
    // Also after ApplyPose, because StopState sets time and weight to 0 and the end pose would be
    // lost.
    for (ClipState& state : states_) {
        if (state.finished) StopState(state);
    }
}

void Animation::UpdateFadeWeights() {
    // With a fade of 0.3 s and 0.1 s gone, progress is 1/3: a target starting at 0 weighs 0.33 and
    // a clip starting at 1 weighs 0.67. The cap keeps a long frame from pushing weights past their
    // goals.
    const float progress = std::min(1.0f, fadeElapsed_ / fadeLength_);
    for (size_t i = 0; i < states_.size(); ++i) {
        ClipState& state = states_[i];
        if (!state.playing) continue;
        state.weight = static_cast<int>(i) == fadeTarget_ ? state.fadeFrom + (1 - state.fadeFrom) * progress
                                                          : state.fadeFrom * (1 - progress);
    }
}

void Animation::Advance(size_t index, float dt) {
    // Held here so that a handler replacing the clip list cannot free the clip under this call.
    const std::shared_ptr<const AnimationClip> clip = clips[index];
    if (!clip) return;
    const uint32_t generation = states_[index].generation;
    // The index is checked first because a handler may have shortened the state list. States are
    // reached by index throughout, as a reference would dangle if the list grew.
    auto still = [&] { return index < states_.size() && states_[index].generation == generation; };

    float from = states_[index].time;
    bool includeFrom = states_[index].eventsFromTime;
    // Cleared before any event fires, so that a handler calling Play or SetTime can set it again
    // for the next frame.
    states_[index].eventsFromTime = false;
    float to = from + dt;
    const float length = clip->length;

    switch (clip->wrapMode) {
        case AnimationClip::WrapMode::Once: {
            const bool ends = to >= length;
            if (ends) to = length;
            // Stored before the events fire, so a handler asking GetTime sees where this frame
            // ends, not the event's own time.
            states_[index].time = to;
            if (!FireEvents(index, *clip, from, to, includeFrom) || !still()) return;
            // A clip fading out holds its end pose until the fade is over.
            const bool fadingOut = fadeTarget_ >= 0 && static_cast<int>(index) != fadeTarget_;
            if (ends && !fadingOut) states_[index].finished = true;
            return;
        }
        case AnimationClip::WrapMode::ClampForever:
            states_[index].time = to;
            // For a length of 1, a step from 0.9 to 1.1 fires the events up to 1; the next step
            // starts at 1.1 and fires none.
            if (from <= length) FireEvents(index, *clip, from, std::min(to, length), includeFrom);
            return;
        case AnimationClip::WrapMode::Loop:
            // A loop without length could never be wrapped below its end; it stays at 0 and fires
            // its events at 0 once after Play or SetTime.
            if (!(length > 0)) {
                states_[index].time = 0;
                FireEvents(index, *clip, 0, 0, includeFrom);
                return;
            }
            // With length 1, a step of 0.5 from 0.8 gives 1.3: events after 0.8 up to 1 fire, then
            // those from 0 to 0.3. Landing exactly on the end wraps to 0 and fires events at 0
            // now, and the next frame leaves them out.
            for (int wraps = 0; to >= length; ++wraps) {
                if (wraps == maxWrapsPerFrame) {
                    to = std::fmod(to, length);
                    break;
                }
                states_[index].time = length;
                if (!FireEvents(index, *clip, from, length, includeFrom) || !still()) return;
                to -= length;
                from = 0;
                includeFrom = true;
            }
            states_[index].time = to;
            FireEvents(index, *clip, from, to, includeFrom);
            return;
    }
}

bool Animation::FireEvents(size_t index, const AnimationClip& clip, float from, float to, bool includeFrom) {
    if (clip.events.empty()) return true;
    const uint32_t generation = states_[index].generation;
    // Events fire in the order of the clip's list, not sorted by time. The open lower end keeps an
    // event that falls on a frame's boundary from firing in both frames.
    for (const AnimationEvent& event : clip.events) {
        const bool reached = includeFrom ? event.time >= from : event.time > from;
        if (!reached || event.time > to) continue;
        Object().SendAnimationEvent(event.function, event.parameter);
        // The handler may have restarted or stopped this clip, or shortened the list, and the
        // remaining events then belong to a pass that is over.
        if (index >= states_.size() || states_[index].generation != generation) return false;
    }
    return true;
}

void Animation::Bind(size_t index) {
    ClipState& state = states_[index];
    const AnimationClip& clip = *clips[index];
    // The count is compared as well, since ApplyPose indexes the bindings by curve and a replaced
    // clip may have more curves.
    if (state.bound && state.bindings.size() == clip.curves.size()) return;
    state.bindings.resize(clip.curves.size());
    for (size_t k = 0; k < clip.curves.size(); ++k) {
        Binding& binding = state.bindings[k];
        SceneObject* target = Object().FindByPath(clip.curves[k].path);
        // A path that finds nothing leaves empty references; its curve is skipped until the clip
        // is bound afresh.
        binding.object = target;
        binding.sprite = target ? target->GetBehaviour<SpriteRenderer>() : nullptr;
        binding.text = target ? target->GetBehaviour<TextLabel>() : nullptr;
        binding.line = target ? target->GetBehaviour<LineRenderer>() : nullptr;
        binding.rect = target ? target->GetBehaviour<RectTransform>() : nullptr;
    }
    state.bound = true;
}

float Animation::SampleTime(const AnimationClip& clip, float time) {
    if (clip.wrapMode == AnimationClip::WrapMode::Loop) return time;
    // Holds the last pose for a ClampForever clip whose time runs on. The inner max is there
    // because std::clamp needs its upper bound to be no lower than 0.
    return std::clamp(time, 0.0f, std::max(clip.length, 0.0f));
}

void Animation::ApplyPose() {
    // A member rather than a local, so its room is reused from frame to frame.
    blend_.clear();
    int dominant = -1;
    float heaviest = 0;
    for (size_t i = 0; i < states_.size() && i < clips.size(); ++i) {
        if (!states_[i].playing || states_[i].weight <= 0 || !clips[i]) continue;
        Bind(i);
        const ClipState& state = states_[i];
        const AnimationClip& clip = *clips[i];
        const float time = SampleTime(clip, state.time);
        for (size_t k = 0; k < clip.curves.size(); ++k) {
            const AnimationClip::Curve& curve = clip.curves[k];
            const Binding& binding = state.bindings[k];
            if (curve.keys.empty() || !binding.object) continue;
            const float value = curve.Evaluate(time);
            auto same = std::find_if(blend_.begin(), blend_.end(), [&](const Contribution& c) {
                return c.binding->object == binding.object && c.property == curve.property;
            });
            if (same == blend_.end()) {
                // Keeps a pointer into this state's bindings. It stays valid until the writes
                // below, as binding a later clip resizes that clip's own list and no handler runs
                // in between.
                blend_.push_back({&binding, curve.property, value * state.weight, state.weight});
            } else {
                same->sum += value * state.weight;
                same->weight += state.weight;
            }
        }
        // The strict comparison lets the earlier clip win when weights are equal.
        if (state.weight > heaviest) {
            heaviest = state.weight;
            dominant = static_cast<int>(i);
        }
    }
    // Where the clips weigh less than 1 together (during a cross-fade), the rest is the pose the
    // fade started from.
    for (const Contribution& c : blend_) {
        // Values 10 and 20 at weights 0.5 and 0.25 sum to 10; with a starting value of 4 the
        // missing 0.25 adds 1, giving 11. At a total of 1 or more it is a plain weighted mean, so
        // two clips at full weight give 15.
        const float value =
            c.weight >= 1 ? c.sum / c.weight : c.sum + BaseOf(*c.binding, c.property) * (1 - c.weight);
        Write(*c.binding, c.property, value);
    }
    // Sprites do not blend: the heaviest clip shows its own.
    if (dominant < 0) return;
    const ClipState& state = states_[static_cast<size_t>(dominant)];
    const AnimationClip& clip = *clips[static_cast<size_t>(dominant)];
    const float time = SampleTime(clip, state.time);
    for (size_t k = 0; k < clip.curves.size(); ++k) {
        const std::string* sprite = clip.curves[k].SpriteAt(time);
        SpriteRenderer* renderer = state.bindings[k].sprite.Get();
        // A null answer from SpriteAt leaves the sprite as it is.
        if (sprite && renderer) renderer->sprite = *sprite;
    }
}

float Animation::BaseOf(const Binding& binding, Property property) const {
    for (const BaseValue& base : fadeBase_) {
        if (base.object == binding.object && base.property == property) return base.value;
    }
    // A property that was not recorded when the fade began falls back to its present value.
    return Read(binding, property);
}

float Animation::Read(const Binding& binding, Property property) {
    SceneObject* object = binding.object.Get();
    if (!object) return 0;
    switch (property) {
        case Property::PositionX:
        case Property::PositionY:
        case Property::PositionZ:
            // The subtraction gives axis 0, 1 or 2, which relies on X, Y and Z standing in that
            // order, side by side, in the enum; the scale cases do the same.
            return ComponentOf(object->GetLocalPosition(),
                               static_cast<int>(property) - static_cast<int>(Property::PositionX));
        case Property::ScaleX:
        case Property::ScaleY:
        case Property::ScaleZ:
            return ComponentOf(object->GetLocalScale(),
                               static_cast<int>(property) - static_cast<int>(Property::ScaleX));
        case Property::RotationZ:
            return object->GetLocalEulerAngles().z;
        default:
            break;
    }
    Color color;
    // The first component found answers for the colour, in this order, although Write sets all of
    // them; with none of them a default Color is read.
    if (SpriteRenderer* sprite = binding.sprite.Get()) {
        color = sprite->color;
    } else if (TextLabel* text = binding.text.Get()) {
        color = text->color;
    } else if (LineRenderer* line = binding.line.Get()) {
        color = line->startColor;
    } else if (RectTransform* rect = binding.rect.Get()) {
        color = rect->color;
    }
    return ComponentOf(color, property);
}

void Animation::Write(const Binding& binding, Property property, float value) {
    SceneObject* object = binding.object.Get();
    if (!object) return;
    switch (property) {
        case Property::PositionX:
        case Property::PositionY:
        case Property::PositionZ: {
            // Reads the whole vector back first, so that the axes this curve does not animate keep
            // their values.
            Vector3 position = object->GetLocalPosition();
            SetComponent(position, static_cast<int>(property) - static_cast<int>(Property::PositionX), value);
            object->SetLocalPosition(position);
            return;
        }
        case Property::ScaleX:
        case Property::ScaleY:
        case Property::ScaleZ: {
            Vector3 scale = object->GetLocalScale();
            SetComponent(scale, static_cast<int>(property) - static_cast<int>(Property::ScaleX), value);
            object->SetLocalScale(scale);
            return;
        }
        case Property::RotationZ: {
            Vector3 angles = object->GetLocalEulerAngles();
            angles.z = value;
            object->SetLocalEulerAngles(angles);
            return;
        }
        default:
            break;
    }
    // Separate checks, not a chain: an object with several of these components has the channel set
    // on each, and a line gets it at both ends.
    if (SpriteRenderer* sprite = binding.sprite.Get()) ComponentOf(sprite->color, property) = value;
    if (TextLabel* text = binding.text.Get()) ComponentOf(text->color, property) = value;
    if (LineRenderer* line = binding.line.Get()) {
        ComponentOf(line->startColor, property) = value;
        ComponentOf(line->endColor, property) = value;
    }
    if (RectTransform* rect = binding.rect.Get()) ComponentOf(rect->color, property) = value;
}

}  // namespace chipfall
