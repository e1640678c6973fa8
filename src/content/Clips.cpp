#include "content/Clips.h"

namespace chipfall {

namespace {
using Property = AnimationClip::Property;

ClipPtr Build(AnimationClip clip) {
    return std::make_shared<const AnimationClip>(std::move(clip));
}
}  // namespace

ClipPtr FlashingClip() {
    AnimationClip clip;
    clip.name = "Flashing";
    clip.length = 0.8f;
    clip.wrapMode = AnimationClip::WrapMode::Loop;
    for (Property axis : {Property::ScaleX, Property::ScaleY}) {
        clip.AddCurve("", axis, {{0, 1}, {0.2f, 1.18f}, {0.4f, 1}, {0.8f, 1}});
    }
    return Build(std::move(clip));
}

ClipPtr MinimizingClip() {
    AnimationClip clip;
    clip.name = "Minimizing";
    clip.length = 0.3f;
    for (Property axis : {Property::ScaleX, Property::ScaleY}) clip.AddCurve("", axis, {{0, 1}, {0.3f, 0}});
    clip.AddCurve("", Property::ColorA, {{0, 1}, {0.3f, 0.2f}});
    return Build(std::move(clip));
}

ClipPtr LightningFadeOutClip() {
    AnimationClip clip;
    clip.name = "LightningFadeOut";
    clip.length = 0.3f;
    clip.AddCurve("", Property::ColorA, {{0, 1}, {0.3f, 0}});
    return Build(std::move(clip));
}

ClipPtr ScoreBubbleClip() {
    AnimationClip clip;
    clip.name = "ScoreBubble";
    clip.length = 1.0f;
    clip.AddCurve("Label", Property::PositionY, {{0, 0}, {1.0f, 0.6f}});
    clip.AddCurve("Label", Property::ColorA, {{0, 1}, {0.6f, 1}, {1.0f, 0}});
    for (Property axis : {Property::ScaleX, Property::ScaleY}) {
        clip.AddCurve("Label", axis, {{0, 0.6f}, {0.15f, 1.15f}, {0.3f, 1}});
    }
    return Build(std::move(clip));
}

}  // namespace chipfall
