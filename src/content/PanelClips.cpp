#include "content/PanelClips.h"

namespace chipfall {

namespace {
using Property = AnimationClip::Property;

// Far enough below the middle of the screen to start out of sight at any zoom of the board.
constexpr float slideDistance = 12.0f;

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
    clip.AddCurve("", Property::ScaleX, keys);
    clip.AddCurve("", Property::ScaleY, std::move(keys));
}
}  // namespace

ClipPtr PanelSlideInClip() {
    AnimationClip clip = Named(panelSlideIn, 0.4f);
    // Keys close together early and far apart late: fast at first, easing into place.
    clip.AddCurve("", Property::PositionY,
                  {{0, -slideDistance},
                   {0.1f, -slideDistance * 0.42f},
                   {0.2f, -slideDistance * 0.12f},
                   {0.3f, slideDistance * 0.012f},
                   {0.4f, 0}});
    return Build(std::move(clip));
}

ClipPtr PanelSlideOutClip() {
    AnimationClip clip = Named(panelSlideOut, 0.3f);
    clip.AddCurve(
        "", Property::PositionY,
        {{0, 0}, {0.1f, -slideDistance * 0.1f}, {0.2f, -slideDistance * 0.4f}, {0.3f, -slideDistance}});
    return Build(std::move(clip));
}

ClipPtr PanelFadeInClip() {
    AnimationClip clip = Named(panelFadeIn, 0.25f);
    clip.AddCurve("", Property::ColorA, {{0, 0}, {0.1f, 0.6f}, {0.25f, 1}});
    return Build(std::move(clip));
}

ClipPtr PanelFadeOutClip() {
    AnimationClip clip = Named(panelFadeOut, 0.2f);
    clip.AddCurve("", Property::ColorA, {{0, 1}, {0.2f, 0}});
    return Build(std::move(clip));
}

ClipPtr PanelPopInClip() {
    AnimationClip clip = Named(panelPopIn, 0.35f);
    Scale(clip, {{0, 0.6f}, {0.18f, 1.08f}, {0.27f, 0.97f}, {0.35f, 1}});
    clip.AddCurve("", Property::ColorA, {{0, 0}, {0.12f, 1}});
    return Build(std::move(clip));
}

ClipPtr PanelPopOutClip() {
    AnimationClip clip = Named(panelPopOut, 0.2f);
    Scale(clip, {{0, 1}, {0.06f, 1.04f}, {0.2f, 0.7f}});
    clip.AddCurve("", Property::ColorA, {{0, 1}, {0.2f, 0}});
    return Build(std::move(clip));
}

}  // namespace chipfall
