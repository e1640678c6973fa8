/*
 * Checks which hooks a scene calls on its behaviours, and in what order, as objects and behaviours
 * are created, switched on and off, copied and destroyed. RecordingBehaviour logs its hooks under
 * a tag; a test changes the scene, steps the headless engine and compares the drained log with the
 * full sequence. Some changes show at once, inside the call that makes them, while others wait for
 * the next frame or for the end of the current one, so where a test drains matters as much as what
 * it expects. A few small behaviours change the scene from within a hook, while the scene is still
 * going through its lists.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backends/headless/HeadlessEngine.h"
#include "support/RecordingBehaviour.h"

namespace chipfall {
namespace {

using testing::CallLog;
using testing::Drain;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::RecordingBehaviour;

class SceneLifecycle : public ::testing::Test {
protected:
    // Declared first: the engine is torn down before it, and teardown still writes to it.
    CallLog log;
    HeadlessEngine engine;
    Scene& scene = engine.GetScene();
};

// Awake and OnEnable run inside AddBehaviour. Start waits for the first frame and is not repeated
// in the second.
TEST_F(SceneLifecycle, NewBehaviourIsAwokenAtOnceAndStartedBeforeItsFirstUpdate) {
    SceneObject& object = scene.CreateObject("A");
    object.AddBehaviour<RecordingBehaviour>(log, "a");
    EXPECT_THAT(Drain(log), ElementsAre("a.Awake", "a.OnEnable"));

    engine.StepFrame();
    EXPECT_THAT(Drain(log), ElementsAre("a.Start", "a.Update", "a.LateUpdate"));
    engine.StepFrame();
    EXPECT_THAT(Drain(log), ElementsAre("a.Update", "a.LateUpdate"));
}

// The age of the behaviour decides, not that of its object: s1 leads although First was created
// before Second. LateUpdate is a second pass that begins after the last Update. The first frame is
// dropped because it also holds the Start calls.
TEST_F(SceneLifecycle, UpdatesRunInCreationOrderAcrossObjects) {
    SceneObject& first = scene.CreateObject("First");
    SceneObject& second = scene.CreateObject("Second");
    second.AddBehaviour<RecordingBehaviour>(log, "s1");
    first.AddBehaviour<RecordingBehaviour>(log, "f1");
    second.AddBehaviour<RecordingBehaviour>(log, "s2");
    engine.StepFrame();
    Drain(log);
    engine.StepFrame();
    EXPECT_THAT(Drain(log), ElementsAre("s1.Update", "f1.Update", "s2.Update", "s1.LateUpdate",
                                        "f1.LateUpdate", "s2.LateUpdate"));
}

// The two frames stepped while inactive show that Awake is put off until activation itself, not
// just to the next frame.
TEST_F(SceneLifecycle, InactiveObjectDefersAwakeUntilActivatedAndGetsNoUpdate) {
    SceneObject& object = scene.CreateObject("A");
    object.SetActive(false);
    object.AddBehaviour<RecordingBehaviour>(log, "a");
    engine.StepFrames(2);
    EXPECT_THAT(log, IsEmpty());

    object.SetActive(true);
    EXPECT_THAT(Drain(log), ElementsAre("a.Awake", "a.OnEnable"));
    engine.StepFrame();
    EXPECT_THAT(Drain(log), ElementsAre("a.Start", "a.Update", "a.LateUpdate"));
}

TEST_F(SceneLifecycle, ActivationRunsParentFirstAndDeactivationChildrenFirst) {
    SceneObject& parent = scene.CreateObject("Parent");
    SceneObject& child = scene.CreateObject("Child", &parent);
    SceneObject& grandchild = scene.CreateObject("Grandchild", &child);
    parent.AddBehaviour<RecordingBehaviour>(log, "p");
    child.AddBehaviour<RecordingBehaviour>(log, "c");
    grandchild.AddBehaviour<RecordingBehaviour>(log, "g");
    Drain(log);

    parent.SetActive(false);
    EXPECT_THAT(Drain(log), ElementsAre("g.OnDisable", "c.OnDisable", "p.OnDisable"));
    // Two separate states: the grandchild's own switch stays on while an inactive ancestor keeps
    // it off. That switch is what lets the parent's return bring it back.
    EXPECT_FALSE(grandchild.IsActiveInHierarchy());
    EXPECT_TRUE(grandchild.IsActiveSelf());

    parent.SetActive(true);
    EXPECT_THAT(Drain(log), ElementsAre("p.OnEnable", "c.OnEnable", "g.OnEnable"));
}

// The child's own switch outlasts the parent going off and on, so its behaviour is not even
// awoken.
TEST_F(SceneLifecycle, ChildInactiveOnItsOwnStaysDormantWhenParentActivates) {
    SceneObject& parent = scene.CreateObject("Parent");
    SceneObject& child = scene.CreateObject("Child", &parent);
    child.SetActive(false);
    child.AddBehaviour<RecordingBehaviour>(log, "c");
    parent.SetActive(false);
    parent.SetActive(true);
    EXPECT_THAT(log, IsEmpty());
}

TEST_F(SceneLifecycle, DisabledBehaviourIsAwokenButNotEnabledOrUpdated) {
    SceneObject& object = scene.CreateObject("A");
    auto& behaviour = object.AddBehaviour<RecordingBehaviour>(log, "a");
    behaviour.SetEnabled(false);
    // The behaviour was live from the moment it was added, so disabling it adds an OnDisable to an
    // OnEnable already given. Its Start is still owed and comes in the first frame after it is
    // enabled.
    EXPECT_THAT(Drain(log), ElementsAre("a.Awake", "a.OnEnable", "a.OnDisable"));
    engine.StepFrames(2);
    EXPECT_THAT(log, IsEmpty());

    behaviour.SetEnabled(true);
    engine.StepFrame();
    EXPECT_THAT(Drain(log), ElementsAre("a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"));
}

TEST_F(SceneLifecycle, DestroyTakesEffectAtTheEndOfTheFrameChildrenFirst) {
    SceneObject& parent = scene.CreateObject("Parent");
    SceneObject& child = scene.CreateObject("Child", &parent);
    parent.AddBehaviour<RecordingBehaviour>(log, "p");
    child.AddBehaviour<RecordingBehaviour>(log, "c");
    engine.StepFrame();
    Drain(log);

    // The handles turn false once the objects are freed. The plain references dangle by then, so
    // after the step only the handles and the scene may be asked.
    Ref<SceneObject> parentRef(parent), childRef(child);
    // Only marks the object and its subtree. Both can still be found and get one more Update and
    // LateUpdate before they go.
    parent.Destroy();
    EXPECT_TRUE(parentRef) << "still there until the end of the frame";
    EXPECT_TRUE(child.IsDestroying());
    EXPECT_EQ(scene.Find("Child"), &child);

    engine.StepFrame();
    EXPECT_THAT(Drain(log), ElementsAre("p.Update", "c.Update", "p.LateUpdate", "c.LateUpdate", "c.OnDisable",
                                        "c.OnDestroy", "p.OnDisable", "p.OnDestroy"));
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(scene.Find("Parent"), nullptr);
    EXPECT_EQ(scene.GetObjectCount(), 0u);
}

// OnDisable and OnDestroy answer an earlier OnEnable and Awake; this behaviour had neither, so it
// goes without a call.
TEST_F(SceneLifecycle, NeverAwokenBehaviourGetsNoOnDestroy) {
    SceneObject& object = scene.CreateObject("A");
    object.SetActive(false);
    object.AddBehaviour<RecordingBehaviour>(log, "a");
    object.Destroy();
    engine.StepFrame();
    EXPECT_THAT(log, IsEmpty());
}

TEST_F(SceneLifecycle, RemovedBehaviourStopsUpdatingAndLeavesAtTheEndOfTheFrame) {
    SceneObject& object = scene.CreateObject("A");
    auto& removed = object.AddBehaviour<RecordingBehaviour>(log, "r");
    object.AddBehaviour<RecordingBehaviour>(log, "k");
    engine.StepFrame();
    Drain(log);

    object.RemoveBehaviour(removed);
    // Lookups pass over the removed behaviour at once, although its OnDisable and OnDestroy are
    // still to come. It also gets no further update, whereas a destroyed object is updated until
    // its last frame ends.
    EXPECT_EQ(object.GetBehaviour<RecordingBehaviour>()->tag, "k");
    engine.StepFrame();
    EXPECT_THAT(Drain(log), ElementsAre("k.Update", "k.LateUpdate", "r.OnDisable", "r.OnDestroy"));
    EXPECT_EQ(object.GetBehaviourCount(), 1u);
}

// A behaviour that, when destroyed, spawns a child under its own doomed object: the newcomer must
// still get its OnDestroy before it is freed with the rest.
class SpawnsOnDestroy : public BehaviourOf<SpawnsOnDestroy> {
public:
    // In log(&log) the first name is the member and the second the parameter, so the address kept
    // is that of the caller's log.
    explicit SpawnsOnDestroy(CallLog& log) : log(&log) {}
    CallLog* log;

protected:
    void OnDestroy() override {
        SceneObject& late = GetScene().CreateObject("Late", &Object());
        late.AddBehaviour<RecordingBehaviour>(*log, "late");
    }
};

TEST_F(SceneLifecycle, ObjectsAddedToADyingSubtreeAreDestroyedProperly) {
    SceneObject& object = scene.CreateObject("A");
    object.AddBehaviour<SpawnsOnDestroy>(log);
    object.Destroy();
    engine.StepFrame();
    // The newcomer's whole life fits into the teardown: it is awoken and enabled as usual, then
    // disabled and destroyed, with no Start because no update reaches it.
    EXPECT_THAT(Drain(log), ElementsAre("late.Awake", "late.OnEnable", "late.OnDisable", "late.OnDestroy"));
    EXPECT_EQ(scene.GetObjectCount(), 0u);
}

TEST_F(SceneLifecycle, ObjectCreatedDuringUpdateStartsNextFrame) {
    class Spawner : public BehaviourOf<Spawner> {
    public:
        explicit Spawner(CallLog& log) : log(&log) {}
        CallLog* log;
        // Keeps it to one spawn; without it the second frame would log another n.Awake and
        // n.OnEnable.
        bool spawned = false;

    protected:
        void Update() override {
            if (spawned) return;
            spawned = true;
            GetScene().CreateObject("Spawned").AddBehaviour<RecordingBehaviour>(*log, "n");
        }
    };
    scene.CreateObject("Spawner").AddBehaviour<Spawner>(log);
    engine.StepFrame();
    // The newcomer is awake but gets nothing more in this frame, not even LateUpdate, although
    // that pass had not begun when it was added.
    EXPECT_THAT(Drain(log), ElementsAre("n.Awake", "n.OnEnable"));
    engine.StepFrame();
    EXPECT_THAT(Drain(log), ElementsAre("n.Start", "n.Update", "n.LateUpdate"));
}

TEST_F(SceneLifecycle, MessagesReachEveryBehaviourOfAnActiveObjectOnly) {
    SceneObject& object = scene.CreateObject("A");
    object.AddBehaviour<RecordingBehaviour>(log, "a");
    object.AddBehaviour<RecordingBehaviour>(log, "b");
    SceneObject& silent = scene.CreateObject("NoHandlers");
    Drain(log);

    object.SendMessage("JellyCrush");
    silent.SendMessage("JellyCrush");
    EXPECT_THAT(Drain(log), ElementsAre("a.Message:JellyCrush", "b.Message:JellyCrush"));

    object.SetActive(false);
    // Deactivation logs its own OnDisable calls, which must go before the log can show that the
    // message went nowhere.
    Drain(log);
    object.SendMessage("JellyCrush");
    EXPECT_THAT(log, IsEmpty());
}

// Logs its Update and LateUpdate only, or its LateUpdate only; Silent has neither, as most of a
// board's behaviours, and drops out of the scene's per-frame lists after its first frame.
class Ticker : public BehaviourOf<Ticker> {
public:
    Ticker(CallLog& log, std::string tag, bool updates = true)
        : log(&log), tag(std::move(tag)), updates(updates) {}
    CallLog* log;
    std::string tag;
    bool updates;

protected:
    void Update() override {
        // Calls the base and does not simply return, so the scene sees the same as with a
        // behaviour that has no Update of its own.
        if (!updates) return Behaviour::Update();
        log->push_back(tag + ".U");
    }
    void LateUpdate() override { log->push_back(tag + ".L"); }
};

class Silent : public BehaviourOf<Silent> {};

TEST_F(SceneLifecycle, UpdatesKeepCreationOrderAsBehavioursComeAndGo) {
    // Enough coming and going that the lists close their gaps more than once.
    std::vector<SceneObject*> objects;
    for (int i = 0; i < 150; ++i) {
        SceneObject& object = scene.CreateObject("O" + std::to_string(i));
        object.AddBehaviour<Silent>();
        // Each third Ticker, from 0 on, has no Update, so the update list and the late update list
        // hold different behaviours and close different gaps.
        object.AddBehaviour<Ticker>(log, std::to_string(i), i % 3 != 0);
        object.AddBehaviour<Silent>();
        objects.push_back(&object);
    }
    SceneObject& source = scene.CreateObject("Source");
    source.AddBehaviour<Silent>();
    source.AddBehaviour<Ticker>(log, "copy");
    // Switched off before its first frame, so the source itself logs nothing. Its copies come up
    // active all the same, which is why copy.U and copy.L are expected below.
    source.SetActive(false);
    // Two frames, so that the behaviours without hooks have dropped out before objects are
    // destroyed.
    engine.StepFrames(2);
    Drain(log);

    for (int i = 0; i < 150; ++i) {
        // Takes the 75 even objects and the last one, which leaves the 74 odd ones from 1 to 147
        // and gaps at both ends of the lists.
        if (i % 2 == 0 || i == 149) objects[i]->Destroy();
    }
    // A copy destroyed before its first frame must not disturb the order of the others.
    scene.Instantiate(source).Destroy();
    engine.StepFrame();
    // Going off and on again keeps its old place: object 1 is still expected first.
    objects[1]->SetActive(false);
    objects[1]->SetActive(true);
    scene.CreateObject("New").AddBehaviour<Ticker>(log, "new");
    // A kept copy comes back as a new behaviour, after every older one.
    scene.Instantiate(source);
    Drain(log);
    engine.StepFrame();

    CallLog expected;
    for (const char* phase : {"U", "L"}) {
        // Gives 1.U, 5.U, 7.U and so on, without 3.U because 3 is a multiple of 3; the second pass
        // has 1.L, 3.L, 5.L. In both, new and then copy follow the older ones.
        for (int i = 1; i < 149; i += 2) {
            if (phase[0] == 'L' || i % 3 != 0) expected.push_back(std::to_string(i) + "." + phase);
        }
        expected.push_back(std::string("new.") + phase);
        expected.push_back(std::string("copy.") + phase);
    }
    EXPECT_EQ(Drain(log), expected);
}

// Switches another behaviour on in its Update, as a button's press shows a page.
class Enabler : public BehaviourOf<Enabler> {
public:
    Enabler(CallLog& log, std::string tag) : log(&log), tag(std::move(tag)) {}
    CallLog* log;
    std::string tag;
    // Not owned. Cleared after use, so setting it once causes one switch, in the next frame.
    Behaviour* target = nullptr;

protected:
    void Update() override {
        log->push_back(tag + ".U");
        if (target) target->SetEnabled(true);
        target = nullptr;
    }
};

TEST_F(SceneLifecycle, ABehaviourSwitchedOnDuringTheUpdatesIsUpdatedInTheSameFrameOnlyIfItComesLater) {
    SceneObject& object = scene.CreateObject("A");
    auto& earlier = object.AddBehaviour<Ticker>(log, "earlier");
    auto& enabler = object.AddBehaviour<Enabler>(log, "enabler");
    auto& later = object.AddBehaviour<Ticker>(log, "later");
    engine.StepFrame();
    earlier.SetEnabled(false);
    later.SetEnabled(false);
    // Behaviours without hooks, enough that the lists close their gaps, those two's among them.
    for (int i = 0; i < 100; ++i) scene.CreateObject("S").AddBehaviour<Silent>();
    engine.StepFrames(3);
    Drain(log);

    enabler.target = &later;
    engine.StepFrame();
    // The pass has not reached later yet when enabler switches it on, so it is updated in this
    // same frame.
    EXPECT_THAT(Drain(log), ElementsAre("enabler.U", "later.U", "later.L"));

    enabler.target = &earlier;
    engine.StepFrame();
    // The place of earlier has already gone by, so it misses this Update. The LateUpdate pass
    // starts afterwards and includes it, and in the next frame it is back in front of enabler,
    // where it was created.
    EXPECT_THAT(Drain(log), ElementsAre("enabler.U", "later.U", "earlier.L", "later.L"));
    engine.StepFrame();
    EXPECT_THAT(Drain(log), ElementsAre("earlier.U", "enabler.U", "later.U", "earlier.L", "later.L"));
}

TEST_F(SceneLifecycle, SceneTeardownDestroysEverythingThatWasAwoken) {
    // Declared outside the block because the engine writes to it while being destroyed at the
    // closing brace.
    CallLog teardown;
    {
        HeadlessEngine local;
        SceneObject& root = local.GetScene().CreateObject("Root");
        local.GetScene().CreateObject("Child", &root).AddBehaviour<RecordingBehaviour>(teardown, "c");
        root.AddBehaviour<RecordingBehaviour>(teardown, "r");
        Drain(teardown);
    }
    // No frame was stepped, so there was no Start, yet having been awoken is enough to be disabled
    // and destroyed in full, the child before its parent.
    EXPECT_THAT(teardown, ElementsAre("c.OnDisable", "c.OnDestroy", "r.OnDisable", "r.OnDestroy"));
}

}  // namespace
}  // namespace chipfall
