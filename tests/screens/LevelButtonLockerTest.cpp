// The lock of a level on the map: level n opens once level n − 1 has been won; 0 and 1 are open.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/PreferenceStore.h"
#include "platform/SceneObject.h"
#include "platform/UIButton.h"
#include "screens/LevelButton.h"
#include "screens/LevelButtonLocker.h"
#include "support/GameBoard.h"

namespace chipfall {
namespace {

using testing::GameBoard;

struct Map {
    explicit Map(GameBoard& game, int levels) {
        Scene& scene = game.GetScene();
        holder = &scene.CreateObject("Map");
        // Kept off while the levels are built, so the lockers first become active with their lock
        // and star lists already filled.
        holder->SetActive(false);
        // Created ahead of the levels, so level n is the n-th child after this one, while its
        // button and locker sit at index n - 1 of the vectors.
        scene.CreateObject("Start", holder);
        for (int i = 1; i <= levels; ++i) {
            SceneObject& object = scene.CreateObject("Level", holder);
            buttons.push_back(&object.AddBehaviour<UIButton>());
            object.AddBehaviour<LevelButton>();
            LevelButtonLocker& locker = object.AddBehaviour<LevelButtonLocker>();
            locker.lockedElements.push_back(&scene.CreateObject("Lock", &object));
            locker.unlockedElements.push_back(&scene.CreateObject("Stars", &object));
            lockers.push_back(&locker);
        }
    }
    // Shown again, as the map is each time it opens.
    void Show() {
        // Going off first makes this a fresh showing even if the map is already up, and the
        // lockers recompute at a showing.
        holder->SetActive(false);
        holder->SetActive(true);
    }
    // Takes a level number from 1. Besides returning the answer, it checks that the button, the
    // lock and the stars all agree with the locker.
    bool Open(int level) const {
        const LevelButtonLocker& locker = *lockers.at(static_cast<size_t>(level - 1));
        const bool open = !locker.IsLocked();
        EXPECT_EQ(buttons.at(static_cast<size_t>(level - 1))->interactable, open) << level;
        EXPECT_EQ(locker.lockedElements[0]->IsActiveSelf(), !open) << level;
        EXPECT_EQ(locker.unlockedElements[0]->IsActiveSelf(), open) << level;
        return open;
    }

    SceneObject* holder = nullptr;
    std::vector<UIButton*> buttons;
    std::vector<LevelButtonLocker*> lockers;
};

TEST(LevelButtonLocker, ALevelOpensOnceThePreviousOneWasWonAndTheMapIsShownAgain) {
    GameBoard game;
    Map map(game, 3);
    map.Show();
    EXPECT_EQ(map.lockers[1]->num, 2);
    EXPECT_TRUE(map.Open(1));
    EXPECT_FALSE(map.Open(2));
    EXPECT_FALSE(map.Open(3));

    // Level 2 depends on the record of level 1, so this one key opens level 2 and leaves level 3
    // locked.
    game.engine.GetEngine().GetPreferences().SetInt("Complete_1", 1);
    EXPECT_FALSE(map.buttons[1]->interactable) << "recomputed only when shown";
    map.Show();
    EXPECT_TRUE(map.Open(2));
    EXPECT_FALSE(map.Open(3));
}

TEST(LevelButtonLocker, AnAlwaysUnlockedLevelIsOpenWhateverIsStored) {
    GameBoard game;
    Map map(game, 3);
    // Nothing is stored as won, so level 2 stays locked and level 3 can open through its flag
    // alone.
    map.lockers[2]->alwaysUnlocked = true;
    map.Show();
    EXPECT_FALSE(map.Open(2));
    EXPECT_TRUE(map.Open(3));
}

TEST(LevelButtonLocker, BeforeItIsFirstShownALevelCountsAsOpen) {
    GameBoard game;
    Map map(game, 3);
    // The holder has not been switched on, so the number is still 0, which counts as open.
    EXPECT_EQ(map.lockers[2]->num, 0);
    EXPECT_FALSE(map.lockers[2]->IsLocked());
}

TEST(LevelButtonLocker, UnlockAllLevelsStoresEveryLevelOfTheMapAsWon) {
    GameBoard game;
    Map map(game, 50);
    map.Show();
    ASSERT_FALSE(map.Open(2));
    PreferenceStore& store = game.engine.GetEngine().GetPreferences();
    LevelButtonLocker::UnlockAllLevels(store);
    for (int level = 1; level <= 50; ++level) EXPECT_EQ(store.GetInt("Complete_" + std::to_string(level), 0), 1) << level;
    // Pins the upper end: the keys stop at the map's last level.
    EXPECT_FALSE(store.HasKey("Complete_51"));
    // Writing to the store does not touch lockers already on show, so the map has to open again
    // before they can be checked.
    map.Show();
    for (int level = 2; level <= 50; ++level) EXPECT_TRUE(map.Open(level)) << level;
}

}  // namespace
}  // namespace chipfall
