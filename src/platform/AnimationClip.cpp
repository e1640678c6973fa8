/*
 * Answers what a curve shows at a given time and builds clips by chained calls. The builders sort
 * what they receive, and both lookups depend on that order because they search by halving. A curve
 * holds either number keys or sprite keys, as its builder left it.
 */
#include "platform/AnimationClip.h"

#include <algorithm>

namespace chipfall {

namespace {
template <class Key>
void SortByTime(std::vector<Key>& keys) {
    // Stable, so keys or events with equal times keep the order in which they were given.
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}
}  // namespace

float AnimationClip::Curve::Evaluate(float time) const {
    if (keys.empty()) return 0;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // The two returns above leave a time strictly inside the keys, so `next` has a neighbour on
    // both sides.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const Keyframe& key) { return t < key.time; });
    const Keyframe& to = *next;
    const Keyframe& from = *(next - 1);
    const float span = to.time - from.time;
    if (span <= 0) return to.value;
    // From (1, 10) to (3, 20), time 1.5 gives 10 + 10 * 0.25 = 12.5.
    return from.value + (to.value - from.value) * ((time - from.time) / span);
}

const std::string* AnimationClip::Curve::SpriteAt(float time) const {
    if (spriteKeys.empty()) return nullptr;
    auto next = std::upper_bound(spriteKeys.begin(), spriteKeys.end(), time,
                                 [](float t, const SpriteKey& key) { return t < key.time; });
    return next == spriteKeys.begin() ? &spriteKeys.front().sprite : &(next - 1)->sprite;
}

AnimationClip& AnimationClip::AddCurve(std::string path, Property property, std::vector<Keyframe> keys) {
    SortByTime(keys);
    curves.push_back({std::move(path), property, std::move(keys), {}});
    return *this;
}

AnimationClip& AnimationClip::AddSprites(std::string path, std::vector<SpriteKey> keys) {
    SortByTime(keys);
    // PositionX only fills the field; with no number keys, Evaluate returns 0 for this curve.
    curves.push_back({std::move(path), Property::PositionX, {}, std::move(keys)});
    return *this;
}

AnimationClip& AnimationClip::AddEvent(float time, std::string function, std::string parameter) {
    events.push_back({time, std::move(function), std::move(parameter)});
    SortByTime(events);
    return *this;
}

}  // namespace chipfall
