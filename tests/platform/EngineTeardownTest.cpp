#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "backends/headless/HeadlessEngine.h"
#include "platform/Ref.h"
#include "support/RecordingBehaviour.h"

namespace chipfall {
namespace {

using testing::CallLog;
using ::testing::ElementsAre;

// Counts, in a number shared by the whole scene, how many behaviours have been destroyed.
class CountingBehaviour : public BehaviourOf<CountingBehaviour> {
public:
    explicit CountingBehaviour(int& destroyed) : destroyed_(&destroyed) {}

    // What it does in its own OnDestroy, if anything.
    std::function<void()> onDestroy;

protected:
    void OnDestroy() override {
        ++*destroyed_;
        if (onDestroy) onDestroy();
    }

private:
    int* destroyed_;
};

// Held in a routine's frame, it touches another object of the scene when the frame goes, as the
// look of a teleporting chip puts the chip's scale back.
struct SceneToucher {
    Ref<SceneObject> target;
    CallLog* log;
    const int* destroyed;
    std::string tag;
    ~SceneToucher() {
        SceneObject* object = target.Get();
        if (!object) {
            log->push_back(tag + " found its object gone");
            return;
        }
        object->SetLocalScale({1, 1, 1});
        log->push_back(tag + " touched " + object->GetName() + " after " + std::to_string(*destroyed) +
                       " destroyed");
    }
};

Routine TouchesWhenItEnds(Ref<SceneObject> target, CallLog* log, const int* destroyed, std::string tag) {
    SceneToucher toucher{target, log, destroyed, std::move(tag)};
    while (true) co_await NextFrame();
}

Routine Logs(CallLog* log, std::string line) {
    log->push_back(line);
    co_await NextFrame();
}

TEST(EngineTeardown, EveryRoutineEndsBeforeAnyBehaviourIsDestroyed) {
    CallLog log;
    int destroyed = 0;
    {
        HeadlessEngine engine;
        Scene& scene = engine.GetScene();
        auto& owner = scene.CreateObject("Owner").AddBehaviour<CountingBehaviour>(destroyed);
        // Created last, so the scene takes it down first.
        SceneObject& target = scene.CreateObject("Target");
        target.AddBehaviour<CountingBehaviour>(destroyed);
        owner.StartRoutine(TouchesWhenItEnds(target, &log, &destroyed, "first"));
        owner.StartRoutine(TouchesWhenItEnds(target, &log, &destroyed, "second"));
        engine.StepFrames(3);
    }
    // Newest first, and both while everything they touch is whole.
    EXPECT_THAT(log, ElementsAre("second touched Target after 0 destroyed",
                                 "first touched Target after 0 destroyed"));
    EXPECT_EQ(destroyed, 2);
}

TEST(EngineTeardown, ARoutineStartedWhileTheSceneGoesNeverRuns) {
    CallLog log;
    int destroyed = 0;
    {
        HeadlessEngine engine;
        Scene& scene = engine.GetScene();
        auto& survivor = scene.CreateObject("Survivor").AddBehaviour<CountingBehaviour>(destroyed);
        auto& first = scene.CreateObject("First").AddBehaviour<CountingBehaviour>(destroyed);
        // Still live when the other object goes, and asked to start something then.
        first.onDestroy = [&survivor, &log] {
            log.push_back(survivor.StartRoutine(Logs(&log, "late routine ran")) == 0 ? "refused" : "started");
        };
        engine.StepFrame();
    }
    EXPECT_THAT(log, ElementsAre("refused"));
    EXPECT_EQ(destroyed, 2);
}

}  // namespace
}  // namespace chipfall
