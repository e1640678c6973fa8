/*
 * Checks the short-lived effects and small helper behaviours around the chips: score bubbles,
 * particle effects, sorting layers, random sprites and animation events. Each test creates its
 * objects, sets their fields before the first frame, and then steps frames to let the behaviours
 * act. Expected times are counted in frames of 1/60 s, so changing a clip length or a particle
 * time in the scene's templates shifts the step counts here. Where an object should vanish, a Ref
 * taken beforehand turns empty once it is gone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "chips/ChipAnimationEvent.h"
#include "chips/ChipScene.h"
#include "chips/ParticleEffect.h"
#include "chips/RandomSprite.h"
#include "chips/ScoreBubble.h"
#include "chips/SetSortingLayer.h"
#include "platform/Animation.h"
#include "platform/ParticleSystem.h"
#include "platform/SceneObject.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextLabel.h"
#include "platform/TrailRenderer.h"

namespace chipfall::testing {
namespace {

// Draws a one-cell board up front, because bubbles and particle effects are expected to end up
// under its "Slots" object.
class Effects : public ChipScene {
protected:
    Effects() { Board({"."}); }
};

TEST_F(Effects, AScoreBubbleShowsItsPointsInTheBrightColourAndGoesWithItsAnimation) {
    SceneObject& anchor = scene.CreateObject("Anchor");
    anchor.SetPosition({1.4f, 0.7f, 0});
    ScoreBubble& bubble = ScoreBubble::Bubbling(25, anchor, 2);
    Step();
    const TextLabel& label = *bubble.text;
    // The label must be the child of this very copy, not the one in the template, or all bubbles
    // would write to the same text.
    EXPECT_EQ(&label.Object(), bubble.Object().FindChild("Label"));
    EXPECT_EQ(label.text, "25");
    EXPECT_EQ(label.color, (Color{0.3f, 0.8f, 1, 1}));
    EXPECT_EQ(bubble.Object().GetParent(), slots);
    EXPECT_EQ(bubble.Object().GetPosition(), anchor.GetPosition());

    Ref<SceneObject> object = &bubble.Object();
    // That makes 21 frames, 0.35 s, so the 0.5 s "Rise" clip is still playing and the bubble must
    // still exist.
    Step(20);
    ASSERT_TRUE(object);
    ASSERT_TRUE(engine.StepUntil([&] { return !object; }, 30));
}

TEST_F(Effects, AParticleEffectRemovesItselfAfterDurationPlusLifetimeUnlessToldToStay) {
    for (bool kill : {true, false}) {
        SCOPED_TRACE(kill ? "kills itself" : "stays");
        SceneObject& effect = scene.Instantiate(*templates->FindChild("StoneCrush"));
        // Set before the first step, so the effect sees its final value from the first frame it
        // runs.
        effect.GetBehaviour<ParticleEffect>()->killAfterLifetime = kill;
        Ref<SceneObject> object = &effect;
        Step();
        EXPECT_EQ(effect.GetParent(), slots);
        EXPECT_EQ(effect.GetBehaviour<ParticleSystem>()->renderer.sortingLayerName, "Effects");
        // 0.5 s of emission and 0.25 s of particle life: 45 frames.
        Step(43);
        // Now 44 frames have run, one short of the 45. The two steps after this reach 46, so the
        // check leaves one frame of slack on either side.
        ASSERT_TRUE(object);
        Step(2);
        EXPECT_EQ(!object, kill);
        // The effect that was told to stay must be removed by hand, so that it does not linger in
        // the scene.
        if (object) object->Destroy();
        Step();
    }
}

TEST_F(Effects, SetSortingLayerReachesTheRendererOfItsType) {
    SceneObject& mesh = scene.CreateObject("Mesh");
    SpriteRenderer& sprite = mesh.AddBehaviour<SpriteRenderer>();
    SceneObject& sparks = scene.CreateObject("Sparks");
    ParticleSystem& particles = sparks.AddBehaviour<ParticleSystem>();
    SceneObject& streak = scene.CreateObject("Streak");
    TrailRenderer& trail = streak.AddBehaviour<TrailRenderer>();
    struct Case {
        SceneObject* object;
        SortingLayerType type;
    };
    const Case cases[] = {{&mesh, SortingLayerType::Mesh},
                          {&sparks, SortingLayerType::Particle},
                          {&streak, SortingLayerType::Trail}};
    for (const Case& c : cases) {
        SetSortingLayer& setting = c.object->AddBehaviour<SetSortingLayer>();
        setting.type = c.type;
        setting.sortingLayerName = "Foreground";
        setting.sortingOrder = 4;
    }
    // Nothing calls Refresh up to here: the settings have to reach their renderers by themselves
    // within the first frame.
    Step();
    EXPECT_EQ(sprite.sortingLayerName, "Foreground");
    EXPECT_EQ(sprite.sortingOrder, 4);
    EXPECT_EQ(particles.renderer.sortingLayerName, "Foreground");
    EXPECT_EQ(particles.renderer.sortingOrder, 4);
    EXPECT_EQ(trail.sortingLayerName, "Foreground");
    EXPECT_EQ(trail.sortingOrder, 4);

    // A type that does not match the object's renderer changes nothing.
    SetSortingLayer& wrong = *streak.GetBehaviour<SetSortingLayer>();
    wrong.type = SortingLayerType::Particle;
    wrong.sortingLayerName = "UI";
    // The settings were already applied once, so the new values are pushed by hand; no frame has
    // to pass.
    wrong.Refresh();
    EXPECT_EQ(trail.sortingLayerName, "Foreground");
}

TEST_F(Effects, RandomSpritePicksOnePictureAndRemovesItself) {
    SceneObject& object = scene.CreateObject("Leaf");
    SpriteRenderer& renderer = object.AddBehaviour<SpriteRenderer>();
    object.AddBehaviour<RandomSprite>().sprites = {"leaf_a", "leaf_b", "leaf_c"};
    SceneObject& bare = scene.CreateObject("Bare");
    SpriteRenderer& untouched = bare.AddBehaviour<SpriteRenderer>();
    untouched.sprite = "kept";
    // No sprites are listed here: the picture must stay as it was, and the behaviour must remove
    // itself all the same.
    bare.AddBehaviour<RandomSprite>();
    Step();
    EXPECT_TRUE(renderer.sprite == "leaf_a" || renderer.sprite == "leaf_b" || renderer.sprite == "leaf_c")
        << renderer.sprite;
    // Only the behaviour goes; the object and its renderer remain in use.
    EXPECT_EQ(object.GetBehaviour<RandomSprite>(), nullptr);
    EXPECT_EQ(untouched.sprite, "kept");
    EXPECT_EQ(bare.GetBehaviour<RandomSprite>(), nullptr);
}

TEST_F(Effects, AnAnimationEventPlayAnimationSwitchesToTheNamedClip) {
    auto hit = std::make_shared<AnimationClip>();
    hit->name = "Hit";
    hit->length = 0.5f;
    // At 60 frames per second the unknown event is due at frame 3 and the "PlayAnimation" one at
    // frame 6.
    hit->AddEvent(0.1f, "PlayAnimation", "Idle").AddEvent(0.05f, "SomethingElse", "Other");
    auto idle = std::make_shared<AnimationClip>();
    idle->name = "Idle";
    idle->wrapMode = AnimationClip::WrapMode::Loop;
    // This clip exists so that a mistaken reaction to the unknown event would be visible as
    // "Other" playing.
    auto other = std::make_shared<AnimationClip>();
    other->name = "Other";

    SceneObject& object = scene.CreateObject("Chip_Red");
    Animation& animation = object.AddBehaviour<Animation>();
    animation.clips = {hit, idle, other};
    object.AddBehaviour<ChipAnimationEvent>();
    Step();
    animation.Play("Hit");
    // Four frames are 0.067 s: past the unknown event, but before the switch at 0.1 s. Four more
    // reach 0.133 s and pass it.
    Step(4);
    EXPECT_FALSE(animation.IsPlaying("Other"));
    EXPECT_FALSE(animation.IsPlaying("Idle"));
    Step(4);
    EXPECT_TRUE(animation.IsPlaying("Idle"));
    EXPECT_FALSE(animation.IsPlaying("Other"));
    // The cross-fade of 0.2 s hands over from "Hit" to "Idle".
    Step(15);
    // Only 23 frames, 0.38 s, have gone by, so "Hit" with its 0.5 s has not run out by itself: the
    // fade must have stopped it.
    EXPECT_FALSE(animation.IsPlaying("Hit"));
    EXPECT_TRUE(animation.IsPlaying("Idle"));
}

}  // namespace
}  // namespace chipfall::testing
