#include <gtest/gtest.h>

#include "backends/headless/HeadlessEngine.h"
#include "board/Utils.h"

namespace chipfall {
namespace {

struct Host : BehaviourOf<Host> {};

// Scripted condition: answers from a list, one entry per evaluation (the last one repeats), and
// counts how often it was asked.
struct Script {
    std::vector<bool> answers;
    int evaluations = 0;
    bool Next() {
        bool answer = answers[std::min<size_t>(evaluations, answers.size() - 1)];
        ++evaluations;
        return answer;
    }
};

Routine WaitAndMark(Script* script, float delay, int64_t* endFrame, const Time* time) {
    co_await Utils::WaitFor([script] { return script->Next(); }, delay);
    *endFrame = time->GetFrameCount();
}

class WaitFor : public ::testing::Test {
protected:
    // Starts the wait after one frame (so the last frame has a duration) and reports the frame
    // in which it ended, counted from the frame it started in; -1 if it did not end.
    int64_t FramesToEnd(Script& script, float delay, int64_t maxFrames = 600) {
        engine.StepFrame();
        const int64_t startFrame = engine.GetTime().GetFrameCount();
        int64_t endFrame = -1;
        host.StartRoutine(WaitAndMark(&script, delay, &endFrame, &engine.GetTime()));
        for (int64_t i = 0; i < maxFrames && endFrame < 0; ++i) engine.StepFrame();
        return endFrame < 0 ? -1 : endFrame - startFrame;
    }

    HeadlessEngine engine;
    Host& host = engine.GetScene().CreateObject("Host").AddBehaviour<Host>();
};

TEST_F(WaitFor, DelayZeroEndsOneFrameAfterTheFirstTrueEvaluation) {
    Script always{{true}};
    EXPECT_EQ(FramesToEnd(always, 0), 1);
    EXPECT_EQ(always.evaluations, 1);
}

TEST_F(WaitFor, NeverEndsInTheStepWhereTheConditionFirstHolds) {
    Script lateTrue{{false, false, true}};
    EXPECT_EQ(FramesToEnd(lateTrue, 0), 3);
}

TEST_F(WaitFor, NeedsMoreThanTheDelayOfConsecutiveTrueFrames) {
    // At 1/60 s a frame, 0.1 s is six frames; it needs more, so seven true evaluations.
    Script always{{true}};
    EXPECT_EQ(FramesToEnd(always, 0.1f), 7);
    EXPECT_EQ(always.evaluations, 7);
}

TEST_F(WaitFor, OneFalseEvaluationRestartsTheCount) {
    Script interrupted{{true, true, true, true, true, false, true}};
    // Five true, one false, then seven true again.
    EXPECT_EQ(FramesToEnd(interrupted, 0.1f), 13);
}

TEST_F(WaitFor, NegativeDelayEndsAtOnceWithoutEvaluating) {
    Script never{{false}};
    EXPECT_EQ(FramesToEnd(never, -1), 0);
    EXPECT_EQ(never.evaluations, 0);
}

TEST_F(WaitFor, ConditionFalseEveryOtherFrameNeverEnds) {
    Script flicker{{true, false}};
    flicker.answers.clear();
    for (int i = 0; i < 1000; ++i) flicker.answers.push_back(i % 2 == 0);
    EXPECT_EQ(FramesToEnd(flicker, 0.05f, 500), -1);
}

TEST_F(WaitFor, MeasuresUnscaledTimeSoItRunsWhileTheGameIsPaused) {
    engine.GetEngine().GetTime().SetTimeScale(0);
    Script always{{true}};
    EXPECT_EQ(FramesToEnd(always, 0.1f), 7);
}

TEST_F(WaitFor, EndsWithItsOwnerWhenItsRoutinesAreStopped) {
    Script never{{false}};
    int64_t endFrame = -1;
    host.StartRoutine(WaitAndMark(&never, 0, &endFrame, &engine.GetTime()));
    host.StopAllRoutines();
    engine.StepFrames(3);
    EXPECT_EQ(never.evaluations, 1);
    EXPECT_EQ(endFrame, -1);
}

}  // namespace
}  // namespace chipfall
