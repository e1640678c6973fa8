// The developer actions on a level played headless, each through the game's own path: the end of
// a level with its page and stored progress, the inventory, the map's locks, the hint.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "boosters/ItemCounter.h"
#include "chips/Chip.h"
#include "content/HeadlessGame.h"
#include "content/LevelButtons.h"
#include "content/LevelFile.h"
#include "content/LevelPack.h"
#include "overlay/DeveloperOverlay.h"
#include "platform/Animation.h"
#include "platform/DataDirectory.h"
#include "platform/ItemInventory.h"
#include "platform/PreferenceStore.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/UIButton.h"
#include "platform/UIText.h"
#include "screens/LevelButton.h"
#include "screens/LevelButtonLocker.h"
#include "screens/UIServer.h"
#include "session/SessionAssistant.h"
#include "support/TempDir.h"

namespace chipfall {
namespace {

namespace fs = std::filesystem;

const fs::path levels = CHIPFALL_LEVELS_DIR;
const fs::path fixtures = fs::path(CHIPFALL_FIXTURES_DIR) / "levels";

// A test builds one of these on its stack and starts from a settled level with the overlay already
// shown. The order of the members matters: log is declared before run, so it is destroyed after
// the engine that holds a pointer to it, and run comes before overlay, which is made from it.
struct Played {
    explicit Played(const fs::path& file, std::optional<fs::path> dataDirectory = std::nullopt)
        : run(Level(file), Options(std::move(dataDirectory))),
          overlay(ShowDeveloperOverlay(run, 1, file)) {
        // The log is attached once the game is built, so it holds what is written from the
        // settling onwards and not what building the scene writes.
        run.GetEngine().GetEngine().SetLog(&log);
        int64_t frames = 3000;
        // EXPECT rather than ASSERT, because a fatal assertion returns from its function and gtest
        // does not allow that in a constructor. A level that does not come to rest within 3000
        // frames is reported and the test body still runs.
        EXPECT_TRUE(run.Settle(frames));
    }

    static LevelProfile Level(const fs::path& file) {
        LevelProfile level = LoadLevelFile(file);
        // The number is forced to 1 whatever the file is, so the stored keys are known beforehand:
        // Complete_1 and Best_Score_1.
        level.level = 1;
        return level;
    }
    static HeadlessGameOptions Options(std::optional<fs::path> dataDirectory) {
        HeadlessGameOptions options;
        // Without a directory the option stays empty. AddItems passes one, so that it can open the
        // preferences again after the game is gone.
        options.dataDirectory = std::move(dataDirectory);
        return options;
    }

    // Presses the overlay's button as the pointer would.
    void Press(std::string_view caption) {
        // A missing caption ends this helper and not the test that called it: the failure is
        // recorded and the test goes on to its next line.
        UIButton* button = overlay.FindButton(caption);
        ASSERT_NE(button, nullptr) << caption;
        button->Click();
    }
    bool WaitForPage(const std::string& page, int64_t frames = 3000) {
        // The page is compared after stepping, not right after the request, because pages change
        // as frames run. The result is false when the frames run out first.
        return run.GetEngine().StepUntil([&] { return run.GetGame().ui->currentPage == page; }, frames);
    }
    SessionAssistant& Session() { return *run.GetGame().session; }
    PreferenceStore& Store() { return run.GetEngine().GetEngine().GetPreferences(); }

    std::ostringstream log;
    HeadlessGame run;
    DeveloperOverlay& overlay;
};

TEST(DeveloperActions, WinAndLoseEndTheLevelThroughTheSessionWithItsPageAndStoredProgress) {
    // Complete_1 is read with 0 as its default, so a lost level may leave the key unwritten or
    // write 0. The third case shows that losing by hand holds even when the score alone would have
    // won.
    const struct {
        std::string_view button;
        // A score past the first star, which would make any end of the level a win.
        bool pastFirstStar;
        const char* page;
        const char* logLine;
        int complete;
    } cases[] = {
        {DeveloperOverlay::winCaption, false, "LastYouWin", "Call win", 1},
        {DeveloperOverlay::loseCaption, false, "YouLose", "Call lose", 0},
        {DeveloperOverlay::loseCaption, true, "YouLose", "Call lose", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.button) + (c.pastFirstStar ? " past the first star" : ""));
        // A new game for each case, so that the end of one level and its stored progress cannot
        // leak into the next.
        Played play(levels / "001.json");
        if (c.pastFirstStar) play.Session().score = play.run.GetLevel().firstStarScore;
        // The overlay gets a frame with the score in place before the state of its button is read.
        play.run.GetEngine().StepFrame();
        EXPECT_TRUE(play.overlay.FindButton(c.button)->IsInteractable());
        play.Press(c.button);
        // A win plays the moves left as bonus bombs first.
        ASSERT_TRUE(play.WaitForPage(c.page, 20000));
        EXPECT_NE(play.log.str().find(c.logLine), std::string::npos) << play.log.str();
        EXPECT_EQ(play.Store().GetInt("Complete_1", 0), c.complete);
        EXPECT_FALSE(play.overlay.FindButton(c.button)->IsInteractable()) << "no level left to end";
        // Called past the button, the actions refuse by returning false. Both are tried after
        // either end, since a level that was won must not be lost afterwards, nor the other way
        // round.
        EXPECT_FALSE(play.overlay.actions.WinLevel());
        EXPECT_FALSE(play.overlay.actions.LoseLevel());
    }
}

TEST(DeveloperActions, AWonLevelPlaysItsBonusAndStoresItsScore) {
    Played play(levels / "001.json");
    const int movesLeft = play.Session().movesCount;
    // With no moves left at the start, the later check for 0 moves would pass without a single
    // bonus bomb.
    ASSERT_GT(movesLeft, 0);
    ASSERT_TRUE(play.overlay.actions.WinLevel());
    ASSERT_TRUE(play.WaitForPage("LastYouWin", 20000));
    EXPECT_EQ(play.Session().movesCount, 0) << "the moves left went into bonus bombs";
    EXPECT_GT(play.Session().score, 0);
    // Read after the page is up, so the stored best includes what the bonus bombs added and not
    // just the score at the moment of the call.
    EXPECT_EQ(play.Store().GetInt("Best_Score_1", 0), play.Session().score);
}

TEST(DeveloperActions, AnOfferWaitingForItsAnswerIsNotEndedByHand) {
    Played play(fixtures / "end_jelly_moves_lost.json");
    play.run.Swap({2, 0, Side::Right});
    // One swap is enough to bring this fixture to its offer. The wait flag is what the session
    // holds up while the question is open, and the test goes no further until it is set.
    ASSERT_TRUE(play.run.GetEngine().StepUntil([&] { return play.Session().wait; }, 3000));
    EXPECT_FALSE(play.overlay.actions.CanEndLevel());
    EXPECT_FALSE(play.overlay.actions.WinLevel());
    EXPECT_TRUE(play.Session().wait) << "the offer still waits";
}

TEST(DeveloperActions, APausedLevelIsNeitherEndedNorHintedUntilItIsResumed) {
    Played play(levels / "001.json");
    UIServer& pages = *play.run.GetGame().ui;
    pages.RequestPage("Pause");
    ASSERT_TRUE(play.WaitForPage("Pause"));
    // One more frame after the page has changed, so that the overlay's buttons have been brought
    // up to date with the pause.
    play.run.GetEngine().StepFrame();
    for (std::string_view caption : {DeveloperOverlay::winCaption, DeveloperOverlay::loseCaption,
                                     DeveloperOverlay::hintCaption}) {
        EXPECT_FALSE(play.overlay.FindButton(caption)->IsInteractable()) << caption;
    }
    // Pressed anyway, it would end the level behind the pause page, where game time stands still.
    EXPECT_FALSE(play.overlay.actions.WinLevel());
    EXPECT_FALSE(play.overlay.actions.ShowHint());
    pages.RequestPage("Field");
    // Waits for the very condition that LoseLevel needs rather than for the name of the page,
    // since the level may become playable some frames after the page is asked for.
    ASSERT_TRUE(play.run.GetEngine().StepUntil([&] { return play.overlay.actions.CanEndLevel(); }, 600));
    EXPECT_TRUE(play.overlay.actions.LoseLevel());
    EXPECT_TRUE(play.WaitForPage("YouLose"));
}

TEST(DeveloperActions, AddItemsAddsFiveOfEveryItemAndSavesThem) {
    // Declared outside the inner block, so the directory outlives the game and can be opened a
    // second time after the game has been destroyed.
    testing::TempDir data;
    std::ostringstream warnings;
    {
        Played play(levels / "001.json", data.Path());
        ItemInventory& items = play.run.GetEngine().GetEngine().GetInventory();
        // A balance of 0 differs from the starting count, so the counter's text has to come from
        // the inventory: 0 before the press, 5 after it.
        items.SetBalance("cut", 0);
        // A booster's count on the screen that does not follow the inventory by itself.
        SceneObject& counterObject = play.run.GetEngine().GetScene().CreateObject("CutCount");
        // Inactive while it is put together, so that ItemCounter already has its itemID, and the
        // text beside it, when the object is activated.
        counterObject.SetActive(false);
        counterObject.AddBehaviour<RectTransform>();
        const UIText& shown = counterObject.AddBehaviour<UIText>();
        counterObject.AddBehaviour<ItemCounter>().itemID = "cut";
        counterObject.SetActive(true);
        ASSERT_EQ(shown.text, "0");
        // The balances are noted first because they differ: cut was set to 0 above, while the
        // other items stand at what the new inventory gave them.
        std::map<std::string, int> before;
        for (std::string_view id : ItemInventory::startingItems) before[std::string(id)] = items.GetBalance(id);
        play.Press(DeveloperOverlay::itemsCaption);
        for (std::string_view id : ItemInventory::startingItems)
            EXPECT_EQ(items.GetBalance(id), before[std::string(id)] + 5) << id;
        // No frame is stepped between the press and this line, so the action itself must have
        // refreshed the counter.
        EXPECT_EQ(shown.text, "5");
    }
    PreferenceStore reopened = OpenPreferences(data.Path(), warnings);
    ItemInventory items(reopened);
    EXPECT_EQ(items.GetBalance("cut"), 5) << "saved at once";
    // Nothing here changed the time item before the press, so it holds the starting count plus the
    // five.
    EXPECT_EQ(items.GetBalance("time"), ItemInventory::defaultStartingCount + 5);
}

TEST(DeveloperActions, UnlockOpensEveryLevelOnTheMapShownNow) {
    Played play(levels / "001.json");
    std::vector<LevelProfile> pack;
    for (const fs::path& file : ListLevelFiles(levels)) pack.push_back(LoadLevelFile(file));
    // The test works on level 3, so a smaller pack must stop it here.
    ASSERT_GE(pack.size(), 3u);
    AddLevelButtons(play.run.GetGame(), pack);
    // Quitting the session is what leads from the level to the map, where the lockers are at work.
    play.Session().Quit();
    ASSERT_TRUE(play.WaitForPage("LevelList"));
    play.run.GetEngine().StepFrames(60);
    LevelButtonLocker* third = LevelButton::all.at(3)->Object().GetBehaviour<LevelButtonLocker>();
    ASSERT_NE(third, nullptr);
    // Locked and not pressable beforehand. Otherwise the checks after the press would pass even if
    // the action did nothing.
    ASSERT_TRUE(third->IsLocked());
    ASSERT_FALSE(third->button->interactable);
    play.Press(DeveloperOverlay::unlockCaption);
    const int count = static_cast<int>(LevelButton::all.size());
    // One key per button on the map, from Complete_1 up to the number of buttons, so a gap
    // anywhere in the row is reported with its level.
    for (int level = 1; level <= count; ++level)
        EXPECT_EQ(play.Store().GetInt("Complete_" + std::to_string(level), 0), 1) << level;
    EXPECT_FALSE(third->IsLocked());
    EXPECT_TRUE(third->button->interactable) << "the lock on the map shows it at once";
    // An element may be an empty reference, which is skipped. Those present must be switched off
    // themselves, not merely hidden by an inactive parent.
    for (const Ref<SceneObject>& element : third->lockedElements) {
        if (element) {
            EXPECT_FALSE(element->IsActiveSelf());
        }
    }
    // The button's own handler is run, and the popup shows that the game now accepts the level and
    // not just that the lock looks open.
    LevelButton::all.at(3)->OnClick();
    EXPECT_TRUE(play.WaitForPage("LevelSelectedPopup"));
}

int FlashingChips(Scene& scene) {
    int flashing = 0;
    for (Chip* chip : scene.FindBehaviours<Chip>()) {
        const Animation* animation = chip->Object().GetBehaviour<Animation>();
        // The condition adds 1 or 0. A chip without an Animation counts as 0, because the null
        // check comes before the query.
        flashing += animation && animation->IsPlaying("Flashing");
    }
    return flashing;
}

TEST(DeveloperActions, HintFlashesTheChipsOfAMoveAtOnce) {
    Played play(levels / "001.json");
    Scene& scene = play.run.GetEngine().GetScene();
    ASSERT_EQ(FlashingChips(scene), 0) << "no hint yet, a second after the board came to rest";
    play.Press(DeveloperOverlay::hintCaption);
    play.run.GetEngine().StepFrame();
    // A lower bound, since the move that is found may involve more than three chips.
    EXPECT_GE(FlashingChips(scene), 3);
    // The session publishes this value together with a hint, so finding it shows that the press
    // went through the session's own hint.
    ASSERT_NE(play.run.GetEngine().GetEngine().GetOverlay().Find("Session", "Moves count"), nullptr);
}

}  // namespace
}  // namespace chipfall
