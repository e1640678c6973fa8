/*
 * Runs small coroutines on a headless engine and checks when they start, wait, nest, stop and
 * fail. A test starts a coroutine through a Host, steps the engine frame by frame and compares the
 * log with the exact order it expects. Drain hands the log over and leaves it empty, so an
 * expectation covers only what came since the last drain. The coroutines report through pointers
 * to logs, counters and flags that the test owns, so these must outlive the routines that use
 * them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "backends/headless/HeadlessEngine.h"
#include "support/RecordingBehaviour.h"

namespace chipfall {
namespace {

using testing::CallLog;
using testing::Drain;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::RecordingBehaviour;

// A bare owner: a routine is started through a live behaviour, and this one adds no entries of its
// own to the log.
struct Host : BehaviourOf<Host> {};

// Writes its tag when it is destroyed: shows when a routine's frame goes away.
struct Guard {
    // Not owned. The destructor writes through it, so the log must outlive the coroutine frame
    // that holds the guard.
    CallLog* log;
    std::string tag;
    ~Guard() { log->push_back(tag + ".gone"); }
};

// Takes one frame per step: with tag "t" and 2 steps it logs t0 on start, t1 in the first frame
// and t.end in the second. The tag comes by value because the frame lives on after the starting
// call has returned; a reference to a temporary would dangle at the first resume.
Routine Ticker(CallLog* log, std::string tag, int steps) {
    for (int i = 0; i < steps; ++i) {
        log->push_back(tag + std::to_string(i));
        co_await NextFrame();
    }
    log->push_back(tag + ".end");
}

Routine Child(CallLog* log) {
    Guard guard{log, "child"};
    log->push_back("child.begin");
    co_await NextFrame();
    log->push_back("child.end");
}

// The child's guard is a local of the child's body, so it goes before the await returns:
// child.gone comes ahead of parent.after.
Routine Parent(CallLog* log) {
    Guard guard{log, "parent"};
    log->push_back("parent.begin");
    co_await Child(log);
    log->push_back("parent.after");
}

// Has no end of its own, so its guard's entry can only come from the frame being destroyed while
// it waits.
Routine Forever(CallLog* log, std::string tag) {
    Guard guard{log, tag};
    while (true) co_await NextFrame();
}

class Routines : public ::testing::Test {
protected:
    // Declared first: the engine is torn down before it, and teardown still writes to it.
    CallLog log;
    Host& MakeHost(const std::string& name = "Host") { return scene.CreateObject(name).AddBehaviour<Host>(); }
    // Steps first and asks afterwards, so the smallest count is 1. A result of 0 means the routine
    // was still running after limit frames.
    size_t FramesUntilDone(RoutineId id, size_t limit = 1000) {
        for (size_t frames = 1; frames <= limit; ++frames) {
            engine.StepFrame();
            if (!engine.GetEngine().GetRoutines().IsRunning(id)) return frames;
        }
        return 0;
    }

    HeadlessEngine engine;
    // Members are initialised in the order they are declared, so this must stay below engine.
    Scene& scene = engine.GetScene();
};

TEST_F(Routines, StartRunsToTheFirstWaitThenOneStepPerFrame) {
    Host& host = MakeHost();
    host.StartRoutine(Ticker(&log, "t", 2));
    EXPECT_THAT(Drain(log), ElementsAre("t0"));
    engine.StepFrame();
    EXPECT_THAT(Drain(log), ElementsAre("t1"));
    engine.StepFrame();
    EXPECT_THAT(Drain(log), ElementsAre("t.end"));
    EXPECT_EQ(engine.GetEngine().GetRoutines().Count(), 0u);
}

TEST_F(Routines, ResumeAfterUpdateBeforeLateUpdateInStartOrder) {
    SceneObject& object = scene.CreateObject("A");
    object.AddBehaviour<RecordingBehaviour>(log, "a");
    Host& late = MakeHost("Late");
    Host& early = MakeHost("Early");
    engine.StepFrame();
    early.StartRoutine(Ticker(&log, "first", 3));
    late.StartRoutine(Ticker(&log, "second", 3));
    Drain(log);
    engine.StepFrame();
    EXPECT_THAT(Drain(log), ElementsAre("a.Update", "first1", "second1", "a.LateUpdate"));
}

// One frame is enough for all the rest: the child's end resumes the parent in the same step.
TEST_F(Routines, AwaitedChildRunsInsideTheCallerAndResumesIt) {
    Host& host = MakeHost();
    host.StartRoutine(Parent(&log));
    EXPECT_THAT(Drain(log), ElementsAre("parent.begin", "child.begin"));
    engine.StepFrame();
    EXPECT_THAT(Drain(log), ElementsAre("child.end", "child.gone", "parent.after", "parent.gone"));
}

// Calls itself through awaits, so depth 2 makes a chain of three routines in which only the
// innermost waits for frames.
Routine Nested(CallLog* log, int depth, int frames) {
    const std::string tag = "depth" + std::to_string(depth);
    log->push_back(tag + ".begin");
    if (depth == 0) {
        for (int i = 0; i < frames; ++i) co_await NextFrame();
    } else {
        co_await Nested(log, depth - 1, frames);
    }
    log->push_back(tag + ".end");
}

// A child that ends without waiting hands straight back; one that waits is resumed on its own,
// and its end resumes the whole chain of callers in that same step, innermost first.
TEST_F(Routines, NestedChildrenEndInnermostFirstWithOrWithoutAWait) {
    Host& host = MakeHost();
    // With 0 frames nothing in the chain waits, so it is over before StartRoutine returns, and the
    // id is 0: there is no routine left to ask about or stop.
    EXPECT_EQ(host.StartRoutine(Nested(&log, 2, 0)), 0u);
    EXPECT_THAT(Drain(log), ElementsAre("depth2.begin", "depth1.begin", "depth0.begin", "depth0.end",
                                        "depth1.end", "depth2.end"));

    const RoutineId id = host.StartRoutine(Nested(&log, 2, 2));
    EXPECT_THAT(Drain(log), ElementsAre("depth2.begin", "depth1.begin", "depth0.begin"));
    // Ends the first of two waits. The innermost routine goes round its loop to the second one and
    // logs nothing.
    engine.StepFrame();
    EXPECT_THAT(log, IsEmpty());
    engine.StepFrame();
    EXPECT_THAT(Drain(log), ElementsAre("depth0.end", "depth1.end", "depth2.end"));
    EXPECT_FALSE(engine.GetEngine().GetRoutines().IsRunning(id));
}

Routine EndsAtOnce(int* count) {
    ++*count;
    co_return;
}

Routine WaitsAFrame(int* count) {
    co_await NextFrame();
    ++*count;
}

Routine AwaitsInALoop(int* count, int children, bool waiting) {
    for (int i = 0; i < children; ++i) {
        if (waiting) {
            co_await WaitsAFrame(count);
        } else {
            co_await EndsAtOnce(count);
        }
    }
}

// Children awaited one after another do not pile up on the stack, whether they end at once or
// after a wait: a hundred thousand nested calls would overflow it.
TEST_F(Routines, ALoopOfAwaitedChildrenKeepsTheStackFlat) {
    Host& host = MakeHost();
    int count = 0;
    host.StartRoutine(AwaitsInALoop(&count, 100000, false));
    EXPECT_EQ(count, 100000);
    count = 0;
    const RoutineId id = host.StartRoutine(AwaitsInALoop(&count, 1000, true));
    // One frame per child: when a child ends, the loop starts the next one in the same step and
    // runs it to its wait. The last of the 1000 ends in frame 1000.
    EXPECT_EQ(FramesUntilDone(id, 2000), 1000u);
    EXPECT_EQ(count, 1000);
}

// Both frames are suspended when the stop comes, so they are destroyed from the innermost outwards
// without running on: no child.end, no parent.after.
TEST_F(Routines, StoppingAParentEndsItsChildFirst) {
    Host& host = MakeHost();
    host.StartRoutine(Parent(&log));
    Drain(log);
    host.StopAllRoutines();
    EXPECT_THAT(Drain(log), ElementsAre("child.gone", "parent.gone"));
    engine.StepFrames(2);
    EXPECT_THAT(log, IsEmpty());
}

// The other owner's routine is started between the two that are stopped, so picking them out must
// neither skip a2 nor take b1 along.
TEST_F(Routines, StopAllEndsOnlyTheOwnersRoutines) {
    Host& a = MakeHost("A");
    Host& b = MakeHost("B");
    a.StartRoutine(Forever(&log, "a1"));
    b.StartRoutine(Forever(&log, "b1"));
    a.StartRoutine(Forever(&log, "a2"));
    a.StopAllRoutines();
    EXPECT_THAT(Drain(log), ElementsAre("a1.gone", "a2.gone"));
    EXPECT_EQ(engine.GetEngine().GetRoutines().CountOf(&b), 1u);
}

TEST_F(Routines, StopAllEndsRoutinesStartedOneAfterAnother) {
    Host& host = MakeHost();
    host.StartRoutine(Forever(&log, "one"));
    host.StartRoutine(Forever(&log, "two"));
    host.StartRoutine(Forever(&log, "three"));
    host.StopAllRoutines();
    EXPECT_THAT(Drain(log), ElementsAre("one.gone", "two.gone", "three.gone"));
    EXPECT_EQ(engine.GetEngine().GetRoutines().Count(), 0u);
}

TEST_F(Routines, StopOneById) {
    Host& host = MakeHost();
    RoutineId first = host.StartRoutine(Forever(&log, "first"));
    host.StartRoutine(Forever(&log, "second"));
    host.StopRoutine(first);
    EXPECT_THAT(Drain(log), ElementsAre("first.gone"));
}

TEST_F(Routines, DeactivatingOrDestroyingTheObjectEndsItsRoutines) {
    Host& switched = MakeHost("Switched");
    Host& destroyed = MakeHost("Destroyed");
    switched.StartRoutine(Forever(&log, "switched"));
    destroyed.StartRoutine(Forever(&log, "destroyed"));

    // Takes effect inside the call, unlike Destroy below, which needs the end of the frame.
    switched.Object().SetActive(false);
    EXPECT_THAT(Drain(log), ElementsAre("switched.gone"));
    switched.Object().SetActive(true);
    engine.StepFrame();
    EXPECT_THAT(log, IsEmpty()) << "reactivation does not bring routines back";

    destroyed.Object().Destroy();
    engine.StepFrame();
    EXPECT_THAT(Drain(log), ElementsAre("destroyed.gone"));
}

// t1 still arrives: the enabled flag holds back a behaviour's updates, while its routines depend
// on the object being active.
TEST_F(Routines, DisablingTheBehaviourAloneKeepsItsRoutines) {
    Host& host = MakeHost();
    host.StartRoutine(Ticker(&log, "t", 3));
    host.SetEnabled(false);
    engine.StepFrame();
    EXPECT_THAT(Drain(log), ElementsAre("t0", "t1"));
}

// The body is not run at all, not even up to its first wait, so t0 is missing too.
TEST_F(Routines, ABehaviourThatIsNotLiveCannotStartRoutines) {
    Host& host = MakeHost();
    host.Object().SetActive(false);
    EXPECT_EQ(host.StartRoutine(Ticker(&log, "t", 1)), 0u);
    EXPECT_THAT(log, IsEmpty());
}

// A frame cannot be destroyed while its own code is running, so the stop takes hold at the next
// wait and the last line is not reached.
Routine StopsItself(CallLog* log, Host* host) {
    Guard guard{log, "self"};
    log->push_back("before");
    host->StopAllRoutines();
    log->push_back("still running until it waits");
    co_await NextFrame();
    log->push_back("never");
}

TEST_F(Routines, ARoutineStoppingItselfIsDestroyedOnceItWaits) {
    Host& host = MakeHost();
    host.StartRoutine(StopsItself(&log, &host));
    // No frame has been stepped yet: the routine reaches its wait inside StartRoutine and is
    // destroyed there.
    EXPECT_THAT(Drain(log), ElementsAre("before", "still running until it waits", "self.gone"));
    engine.StepFrame();
    EXPECT_THAT(log, IsEmpty());
}

Routine WaitsSeconds(CallLog* log, float seconds) {
    co_await WaitSeconds(seconds);
    log->push_back("done");
}

// The counts fit frames of a sixtieth of a second: 0.1 s takes 6 and 0.15 s takes 9. Zero and
// negative times come out as one frame, not as an endless wait.
TEST_F(Routines, WaitSecondsCountsGameFrames) {
    struct Case {
        float seconds;
        size_t frames;
    };
    for (Case c : {Case{0.1f, 6}, Case{0.15f, 9}, Case{1.0f, 60}, Case{0.0f, 1}, Case{-1.0f, 1}}) {
        Host& host = MakeHost();
        RoutineId id = host.StartRoutine(WaitsSeconds(&log, c.seconds));
        EXPECT_EQ(FramesUntilDone(id), c.frames) << c.seconds << " s";
    }
}

TEST_F(Routines, GameTimeWaitsStandStillAtTimeScaleZeroUnscaledOnesDoNot) {
    Host& host = MakeHost();
    engine.GetEngine().GetTime().SetTimeScale(0);
    RoutineId game = host.StartRoutine(WaitsSeconds(&log, 0.1f));
    // Captures nothing: parameters are copied into the coroutine frame, but captures stay in the
    // lambda object, which must then outlive the routine.
    auto real = [](CallLog* out) -> Routine {
        co_await WaitRealSeconds(0.1f);
        out->push_back("real");
    };
    host.StartRoutine(real(&log));
    engine.StepFrames(60);
    EXPECT_THAT(Drain(log), ElementsAre("real"));
    EXPECT_TRUE(engine.GetEngine().GetRoutines().IsRunning(game));
    engine.GetEngine().GetTime().SetTimeScale(1);
    // The 60 frames at scale zero counted for nothing, so the whole 0.1 s is still to come.
    EXPECT_EQ(FramesUntilDone(game), 6u);
}

TEST_F(Routines, WaitUntilEndsAtOnceWhenTheConditionAlreadyHolds) {
    Host& host = MakeHost();
    bool open = true;
    auto gate = [](CallLog* out, bool* flag) -> Routine {
        // Holds the pointer and not the value, so a later check sees the flag as the test has
        // changed it.
        co_await WaitUntil([flag] { return *flag; });
        out->push_back("through");
    };
    host.StartRoutine(gate(&log, &open));
    EXPECT_THAT(Drain(log), ElementsAre("through"));

    open = false;
    host.StartRoutine(gate(&log, &open));
    engine.StepFrames(3);
    EXPECT_THAT(log, IsEmpty());
    open = true;
    engine.StepFrame();
    EXPECT_THAT(Drain(log), ElementsAre("through"));
}

// The co_await makes this a coroutine even with 0 frames, where it is not reached, so the error
// passes through the routine's machinery and not straight out of the call.
Routine Throws(int afterFrames) {
    for (int i = 0; i < afterFrames; ++i) co_await NextFrame();
    throw std::runtime_error("content error");
}

Routine AwaitsAThrowingChild(CallLog* log) {
    try {
        co_await Throws(1);
    } catch (const std::runtime_error& error) {
        log->push_back(std::string("caught ") + error.what());
    }
}

// A child's error comes out of the parent's co_await, where an ordinary catch stops it. With no
// parent it leaves through whichever call was running the routine: StartRoutine before the first
// wait, StepFrame after it. The final count shows that a routine ended by an error is removed as
// well.
TEST_F(Routines, ErrorsReachTheAwaitingParentAndOtherwiseTheCaller) {
    Host& host = MakeHost();
    EXPECT_THROW(host.StartRoutine(Throws(0)), std::runtime_error);

    host.StartRoutine(AwaitsAThrowingChild(&log));
    engine.StepFrame();
    EXPECT_THAT(Drain(log), ElementsAre("caught content error"));

    host.StartRoutine(Throws(1));
    EXPECT_THROW(engine.StepFrame(), std::runtime_error);
    EXPECT_EQ(engine.GetEngine().GetRoutines().Count(), 0u);
}

}  // namespace
}  // namespace chipfall
