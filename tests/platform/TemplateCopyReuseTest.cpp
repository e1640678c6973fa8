/*
 * Takes copies of a template through use, destruction and a new Instantiate, and checks that a
 * copy handed out again cannot be told from a fresh one. Describe turns an object tree into text
 * and the call log records the behaviours' callbacks; both are taken from a fresh copy first and
 * compared with a later one. UseAndDestroy does the dirtying: it changes a copy, destroys it and
 * steps a frame, so that the next Instantiate can take it up. The tests then vary what happens in
 * between: the copy's shape, the template's values, or which template is copied.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>

#include "backends/headless/HeadlessEngine.h"
#include "platform/Animation.h"
#include "platform/LineRenderer.h"
#include "platform/SpriteRenderer.h"
#include "support/RecordingBehaviour.h"

namespace chipfall {
namespace {

using testing::CallLog;
using testing::Drain;
using testing::RecordingBehaviour;

// Writes into the log after a second of game time, unless its routine was ended before.
class Timer : public BehaviourOf<Timer> {
public:
    explicit Timer(CallLog& log) : log_(&log) {}
    void Arm() { StartRoutine(Ring(log_)); }

private:
    // Static, with the log as a parameter: the coroutine keeps its own copy of the pointer across
    // the wait and does not reach through the Timer when it resumes.
    static Routine Ring(CallLog* log) {
        co_await WaitSeconds(1);
        log->push_back("ring");
    }
    CallLog* log_;
};

// Everything a copy is made of, as text: names, local transforms, own activity, behaviours with
// their configured fields and liveness, children in order.
void Describe(const SceneObject& object, std::ostream& out) {
    // Of the transform, x and y of position and scale and the turn about z go into the text. A
    // difference in another component would not show in a comparison.
    const Vector3 p = object.GetLocalPosition();
    const Vector3 s = object.GetLocalScale();
    out << object.GetName() << " at " << p.x << "," << p.y << " scale " << s.x << "," << s.y << " turn "
        << object.GetLocalEulerAngles().z << (object.IsActiveSelf() ? " on" : " off")
        << (object.IsActiveInHierarchy() ? "" : " dormant") << (object.IsDestroying() ? " doomed" : "")
        << " [";
    for (size_t i = 0; i < object.GetBehaviourCount(); ++i) {
        const Behaviour& behaviour = object.GetBehaviourAt(i);
        out << (behaviour.IsEnabled() ? " enabled" : " disabled")
            << (behaviour.IsActiveAndEnabled() ? "/live" : "");
        // A behaviour's fields appear for the types cast to here. One of another type, such as
        // Timer, shows just its flags and whether a routine of its own is running, so a new
        // behaviour in the template needs its own branch to be compared.
        if (const auto* recording = dynamic_cast<const RecordingBehaviour*>(&behaviour))
            out << " " << recording->tag << "=" << recording->configuredValue;
        if (const auto* sprite = dynamic_cast<const SpriteRenderer*>(&behaviour))
            out << " sprite " << sprite->sprite << " " << sprite->sortingLayerName << " " << sprite->color.a;
        if (const auto* line = dynamic_cast<const LineRenderer*>(&behaviour))
            out << " line of " << line->GetPositionCount() << " " << line->startWidth;
        if (const auto* animation = dynamic_cast<const Animation*>(&behaviour)) {
            out << " animation of " << animation->clips.size() << " default " << animation->defaultClip
                << (animation->playAutomatically ? " auto" : "")
                << (animation->IsPlaying() ? " playing" : "");
            // The time is written for stopped clips too, so a play position left over from the
            // copy's earlier use changes the text even when nothing is playing.
            for (const auto& clip : animation->clips)
                out << " " << clip->name << "@" << animation->GetTime(clip->name)
                    << (animation->IsPlaying(clip->name) ? "+" : "");
        }
        // A Timer that was armed and not cleaned up would add " running", which a fresh copy
        // lacks.
        if (behaviour.GetScene().GetEngine().GetRoutines().CountOf(&behaviour) > 0) out << " running";
    }
    out << " ] {";
    for (size_t i = 0; i < object.GetChildCount(); ++i) {
        out << " ";
        // Children are written in order and nested in braces, so an extra, missing or reordered
        // child changes the text as well.
        Describe(object.GetChild(i), out);
    }
    out << " }";
}

std::string Describe(const SceneObject& object) {
    std::ostringstream out;
    Describe(object, out);
    return out.str();
}

class TemplateCopyReuse : public ::testing::Test {
protected:
    // Declared first: the engine is torn down before it, and teardown still writes to it.
    CallLog log;
    HeadlessEngine engine;
    // The order of these members matters: slot needs scene, and source is built by MakeTemplate,
    // which uses both scene and log. Moving source above them would use references that are not
    // yet bound.
    Scene& scene = engine.GetScene();
    SceneObject& slot = scene.CreateObject("Slot_0x0");
    SceneObject& source = MakeTemplate();

    // A dormant chip with a timer and a picture, a "Sparkle" child and a "Shadow" child that is
    // switched off on its own.
    SceneObject& MakeTemplate() {
        SceneObject& chip = scene.CreateObject("Chip_Red");
        // Switched off before any behaviour is added, so the template writes nothing to the log
        // and the calls found there later come from copies.
        chip.SetActive(false);
        chip.SetLocalPosition({0.1f, 0.2f, 0});
        chip.SetLocalScale({0.9f, 0.9f, 1});
        chip.AddBehaviour<RecordingBehaviour>(log, "chip").configuredValue = 7;
        chip.AddBehaviour<Timer>(log);
        auto& sprite = chip.AddBehaviour<SpriteRenderer>();
        sprite.sprite = "Chip_Red";
        sprite.sortingLayerName = "Chips";
        auto& animation = chip.AddBehaviour<Animation>();
        animation.clips = {Clip("Pulse", AnimationClip::Property::ScaleX),
                           Clip("Fade", AnimationClip::Property::PositionY)};
        animation.defaultClip = "Pulse";
        SceneObject& sparkle = scene.CreateObject("Sparkle", &chip);
        sparkle.SetLocalEulerAngles({0, 0, 15});
        sparkle.AddBehaviour<RecordingBehaviour>(log, "sparkle");
        sparkle.AddBehaviour<LineRenderer>().startWidth = 0.2f;
        SceneObject& shadow = scene.CreateObject("Shadow", &chip);
        shadow.SetActive(false);
        shadow.AddBehaviour<RecordingBehaviour>(log, "shadow");
        return chip;
    }

    // Builds a clip one second long with a single curve whose keys run from 0.5 to 1. The value
    // differs at each moment, so an animation resumed at a wrong time would also give a wrong
    // scale or position.
    static std::shared_ptr<AnimationClip> Clip(const std::string& name, AnimationClip::Property property) {
        auto clip = std::make_shared<AnimationClip>();
        clip->name = name;
        clip->length = 1;
        clip->AddCurve("", property, {{0, 0.5f}, {1, 1}});
        return clip;
    }

    // Fades a clip of the copy in for a few frames and tells how it looks then.
    std::string PlayFor(SceneObject& copy) {
        // The fade takes 0.2 s, which is 12 frames of 1/60 s. Five frames stop at about 0.083 s,
        // in the middle of the blend, where leftover state of either clip would show.
        copy.GetBehaviour<Animation>()->CrossFade("Fade", 0.2f);
        engine.StepFrames(5);
        const std::string looks = Describe(copy);
        // Drops the calls of these frames, so what the caller reads from the log next belongs to
        // its own steps.
        Drain(log);
        return looks;
    }

    // A copy, played with until it differs from the template in every way a copy can differ
    // without changing shape, then destroyed; returns where it lived.
    uintptr_t UseAndDestroy(const std::function<void(SceneObject&)>& alsoChange = {}) {
        SceneObject& copy = scene.Instantiate(source, &slot);
        // One frame as a live object first, so the copy has been started before it is changed.
        engine.StepFrame();
        copy.SetName("Chip_Blue");
        copy.SetLocalPosition({3, 4, 0});
        copy.SetLocalScale({2, 2, 1});
        copy.GetBehaviour<RecordingBehaviour>()->configuredValue = 99;
        // Leaves a routine waiting for a second. The copy is destroyed a few frames later, so
        // "ring" must never reach the log.
        copy.GetBehaviour<Timer>()->Arm();
        copy.GetBehaviour<SpriteRenderer>()->sprite = "Chip_Blue";
        copy.GetBehaviour<SpriteRenderer>()->color.a = 0.25f;
        copy.GetBehaviour<SpriteRenderer>()->SetEnabled(false);
        auto& animation = *copy.GetBehaviour<Animation>();
        animation.Play("Pulse");
        // A fade begun on top of a playing clip leaves both clips with state of their own to be
        // reset.
        animation.CrossFade("Fade", 0.5f);
        animation.defaultClip = "Fade";
        copy.FindChild("Sparkle")->GetBehaviour<LineRenderer>()->SetPositionCount(5);
        engine.StepFrames(3);
        // Both flags are now the opposite of the template's, where "Sparkle" is on and "Shadow" is
        // off.
        copy.FindChild("Sparkle")->SetActive(false);
        copy.FindChild("Shadow")->SetActive(true);
        // Runs last, because the changes above look up children and behaviours that a callback may
        // remove.
        if (alsoChange) alsoChange(copy);
        // This frame lets a child destroyed by the callback go before the copy itself is
        // destroyed. The one after Destroy completes the copy's own removal.
        engine.StepFrame();
        copy.Destroy();
        engine.StepFrame();
        Drain(log);
        // A number and not a pointer: the caller may compare it with a later copy's address but
        // has no object to use.
        return reinterpret_cast<uintptr_t>(&copy);
    }
};

TEST_F(TemplateCopyReuse, AKeptCopyComesBackExactlyAsAFreshCopyWould) {
    SceneObject& fresh = scene.Instantiate(source, &slot);
    const std::string freshLooks = Describe(fresh);
    // Drained straight after Instantiate, so it holds just the calls made while copying. Those of
    // the first frame are taken separately below.
    const CallLog freshCalls = Drain(log);
    engine.StepFrame();
    const CallLog freshFrame = Drain(log);
    const std::string freshPlaying = PlayFor(fresh);
    fresh.Destroy();
    engine.StepFrame();
    Drain(log);
    // Counted after the first copy is gone, as the base for the check below: a new copy must add
    // three objects, the chip, "Sparkle" and "Shadow". Kept copies must not be counted, or the sum
    // would be off.
    const size_t objects = scene.GetObjectCount();

    Ref<SceneObject> oldObject;
    Ref<Behaviour> oldBehaviour;
    // The handles are set while the copy is still alive, so they refer to the very object whose
    // address is returned.
    const uintptr_t home = UseAndDestroy([&](SceneObject& copy) {
        oldObject = &copy;
        oldBehaviour = copy.GetBehaviour<RecordingBehaviour>();
    });
    EXPECT_FALSE(oldObject) << "handles to the destroyed copy read as none";
    EXPECT_FALSE(oldBehaviour);

    SceneObject& again = scene.Instantiate(source, &slot);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(&again), home) << "the destroyed copy was kept and reused";
    EXPECT_EQ(Describe(again), freshLooks);
    EXPECT_EQ(Drain(log), freshCalls) << "Awake and OnEnable, parent first, as for a fresh copy";
    EXPECT_EQ(scene.GetObjectCount(), objects + 3);
    // The template has the same name but is dormant, and Find passes over it. The name set during
    // the earlier use must no longer be found either.
    EXPECT_EQ(scene.Find("Chip_Red"), &again);
    EXPECT_EQ(scene.Find("Chip_Blue"), nullptr);
    // Asked again because the same address is now in use: a handle that went by the address alone
    // would come back to life here.
    EXPECT_FALSE(oldObject) << "the new copy is a new object to old handles";
    engine.StepFrame();
    EXPECT_EQ(Drain(log), freshFrame) << "Start before the first Update, in creation order";
    EXPECT_EQ(PlayFor(again), freshPlaying) << "its animation starts from nothing";
    // Two seconds are longer than the Timer's wait of one, and PlayFor has just emptied the log,
    // so a surviving routine would have written "ring" by now.
    engine.StepSeconds(2);
    EXPECT_THAT(log, ::testing::Not(::testing::Contains("ring"))) << "the old copy's routine is gone";
}

TEST_F(TemplateCopyReuse, ACopyWhoseShapeChangedComesBackWithTheTemplatesShape) {
    SceneObject& other = scene.CreateObject("Other");
    // This copy stays alive, as do those made in the loop, so each round needs another object and
    // cannot pass by getting this one back.
    const std::string freshLooks = Describe(scene.Instantiate(source, &slot));
    const struct {
        const char* change;
        std::function<void(SceneObject&)> apply;
    } cases[] = {
        {"a child added", [&](SceneObject& copy) { scene.CreateObject("Extra", &copy); }},
        {"a child destroyed", [](SceneObject& copy) { copy.FindChild("Sparkle")->Destroy(); }},
        {"a child moved away", [&](SceneObject& copy) { copy.FindChild("Shadow")->SetParent(&other); }},
        {"a behaviour added",
         [&](SceneObject& copy) { copy.AddBehaviour<RecordingBehaviour>(log, "extra"); }},
        {"a behaviour removed",
         [](SceneObject& copy) { copy.RemoveBehaviour(*copy.GetBehaviour<SpriteRenderer>()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        // Each change adds, removes or moves a part, so resetting values alone would not be
        // enough. Only the looks are compared: the test leaves open whether the object is repaired
        // or a new one is built.
        UseAndDestroy(c.apply);
        SceneObject& again = scene.Instantiate(source, &slot);
        EXPECT_EQ(Describe(again), freshLooks);
    }
}

TEST_F(TemplateCopyReuse, ATemplateChangedSinceIsCopiedAsItIsNow) {
    UseAndDestroy();
    // Changed after the copy was destroyed, so values stored at that moment would be stale. They
    // have to be read from the template at Instantiate.
    source.GetBehaviour<RecordingBehaviour>()->configuredValue = 8;
    source.SetLocalPosition({-1, 0, 0});
    source.FindChild("Shadow")->SetActive(true);
    SceneObject& again = scene.Instantiate(source, &slot);
    EXPECT_EQ(again.GetBehaviour<RecordingBehaviour>()->configuredValue, 8);
    EXPECT_FLOAT_EQ(again.GetLocalPosition().x, -1);
    EXPECT_TRUE(again.FindChild("Shadow")->IsActiveInHierarchy());
}

TEST_F(TemplateCopyReuse, AKeptCopyBecomesACopyOfAnotherTemplateOfTheSameShape) {
    // The blue chip is built like the red one, with other names and values.
    SceneObject& blue = MakeTemplate();
    blue.SetName("Chip_Blue");
    blue.GetBehaviour<RecordingBehaviour>()->configuredValue = 3;
    blue.GetBehaviour<SpriteRenderer>()->sprite = "Chip_Blue";
    blue.GetBehaviour<Animation>()->defaultClip = "Fade";
    blue.FindChild("Sparkle")->SetLocalPosition({0.5f, 0, 0});
    SceneObject& fresh = scene.Instantiate(blue, &slot);
    // Taken from a copy of blue while red still exists, as the text that a former red copy must
    // match later.
    const std::string freshLooks = Describe(fresh);
    fresh.Destroy();
    engine.StepFrame();

    const uintptr_t home = UseAndDestroy();
    source.Destroy();  // the red template is gone; its kept copy still serves
    engine.StepFrame();
    SceneObject& again = scene.Instantiate(blue, &slot);
    // The same address proves that the object used as a red chip now serves as a blue one, and was
    // not just replaced by a new copy.
    EXPECT_EQ(reinterpret_cast<uintptr_t>(&again), home);
    EXPECT_EQ(Describe(again), freshLooks);

    // An object without children or behaviours, while the destroyed copies had two children and
    // four behaviours on the chip. Taking one of those would show in the counts.
    SceneObject& plain = scene.CreateObject("Plain");
    plain.SetActive(false);
    SceneObject& other = scene.Instantiate(plain);
    EXPECT_EQ(other.GetChildCount(), 0u) << "a copy of another shape is never taken";
    EXPECT_EQ(other.GetBehaviourCount(), 0u);
}

}  // namespace
}  // namespace chipfall
