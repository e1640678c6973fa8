#include "content/PanelClips.h"

#include "content/PageWidgets.h"

namespace chipfall {

namespace {
using Property = AnimationClip::Property;

// Canvas units: far enough below the middle of the screen for a popup to start out of sight on
// the tallest phones, whose canvas is some 2400 units high.
constexpr float slideDistance = 2600.0f;

ClipPtr Build(AnimationClip clip) {
    return std::make_shared<const AnimationClip>(std::move(clip));
}

AnimationClip Named(const std::string& name, float length) {
    AnimationClip clip;
    clip.name = name;
    clip.length = length;
    return clip;
}

void Scale(AnimationClip& clip, std::vector<Keyframe> keys) {
    clip.AddCurve(bodyPart, Property::ScaleX, keys);
    clip.AddCurve(bodyPart, Property::ScaleY, std::move(keys));
}

// The shade behind a popup fades on its own: it neither slides nor scales with the popup.
void Shade(AnimationClip& clip, std::vector<Keyframe> keys) {
    clip.AddCurve(dimPart, Property::ColorA, std::move(keys));
}
}  // namespace

ClipPtr PanelSlideInClip() {
    AnimationClip clip = Named(panelSlideIn, 0.35f);
    // Fast at first, a small overshoot, easing into place.
    clip.AddCurve(bodyPart, Property::PositionY,
                  {{0, -slideDistance},
                   {0.08f, -slideDistance * 0.45f},
                   {0.16f, -slideDistance * 0.12f},
                   {0.24f, slideDistance * 0.012f},
                   {0.3f, -slideDistance * 0.003f},
                   {0.35f, 0}});
    Shade(clip, {{0, 0}, {0.2f, 1}});
    return Build(std::move(clip));
}

ClipPtr PanelSlideOutClip() {
    AnimationClip clip = Named(panelSlideOut, 0.28f);
    // A small lift first, then away downwards, gathering speed.
    clip.AddCurve(
        bodyPart, Property::PositionY,
        {{0, 0}, {0.06f, slideDistance * 0.01f}, {0.16f, -slideDistance * 0.2f}, {0.28f, -slideDistance}});
    Shade(clip, {{0, 1}, {0.1f, 1}, {0.28f, 0}});
    return Build(std::move(clip));
}

ClipPtr PanelFadeInClip() {
    AnimationClip clip = Named(panelFadeIn, 0.25f);
    clip.AddCurve(bodyPart, Property::ColorA, {{0, 0}, {0.1f, 0.6f}, {0.25f, 1}});
    return Build(std::move(clip));
}

ClipPtr PanelFadeOutClip() {
    AnimationClip clip = Named(panelFadeOut, 0.2f);
    clip.AddCurve(bodyPart, Property::ColorA, {{0, 1}, {0.2f, 0}});
    return Build(std::move(clip));
}

ClipPtr PanelPopInClip() {
    AnimationClip clip = Named(panelPopIn, 0.35f);
    Scale(clip, {{0, 0.6f}, {0.18f, 1.08f}, {0.27f, 0.97f}, {0.35f, 1}});
    clip.AddCurve(bodyPart, Property::ColorA, {{0, 0}, {0.12f, 1}});
    Shade(clip, {{0, 0}, {0.2f, 1}});
    return Build(std::move(clip));
}

ClipPtr PanelPopOutClip() {
    AnimationClip clip = Named(panelPopOut, 0.2f);
    Scale(clip, {{0, 1}, {0.06f, 1.04f}, {0.2f, 0.7f}});
    clip.AddCurve(bodyPart, Property::ColorA, {{0, 1}, {0.2f, 0}});
    return Build(std::move(clip));
}

ClipPtr StarPopClip(float delay) {
    AnimationClip clip = Named(starPop, delay + 0.32f);
    const std::vector<Keyframe> keys = {
        {0, 0}, {delay, 0}, {delay + 0.16f, 1.3f}, {delay + 0.24f, 0.92f}, {delay + 0.32f, 1}};
    clip.AddCurve("", Property::ScaleX, keys);
    clip.AddCurve("", Property::ScaleY, keys);
    return std::make_shared<const AnimationClip>(std::move(clip));
}

}  // namespace chipfall
