// Copying an Animation: the clips and settings of its source, none of its playback. A destroyed
// copy that Scene keeps for reuse is copied again in place and keeps the room of its lists.
#include <new>
#include <utility>

#include "platform/Animation.h"

namespace chipfall {

Animation::Animation(const Animation& other, Recycled recycled)
    : BehaviourOf(other),
      clips(std::move(recycled.clips)),
      defaultClip(other.defaultClip),
      playAutomatically(other.playAutomatically),
      useUnscaledTime(other.useUnscaledTime),
      states_(std::move(recycled.states)),
      fadeBase_(std::move(recycled.fadeBase)),
      blend_(std::move(recycled.blend)),
      spareStates_(std::move(recycled.spareStates)) {
    clips.assign(other.clips.begin(), other.clips.end());
    fadeBase_.clear();
    blend_.clear();
    // A copy starts with no clip states; the old ones wait, fresh, for the first Play.
    for (ClipState& state : states_) {
        std::vector<Binding> bindings = std::move(state.bindings);
        bindings.clear();
        state = ClipState{};
        state.bindings = std::move(bindings);
        spareStates_.push_back(std::move(state));
    }
    states_.clear();
}

void Animation::ResetFrom(const Behaviour& source) {
    Recycled recycled{std::move(clips), std::move(states_), std::move(spareStates_), std::move(fadeBase_),
                      std::move(blend_)};
    const auto& original = static_cast<const Animation&>(source);
    this->~Animation();
    ::new (static_cast<void*>(this)) Animation(original, std::move(recycled));
}

}  // namespace chipfall
