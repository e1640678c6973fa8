/*
 * Describes each animation as curves of {time in seconds, value} keys on an object's scale,
 * position, rotation or alpha. An empty path drives the animated object itself, and a name drives
 * the child so called. Each function fills a local clip and hands it to Build, which freezes it
 * behind a shared pointer. A call makes a new clip, so sharing comes from copying the pointer, not
 * from calling again. The functions keep no state and can be called in any order.
 */
#include "content/Clips.h"

namespace chipfall {

namespace {
using Property = AnimationClip::Property;

// The clip becomes const because many objects may hold it at once: a change through one would show
// on all. Moving it in avoids copying the curves.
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
        // The pulse takes the first 0.4 s and the chip rests for the other 0.4 s. The curve starts
        // and ends at 1, so the loop restarts without a jump.
        clip.AddCurve("", axis, {{0, 1}, {0.2f, 1.18f}, {0.4f, 1}, {0.8f, 1}});
    }
    return Build(std::move(clip));
}

ClipPtr MinimizingClip() {
    AnimationClip clip;
    clip.name = "Minimizing";
    clip.length = 0.3f;
    for (Property axis : {Property::ScaleX, Property::ScaleY}) clip.AddCurve("", axis, {{0, 1}, {0.3f, 0}});
    // Alpha stops at 0.2, not 0: the scale reaches 0 at the same moment, so nothing is left to
    // see.
    clip.AddCurve("", Property::ColorA, {{0, 1}, {0.3f, 0.2f}});
    return Build(std::move(clip));
}

ClipPtr SimpleBumpClip() {
    AnimationClip clip;
    clip.name = "SimpleBump";
    clip.length = 0.35f;
    for (Property axis : {Property::ScaleX, Property::ScaleY}) {
        clip.AddCurve("", axis, {{0, 1}, {0.1f, 1.5f}, {0.35f, 1.9f}});
    }
    // Opaque through the quick swell to 1.5, then fading over the last 0.25 s while the size
    // creeps on to 1.9.
    clip.AddCurve("", Property::ColorA, {{0, 1}, {0.1f, 1}, {0.35f, 0}});
    return Build(std::move(clip));
}

ClipPtr CrossBumpClip() {
    AnimationClip clip;
    clip.name = "CrossBump";
    clip.length = 0.5f;
    for (Property axis : {Property::ScaleX, Property::ScaleY}) {
        clip.AddCurve("", axis, {{0, 1}, {0.15f, 0.8f}, {0.3f, 1.4f}, {0.5f, 2.2f}});
    }
    // The turn ends at 0.3 s, the moment the fade begins, so the last 0.2 s only widens and fades.
    clip.AddCurve("", Property::RotationZ, {{0, 0}, {0.3f, 90}});
    clip.AddCurve("", Property::ColorA, {{0, 1}, {0.3f, 1}, {0.5f, 0}});
    return Build(std::move(clip));
}

ClipPtr ColorBumpClip() {
    // Longer than the bomb's own 0.4 s: its lightnings end at it and fade once it is removed.
    AnimationClip clip;
    clip.name = "ColorBump";
    clip.length = 0.6f;
    // 540 degrees is one and a half turns, at 900 degrees a second on average over the 0.6 s.
    clip.AddCurve("", Property::RotationZ, {{0, 0}, {0.6f, 540}});
    for (Property axis : {Property::ScaleX, Property::ScaleY}) {
        // The size holds near 1.2 until 0.4 s, when the bomb's own time is up, and only then drops
        // to nothing.
        clip.AddCurve("", axis, {{0, 1}, {0.2f, 1.3f}, {0.4f, 1.2f}, {0.6f, 0}});
    }
    clip.AddCurve("", Property::ColorA, {{0, 1}, {0.4f, 1}, {0.6f, 0.3f}});
    return Build(std::move(clip));
}

// The combination clips outlast their effect's waves a little: the effect leaves once they end.
ClipPtr SimpleSimpleMixClip() {
    AnimationClip clip;
    clip.name = "SimpleSimpleMix";
    clip.length = 0.8f;
    for (Property axis : {Property::ScaleX, Property::ScaleY}) {
        // Nearly all the growth falls in the first 0.15 s, from 0.5 to 3.5, which reads as a
        // flash; the rest is a slow spread under the fade.
        clip.AddCurve("", axis, {{0, 0.5f}, {0.15f, 3.5f}, {0.8f, 4.5f}});
    }
    clip.AddCurve("", Property::ColorA, {{0, 1}, {0.3f, 0.9f}, {0.8f, 0}});
    return Build(std::move(clip));
}

ClipPtr SimpleCrossMixClip() {
    AnimationClip clip;
    clip.name = "SimpleCrossMix";
    clip.length = 1.0f;
    clip.AddCurve("", Property::RotationZ, {{0, 0}, {1.0f, 180}});
    for (Property axis : {Property::ScaleX, Property::ScaleY}) {
        clip.AddCurve("", axis, {{0, 0.6f}, {0.3f, 1.6f}, {1.0f, 2.4f}});
    }
    clip.AddCurve("", Property::ColorA, {{0, 1}, {0.6f, 1}, {1.0f, 0}});
    return Build(std::move(clip));
}

ClipPtr CrossCrossMixClip() {
    AnimationClip clip;
    clip.name = "CrossCrossMix";
    clip.length = 1.1f;
    // One full turn, twice the angle of the simple and cross mix in nearly the same time.
    clip.AddCurve("", Property::RotationZ, {{0, 0}, {1.1f, 360}});
    for (Property axis : {Property::ScaleX, Property::ScaleY}) {
        clip.AddCurve("", axis, {{0, 0.6f}, {0.3f, 2.0f}, {1.1f, 3.0f}});
    }
    clip.AddCurve("", Property::ColorA, {{0, 1}, {0.7f, 1}, {1.1f, 0}});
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
    // The curves drive the child, not the bubble itself, so the bubble keeps the place it is given
    // on the board while its text rises 0.6 above it.
    clip.AddCurve("Label", Property::PositionY, {{0, 0}, {1.0f, 0.6f}});
    clip.AddCurve("Label", Property::ColorA, {{0, 1}, {0.6f, 1}, {1.0f, 0}});
    for (Property axis : {Property::ScaleX, Property::ScaleY}) {
        // Pops past full size and settles at 1 by 0.3 s, well before the fade starts at 0.6 s.
        clip.AddCurve("Label", axis, {{0, 0.6f}, {0.15f, 1.15f}, {0.3f, 1}});
    }
    return Build(std::move(clip));
}

ClipPtr BlockCrushClip() {
    AnimationClip clip;
    clip.name = "BlockCrush";
    clip.length = 0.25f;
    // Side to side about its place in the cell, dying down, and back at rest where it started.
    clip.AddCurve("", Property::PositionX,
                  {{0, 0}, {0.05f, 0.06f}, {0.1f, -0.05f}, {0.15f, 0.03f}, {0.2f, -0.015f}, {0.25f, 0}});
    return Build(std::move(clip));
}

}  // namespace chipfall
