/*
 * Checks what Instantiate makes of a dormant template: a live, separate object tree under the
 * given parent, with the fields and inner active flags carried over. RecordingBehaviour writes
 * each callback to the shared log, and the tests drain it between steps to see which calls came
 * from copying and which from the frame after it. The template itself must stay silent and
 * unchanged throughout.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "backends/headless/HeadlessEngine.h"
#include "support/RecordingBehaviour.h"

namespace chipfall {
namespace {

using testing::CallLog;
using testing::Drain;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::RecordingBehaviour;

class TemplateCopy : public ::testing::Test {
protected:
    // Declared first: the engine is torn down before it, and teardown still writes to it.
    CallLog log;
    // A dormant "Chip_Red" with a child "Shadow" that is switched off on its own.
    SceneObject& MakeTemplate() {
        SceneObject& chip = scene.CreateObject("Chip_Red");
        chip.SetActive(false);
        chip.SetLocalScale({0.9f, 0.9f, 1});
        chip.AddBehaviour<RecordingBehaviour>(log, "chip").configuredValue = 7;
        SceneObject& sparkle = scene.CreateObject("Sparkle", &chip);
        sparkle.AddBehaviour<RecordingBehaviour>(log, "sparkle");
        SceneObject& shadow = scene.CreateObject("Shadow", &chip);
        shadow.SetActive(false);
        shadow.AddBehaviour<RecordingBehaviour>(log, "shadow");
        return chip;
    }

    HeadlessEngine engine;
    Scene& scene = engine.GetScene();
};

TEST_F(TemplateCopy, TemplateStaysDormant) {
    MakeTemplate();
    engine.StepFrames(3);
    EXPECT_THAT(log, IsEmpty());
    // Find does not return an inactive object, so a template never stands in for one of its
    // copies.
    EXPECT_EQ(scene.Find("Chip_Red"), nullptr);
}

TEST_F(TemplateCopy, CopyIsANewLiveObjectAwokenParentFirst) {
    SceneObject& source = MakeTemplate();
    SceneObject& slot = scene.CreateObject("Slot_0x0");
    slot.SetLocalPosition({1, 1, 0});

    SceneObject& copy = scene.Instantiate(source, &slot);
    // "Shadow" is absent from the list: it is switched off in the copy too, so its behaviour is
    // not awoken.
    EXPECT_THAT(Drain(log), ElementsAre("chip.Awake", "chip.OnEnable", "sparkle.Awake", "sparkle.OnEnable"));
    EXPECT_EQ(copy.GetName(), "Chip_Red");
    EXPECT_EQ(copy.GetParent(), &slot);
    EXPECT_TRUE(copy.IsActiveInHierarchy());
    EXPECT_FALSE(copy.FindChild("Shadow")->IsActiveSelf()) << "inner flags are copied";
    // The copy keeps the template's local position of 0 under a slot at 1, which gives 1 in the
    // world.
    EXPECT_FLOAT_EQ(copy.GetPosition().x, 1);
    EXPECT_FLOAT_EQ(copy.GetLossyScale().x, 0.9f);
    EXPECT_EQ(copy.GetBehaviour<RecordingBehaviour>()->configuredValue, 7);
    EXPECT_EQ(scene.Find("Chip_Red"), &copy);

    engine.StepFrame();
    // The calls go phase by phase and not object by object: both Starts, then both Updates, then
    // both LateUpdates.
    EXPECT_THAT(Drain(log), ElementsAre("chip.Start", "sparkle.Start", "chip.Update", "sparkle.Update",
                                        "chip.LateUpdate", "sparkle.LateUpdate"));
}

TEST_F(TemplateCopy, CopiesAreIndependentOfTheTemplateAndOfEachOther) {
    SceneObject& source = MakeTemplate();
    SceneObject& first = scene.Instantiate(source);
    SceneObject& second = scene.Instantiate(source);

    // Changes a field, a transform and a child of one copy. Anything shared with the template or
    // with the second copy would show up there.
    first.GetBehaviour<RecordingBehaviour>()->configuredValue = 1;
    first.SetLocalPosition({3, 0, 0});
    first.FindChild("Sparkle")->SetName("Renamed");

    EXPECT_EQ(second.GetBehaviour<RecordingBehaviour>()->configuredValue, 7);
    EXPECT_EQ(source.GetBehaviour<RecordingBehaviour>()->configuredValue, 7);
    EXPECT_FLOAT_EQ(second.GetLocalPosition().x, 0);
    EXPECT_NE(second.FindChild("Sparkle"), nullptr);
    EXPECT_NE(source.FindChild("Sparkle"), nullptr);
    EXPECT_NE(first.GetBehaviour<RecordingBehaviour>(), source.GetBehaviour<RecordingBehaviour>());

    first.Destroy();
    engine.StepFrame();
    EXPECT_NE(second.GetBehaviour<RecordingBehaviour>(), nullptr);
    // "Sparkle" and "Shadow" are still there, so destroying a copy does not reach the template's
    // children.
    EXPECT_EQ(source.GetChildCount(), 2u);
}

TEST_F(TemplateCopy, CopyingALiveObjectIntoItselfCopiesItOnce) {
    SceneObject& root = scene.CreateObject("Root");
    scene.CreateObject("Leaf", &root);
    SceneObject& copy = scene.Instantiate(root, &root);
    // The root now holds "Leaf" and the copy, and the copy holds one "Leaf". Walking the children
    // while the copy already hangs among them would copy the copy as well.
    EXPECT_EQ(root.GetChildCount(), 2u);
    EXPECT_EQ(copy.GetChildCount(), 1u);
}

}  // namespace
}  // namespace chipfall
