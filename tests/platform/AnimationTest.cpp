/*
 * Plays small clips on a headless engine and checks, after a known number of frames, the pose they
 * give an object and the events they send to its behaviours. The clips are straight ramps or
 * constant values, so an expected pose is a short sum. A fixture test starts with a new engine,
 * scene and object, adds an Animation with its clips, starts one and steps frames of 1/60 s. Play
 * applies the first pose at once, while SetTime shows only at the next Sample or frame. Values
 * reached by adding up frames are mostly compared with a tolerance.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backends/headless/HeadlessEngine.h"
#include "platform/Animation.h"
#include "platform/LineRenderer.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextLabel.h"

namespace chipfall {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Property = AnimationClip::Property;
using WrapMode = AnimationClip::WrapMode;

// Writes every animation event it receives as "function:parameter"; may stop the animation on one.
struct EventLog : BehaviourOf<EventLog> {
    std::vector<std::string> calls;
    std::string stopOn;

protected:
    void OnAnimationEvent(std::string_view function, std::string_view parameter) override {
        // An event without a parameter leaves the part after the colon empty, hence "Begin:" in
        // the expectations.
        calls.push_back(std::string(function) + ":" + std::string(parameter));
        // The stop comes from within the player's own event call, after the event has been noted,
        // so the log still shows the event that caused it.
        if (function == stopOn) Object().GetBehaviour<Animation>()->Stop();
    }
};

// x runs from 0 to 10 over the clip's length.
std::shared_ptr<AnimationClip> Slide(std::string name, float length, WrapMode wrapMode) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = std::move(name);
    clip->length = length;
    clip->wrapMode = wrapMode;
    // The empty path stands for the animated object itself. At time t, x is 10 * t / length: a
    // clip of 0.5 s is at x = 2 after 0.1 s.
    clip->AddCurve("", Property::PositionX, {{0, 0}, {length, 10}});
    return clip;
}

// A clip that holds the property at one value.
std::shared_ptr<AnimationClip> Hold(std::string name, Property property, float value) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = std::move(name);
    // Looping, so the clip does not end by itself and stays in play until something else stops it.
    clip->wrapMode = WrapMode::Loop;
    clip->AddCurve("", property, {{0, value}, {1, value}});
    return clip;
}

class AnimationTest : public ::testing::Test {
protected:
    Animation& MakeAnimated(std::vector<std::shared_ptr<AnimationClip>> clips) {
        Animation& animation = object.AddBehaviour<Animation>();
        // The order is kept, and tests rely on it: clips[1] is the second one given, and the first
        // is what Play starts when there is no default clip.
        for (auto& clip : clips) animation.clips.push_back(std::move(clip));
        return animation;
    }
    float X() const { return object.GetLocalPosition().x; }

    // The order of the members is the order in which they are made: the scene is taken from the
    // engine and the object is created in that scene.
    HeadlessEngine engine;
    Scene& scene = engine.GetScene();
    SceneObject& object = scene.CreateObject("Chip");
};

TEST(AnimationClipTest, CurvesInterpolateLinearlyAndHoldTheirEnds) {
    AnimationClip clip;
    clip.AddCurve("", Property::ScaleX, {{0.5f, 4}, {0.25f, 2}});  // given out of order on purpose
    clip.AddSprites("", {{0, "closed"}, {0.5f, "open"}});
    const AnimationClip::Curve& scale = clip.curves[0];
    const AnimationClip::Curve& sprite = clip.curves[1];
    EXPECT_FLOAT_EQ(scale.Evaluate(0), 2) << "before the first key";
    // 0.375 lies halfway between the keys at 0.25 and 0.5, so the value is halfway between 2 and
    // 4. Without sorting the keys the search would not find that pair.
    EXPECT_FLOAT_EQ(scale.Evaluate(0.375f), 3);
    EXPECT_FLOAT_EQ(scale.Evaluate(2), 4) << "after the last key";
    EXPECT_EQ(*sprite.SpriteAt(0.49f), "closed") << "sprites step, they do not blend";
    EXPECT_EQ(*sprite.SpriteAt(0.5f), "open");
    // A curve of numbers has no sprites and answers with null, so a caller has to check before it
    // reads the name.
    EXPECT_EQ(scale.SpriteAt(0), nullptr);
}

TEST_F(AnimationTest, PlayStopAndQueries) {
    Animation& animation =
        MakeAnimated({Slide("Move", 0.5f, WrapMode::Once), Slide("Other", 2, WrapMode::Loop)});
    EXPECT_FALSE(animation.IsPlaying());
    EXPECT_TRUE(animation.HasClip("Move"));
    EXPECT_FALSE(animation.HasClip("Jump"));
    EXPECT_FLOAT_EQ(animation.GetLength("Other"), 2);
    EXPECT_FLOAT_EQ(animation.GetLength("Jump"), 0);

    // An unknown name is refused with false and starts nothing, rather than falling back to
    // another clip.
    EXPECT_FALSE(animation.Play("Jump"));
    EXPECT_FALSE(animation.IsPlaying());

    // Moved away from the clip's start, so that x = 0 after Play can only come from the clip's
    // first pose.
    object.SetLocalPosition({3, 0, 0});
    EXPECT_TRUE(animation.Play("Move"));
    EXPECT_FLOAT_EQ(X(), 0) << "the first pose is applied at once";
    EXPECT_TRUE(animation.IsPlaying());
    EXPECT_TRUE(animation.IsPlaying("Move"));
    EXPECT_FALSE(animation.IsPlaying("Other"));

    // Six frames are 0.1 s, a fifth of the clip, so x is 2.
    engine.StepFrames(6);
    EXPECT_NEAR(animation.GetTime("Move"), 0.1f, 1e-5);
    EXPECT_NEAR(X(), 2, 1e-4);

    EXPECT_TRUE(animation.Play("Other"));
    EXPECT_FALSE(animation.IsPlaying("Move")) << "playing one clip stops the others";
    EXPECT_FLOAT_EQ(animation.GetTime("Move"), 0);

    // Lets the second clip move the object off 0 before the stop: 0.1 s of its 2 s puts x at 0.5,
    // a pose that a reset would visibly lose.
    engine.StepFrames(6);
    animation.Stop();
    EXPECT_FALSE(animation.IsPlaying());
    const float stoppedAt = X();
    engine.StepFrames(6);
    EXPECT_FLOAT_EQ(X(), stoppedAt) << "stopping keeps the last pose";

    animation.Play("Move");
    animation.Play("Other");
    // Playing Other already stopped Move, so stopping Other by name leaves nothing in play.
    animation.Stop("Other");
    EXPECT_FALSE(animation.IsPlaying());
}

TEST_F(AnimationTest, WrapModesAtTheEndOfTheClip) {
    struct Case {
        WrapMode wrapMode;
        int frames;
        bool playing;
        float time;
        float x;
    };
    // Length 0.5 s at 1/60 s a frame: the end falls on frame 30.
    const Case cases[] = {
        {WrapMode::Once, 29, true, 29.0f / 60, 29.0f / 3},
        {WrapMode::Once, 31, false, 0, 10},
        {WrapMode::Loop, 45, true, 0.25f, 5},
        {WrapMode::ClampForever, 45, true, 0.75f, 10},
    };
    // Frame 30 itself is avoided, since rounding would decide which side of the end it falls on.
    // After 29 frames x is 10 * (29/60) / 0.5 = 29/3. After 45, or 0.75 s, Loop has wrapped to
    // 0.25 s and x = 5, while ClampForever counts on to 0.75 s and holds x = 10. A finished Once
    // reports time 0 but leaves the object at its end.
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.wrapMode));
        SCOPED_TRACE(c.frames);
        SceneObject& target = scene.CreateObject("Target");
        Animation& animation = target.AddBehaviour<Animation>();
        animation.clips.push_back(Slide("Clip", 0.5f, c.wrapMode));
        animation.Play("Clip");
        engine.StepFrames(c.frames);
        EXPECT_EQ(animation.IsPlaying(), c.playing);
        EXPECT_NEAR(animation.GetTime("Clip"), c.time, 1e-4);
        EXPECT_NEAR(target.GetLocalPosition().x, c.x, 1e-3);
        // Removed so that targets of earlier cases do not play on beside the next one.
        target.Destroy();
    }
}

TEST_F(AnimationTest, SetTimeMovesThePlayheadAndSampleAppliesIt) {
    Animation& animation = MakeAnimated({Slide("Move", 1, WrapMode::Once)});
    animation.Play("Move");
    animation.SetTime("Move", 0.25f);
    EXPECT_FLOAT_EQ(animation.GetTime("Move"), 0.25f);
    EXPECT_FLOAT_EQ(X(), 0) << "the pose follows only at Sample or Update";
    animation.Sample();
    EXPECT_FLOAT_EQ(X(), 2.5f);
    // Playback goes on from the time that was set: 0.25 s plus 15 frames is 0.5 s, which is x = 5.
    engine.StepFrames(15);
    EXPECT_NEAR(X(), 5, 1e-3);
    animation.SetTime("Jump", 1);  // an unknown clip is ignored
    EXPECT_FLOAT_EQ(animation.GetTime("Jump"), 0);
}

TEST_F(AnimationTest, CurvesReachChildrenTransformsSpritesAndColours) {
    // Body is a child of the object and Shine a child of Body, which the curves reach by the paths
    // "Body" and "Body/Shine".
    SceneObject& body = scene.CreateObject("Body", &object);
    SceneObject& shine = scene.CreateObject("Shine", &body);
    auto& sprite = object.AddBehaviour<SpriteRenderer>();
    auto& label = shine.AddBehaviour<TextLabel>();
    auto& line = shine.AddBehaviour<LineRenderer>();
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "Pulse";
    clip->AddCurve("", Property::RotationZ, {{0, 0}, {1, 90}})
        .AddCurve("Body", Property::ScaleY, {{0, 1}, {1, 3}})
        .AddCurve("Body/Shine", Property::PositionZ, {{0, 0}, {1, -2}})
        .AddCurve("", Property::ColorA, {{0, 1}, {1, 0}})
        .AddCurve("Body/Shine", Property::ColorG, {{0, 1}, {1, 0.5f}})
        .AddCurve("Body/Missing", Property::ScaleX, {{0, 5}})  // no such child: skipped
        .AddSprites("", {{0, "chip"}, {0.5f, "chip_cracked"}});
    Animation& animation = MakeAnimated({clip});

    animation.Play("Pulse");
    // Halfway through the clip each ramp is at its middle: 45 degrees, a scale of 2, z at -1,
    // alpha 0.5 and green 0.75. It is also exactly the time of the second sprite key, which
    // already counts.
    animation.SetTime("Pulse", 0.5f);
    animation.Sample();
    EXPECT_FLOAT_EQ(object.GetLocalEulerAngles().z, 45);
    EXPECT_FLOAT_EQ(body.GetLocalScale().y, 2);
    EXPECT_FLOAT_EQ(body.GetLocalScale().x, 1) << "only the animated component changes";
    EXPECT_FLOAT_EQ(shine.GetLocalPosition().z, -1);
    EXPECT_FLOAT_EQ(sprite.color.a, 0.5f);
    EXPECT_FLOAT_EQ(sprite.color.r, 1);
    EXPECT_EQ(sprite.sprite, "chip_cracked");
    // One colour curve acts on both renderers of Shine, and on the line at both of its ends.
    EXPECT_FLOAT_EQ(label.color.g, 0.75f);
    EXPECT_FLOAT_EQ(line.startColor.g, 0.75f);
    EXPECT_FLOAT_EQ(line.endColor.g, 0.75f);
}

TEST_F(AnimationTest, CrossFadeBlendsFromTheCurrentPoseThenStopsTheOthers) {
    Animation& animation =
        MakeAnimated({Hold("Idle", Property::PositionX, 0), Hold("Away", Property::PositionX, 10)});
    // "Away" also grows the scale, which "Idle" leaves alone: that blends from where it is.
    auto away = std::make_shared<AnimationClip>(*animation.GetClip("Away"));
    // A single key is a constant: the scale is 3 at any time of this clip.
    away->AddCurve("", Property::ScaleX, {{0, 3}});
    animation.clips[1] = away;

    animation.Play("Idle");
    engine.StepFrame();
    animation.CrossFade("Away", 0.5f);
    EXPECT_FLOAT_EQ(X(), 0) << "a cross-fade starts from the current pose";
    EXPECT_TRUE(animation.IsPlaying("Away"));

    // Half of the fade's 0.5 s. x is halfway from 0 to 10, and the scale halfway from the object's
    // own 1 to 3, since the old clip has no curve for it.
    engine.StepFrames(15);
    EXPECT_NEAR(X(), 5, 1e-3);
    EXPECT_NEAR(object.GetLocalScale().x, 2, 1e-3);
    EXPECT_TRUE(animation.IsPlaying("Idle")) << "the old clip plays on during the fade";

    // 31 frames since the fade began, one past its end, so the old clip has been stopped and the
    // new one has full weight.
    engine.StepFrames(16);
    EXPECT_FALSE(animation.IsPlaying("Idle"));
    EXPECT_TRUE(animation.IsPlaying("Away"));
    EXPECT_FLOAT_EQ(X(), 10);
    EXPECT_FLOAT_EQ(object.GetLocalScale().x, 3);

    animation.CrossFade("Jump");  // unknown: nothing changes
    EXPECT_TRUE(animation.IsPlaying("Away"));
    animation.CrossFade("Idle", 0);  // no fade length: a plain Play
    EXPECT_FALSE(animation.IsPlaying("Away"));
    EXPECT_FLOAT_EQ(X(), 0);
}

TEST_F(AnimationTest, CrossFadesWithClipsThatEndBeforeTheFade) {
    // "Pop" slides to 10 in 0.2 s; "Rest" holds 0.
    Animation& animation =
        MakeAnimated({Slide("Pop", 0.2f, WrapMode::Once), Hold("Rest", Property::PositionX, 0),
                      Slide("Blip", 0.2f, WrapMode::Once)});
    animation.Play("Pop");
    engine.StepFrames(6);
    animation.CrossFade("Rest", 0.5f);
    // Pop is 0.35 s old by now and its 0.2 s are over, but it still gives 10. Blended half and
    // half with the 0 of Rest, x is 5. Had it been dropped at its end, x would be lower.
    engine.StepFrames(15);
    EXPECT_TRUE(animation.IsPlaying("Pop")) << "a clip fading out holds its end until the fade is over";
    EXPECT_NEAR(X(), 5, 1e-3);
    engine.StepFrames(16);
    EXPECT_FALSE(animation.IsPlaying("Pop"));
    EXPECT_FLOAT_EQ(X(), 0);

    animation.CrossFade("Blip", 1);
    // 13 frames are just past Blip's 0.2 s, while the fade of one second is only about a fifth
    // done. Stopping in mid-blend would leave x near 2, so the full 10 shows that the end pose is
    // applied without the fade.
    engine.StepFrames(13);
    EXPECT_FALSE(animation.IsPlaying()) << "a destination that ends first ends the fade with it";
    EXPECT_FLOAT_EQ(X(), 10) << "on its own end pose";
}

TEST_F(AnimationTest, EventsFireOnceWhenPlaybackPassesThem) {
    auto& log = object.AddBehaviour<EventLog>();
    SceneObject& child = scene.CreateObject("Child", &object);
    auto& childLog = child.AddBehaviour<EventLog>();
    auto clip = Slide("Crush", 0.5f, WrapMode::Once);
    // Added out of order in time. They are expected in the order in which playback passes them,
    // not in the order of these calls.
    clip->AddEvent(0.5f, "End").AddEvent(0, "Begin").AddEvent(0.2f, "Hit", "left");
    Animation& animation = MakeAnimated({clip});

    animation.Play("Crush");
    EXPECT_THAT(log.calls, IsEmpty()) << "events fire as playback advances, not on Play";
    // The first step covers the time from 0 to 1/60 s, and an event at exactly 0 belongs to it.
    engine.StepFrame();
    EXPECT_THAT(log.calls, ElementsAre("Begin:"));
    // Twice the clip's length, so an event that fired again after the end would show in the log.
    engine.StepFrames(60);
    EXPECT_THAT(log.calls, ElementsAre("Begin:", "Hit:left", "End:"));
    EXPECT_THAT(childLog.calls, IsEmpty()) << "only the animated object's behaviours hear them";
}

TEST_F(AnimationTest, LoopingEventsFireOncePerLoopAndAHandlerMayStopPlayback) {
    auto& log = object.AddBehaviour<EventLog>();
    auto clip = Slide("Spin", 0.5f, WrapMode::Loop);
    clip->AddEvent(0, "Start").AddEvent(0.25f, "Half");
    Animation& animation = MakeAnimated({clip});

    animation.Play("Spin");
    engine.StepFrames(80);  // 1.33 s: past the middle of the third loop
    // The loops begin at 0, 0.5 and 1 s and reach their middle at 0.25, 0.75 and 1.25 s, all
    // before 1.33 s.
    EXPECT_THAT(log.calls, ElementsAre("Start:", "Half:", "Start:", "Half:", "Start:", "Half:"));

    log.calls.clear();
    log.stopOn = "Start";
    // These frames run on from 1.33 s to 1.83 s. Start comes at 1.5 s, and Half would follow at
    // 1.75 s if the handler had not stopped the clip.
    engine.StepFrames(30);
    EXPECT_THAT(log.calls, ElementsAre("Start:")) << "nothing after the handler stopped the clip";
    EXPECT_FALSE(animation.IsPlaying());
}

TEST_F(AnimationTest, UnscaledTimeRunsWhileTheGameIsPaused) {
    SceneObject& other = scene.CreateObject("Panel");
    Animation& scaled = MakeAnimated({Slide("Move", 1, WrapMode::Once)});
    Animation& unscaled = other.AddBehaviour<Animation>();
    unscaled.clips.push_back(Slide("Move", 1, WrapMode::Once));
    unscaled.useUnscaledTime = true;
    scaled.Play("Move");
    unscaled.Play("Move");

    // Set after both have started, so the two differ in nothing but the clock they follow. Thirty
    // frames then give 0 s on the scaled one and 0.5 s on the other.
    engine.GetEngine().GetTime().SetTimeScale(0);
    engine.StepFrames(30);
    EXPECT_FLOAT_EQ(scaled.GetTime("Move"), 0);
    EXPECT_NEAR(unscaled.GetTime("Move"), 0.5f, 1e-4);
    EXPECT_NEAR(other.GetLocalPosition().x, 5, 1e-3);
}

TEST_F(AnimationTest, PlayAutomaticallyStartsTheDefaultClipWhenEnabled) {
    // Inactive while the clips and the flag are set, because automatic play is decided at the
    // moment the object is enabled.
    object.SetActive(false);
    Animation& animation =
        MakeAnimated({Slide("Idle", 1, WrapMode::Loop), Slide("Appear", 1, WrapMode::Once)});
    animation.playAutomatically = true;
    // The second clip is named on purpose, so that starting the first one by default would fail
    // the check.
    animation.defaultClip = "Appear";
    object.SetActive(true);
    EXPECT_TRUE(animation.IsPlaying("Appear"));

    animation.defaultClip.clear();
    animation.Stop();
    EXPECT_TRUE(animation.Play()) << "without a default clip, the first one plays";
    EXPECT_TRUE(animation.IsPlaying("Idle"));
}

TEST_F(AnimationTest, CopiesShareClipsButPlayOnTheirOwn) {
    SceneObject& source = scene.CreateObject("Chip_Red");
    source.SetActive(false);
    Animation& original = source.AddBehaviour<Animation>();
    original.clips.push_back(Slide("Move", 1, WrapMode::Once));
    source.SetActive(true);
    original.Play("Move");
    engine.StepFrames(6);
    // The source is copied in the middle of its clip, at x = 1 after 0.1 s, so there is playback
    // that a copy could wrongly take over.
    source.SetActive(false);

    SceneObject& first = scene.Instantiate(source);
    SceneObject& second = scene.Instantiate(source);
    Animation& a = *first.GetBehaviour<Animation>();
    Animation& b = *second.GetBehaviour<Animation>();
    // Compares the pointers and not the contents: copies cost no clip data, and a change to the
    // clip would reach all who share it.
    EXPECT_EQ(a.clips[0], original.clips[0]) << "clip data is shared, not copied";
    EXPECT_FALSE(a.IsPlaying()) << "a copy does not inherit its source's playback";

    a.Play("Move");
    engine.StepFrames(30);
    EXPECT_NEAR(first.GetLocalPosition().x, 5, 1e-3) << "and it animates its own object";
    EXPECT_FALSE(b.IsPlaying());
    EXPECT_FLOAT_EQ(b.GetTime("Move"), 0);
    // The second copy stays where the source was when it was copied, untouched by the first one
    // playing the same shared clip.
    EXPECT_NEAR(second.GetLocalPosition().x, source.GetLocalPosition().x, 1e-6);
}

}  // namespace
}  // namespace chipfall
