/*
 * Checks how markers coming and going move one shared counter and, through it, the speed of game
 * time. Activating a marked object raises the static count and deactivating it lowers it; in a
 * page scene the change also sets the time scale, 1 while the count is above zero and 0 once it
 * falls back. As the count is static it outlives a scene, so both tests bring it back to 0 before
 * they end.
 */
#include <gtest/gtest.h>

#include "screens/GamePauseObject.h"
#include "screens/PageScene.h"

namespace chipfall {
namespace {

using testing::PageScene;

TEST(GamePauseObject, TheGameRunsWhileAnyMarkerIsActiveAndStandsStillWhenTheLastGoes) {
    PageScene scene;
    Scene& objects = scene.engine.GetScene();
    const Time& time = scene.engine.GetTime();
    SceneObject& board = objects.CreateObject("Board");
    SceneObject& boosters = objects.CreateObject("Boosters");
    for (SceneObject* marked : {&board, &boosters}) {
        // Switched off before the marker is added, so that adding it does not count yet.
        marked->SetActive(false);
        marked->AddBehaviour<GamePauseObject>();
    }
    EXPECT_EQ(GamePauseObject::activeObjectsCount, 0);
    // A count of 0 alone does not stop time; the last marker's going does.
    EXPECT_EQ(time.GetTimeScale(), 1.0f) << "before any marker came and went";

    struct Step {
        SceneObject* object;
        bool active;
        int count;
        float timeScale;
    };
    const Step steps[] = {
        {&board, true, 1, 1},     {&boosters, true, 2, 1}, {&board, false, 1, 1},
        {&boosters, false, 0, 0}, {&boosters, true, 1, 1},
    };
    for (const Step& step : steps) {
        step.object->SetActive(step.active);
        EXPECT_EQ(GamePauseObject::activeObjectsCount, step.count);
        EXPECT_EQ(time.GetTimeScale(), step.timeScale) << step.object->GetName() << " " << step.active;
    }
    // The board is inactive here, so enabling its marker must add nothing, or the count below
    // would be 1.
    board.GetBehaviour<GamePauseObject>()->SetEnabled(true);
    boosters.GetBehaviour<GamePauseObject>()->SetEnabled(false);
    EXPECT_EQ(GamePauseObject::activeObjectsCount, 0) << "disabling a marker counts as its going";
    EXPECT_EQ(time.GetTimeScale(), 0.0f);
}

TEST(GamePauseObject, WithoutAPageServerOnlyTheCountChanges) {
    HeadlessEngine engine;
    SceneObject& board = engine.GetScene().CreateObject("Board");
    board.AddBehaviour<GamePauseObject>();
    EXPECT_EQ(GamePauseObject::activeObjectsCount, 1);
    board.SetActive(false);
    EXPECT_EQ(GamePauseObject::activeObjectsCount, 0);
    EXPECT_EQ(engine.GetTime().GetTimeScale(), 1.0f);
}

}  // namespace
}  // namespace chipfall
