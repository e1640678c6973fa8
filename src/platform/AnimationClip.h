// AnimationClip: one named animation as plain data — keyframed curves on an object and its
// children, sprite changes and timed events. Content builds each clip once and shares it between a
// template and its copies (std::shared_ptr<const AnimationClip>); the Animation behaviour plays it.
#pragma once

#include <string>
#include <vector>

namespace chipfall {

// A value at a time; values between keys are interpolated linearly.
struct Keyframe {
    float time = 0;
    float value = 0;
};

// A sprite from a time on; sprite keys step, they do not blend.
struct SpriteKey {
    float time = 0;
    std::string sprite;
};

// A call made when playback passes `time`: OnAnimationEvent(function, parameter) on every
// behaviour of the animated object.
struct AnimationEvent {
    float time = 0;
    std::string function;
    std::string parameter;
};

struct AnimationClip {
    enum class WrapMode { Once, Loop, ClampForever };
    // Positions are local positions; colours act on the target's SpriteRenderer, TextLabel, both
    // colours of its LineRenderer and the tint of its RectTransform (which fades a whole panel).
    enum class Property {
        PositionX,
        PositionY,
        PositionZ,
        ScaleX,
        ScaleY,
        ScaleZ,
        RotationZ,
        ColorR,
        ColorG,
        ColorB,
        ColorA
    };

    // Animates one property of a target: the animated object itself for an empty path, else the
    // child reached by the names of `path` ("Body/Shine"). Keys are in time order.
    struct Curve {
        std::string path;
        Property property = Property::PositionX;
        std::vector<Keyframe> keys;
        // The target's SpriteRenderer sprite, when not empty.
        std::vector<SpriteKey> spriteKeys;

        // Linear between keys, the first value before the first key and the last after the last;
        // 0 without keys.
        float Evaluate(float time) const;
        // The sprite of the last key at or before `time` (the first key's before it); nullptr
        // without sprite keys.
        const std::string* SpriteAt(float time) const;
    };

    std::string name;
    float length = 1;  // seconds
    WrapMode wrapMode = WrapMode::Once;
    std::vector<Curve> curves;
    std::vector<AnimationEvent> events;  // in time order

    // Builders that keep content terse; each keeps its keys and the events in time order.
    AnimationClip& AddCurve(std::string path, Property property, std::vector<Keyframe> keys);
    AnimationClip& AddSprites(std::string path, std::vector<SpriteKey> keys);
    AnimationClip& AddEvent(float time, std::string function, std::string parameter = {});

    static bool IsColor(Property property) { return property >= Property::ColorR; }
};

}  // namespace chipfall
