// The pages played with the pointer, as a player taps them: every button of every page is pressed
// through the input router in the game scene, and the test follows the page server and the
// session along the road list → popup → board → result → next, through pause and the offers.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "backends/headless/HeadlessEngine.h"
#include "backends/headless/ScriptedInput.h"
#include "board/FieldAssistant.h"
#include "content/BoosterPages.h"
#include "content/EscapeKey.h"
#include "content/GameScene.h"
#include "content/LevelButtons.h"
#include "platform/Engine.h"
#include "platform/ItemInventory.h"
#include "platform/PreferenceStore.h"
#include "platform/RectTransform.h"
#include "platform/SceneObject.h"
#include "platform/UIButton.h"
#include "platform/UIText.h"
#include "screens/CPanel.h"
#include "screens/FieldCamera.h"
#include "screens/LevelButton.h"
#include "screens/UIServer.h"
#include "session/SessionAssistant.h"
#include "session/AnimationAssistant.h"
#include "session/ControlAssistant.h"
#include "support/BoardText.h"
#include "support/TempDir.h"

namespace chipfall {
namespace {

using testing::BoardText;

// A 4 × 4 board with a move (the 2 and the 1 at the top left) and no line to resolve.
constexpr const char* board = R"(
    1 2 1 3
    2 1 3 4
    5 6 4 5
    6 5 6 4
)";

// A jelly goal on a board without jelly is met at the first check: a level won without a swap.
LevelProfile QuickWin() {
    LevelProfile level = BoardText::ToProfile(board);
    level.chipCount = 6;
    level.target = FieldTarget::Jelly;
    level.moveCount = 2;
    return level;
}

// A score out of reach: the level goes on until its limit runs out.
LevelProfile LongLevel(Limitation limit) {
    LevelProfile level = BoardText::ToProfile(board);
    level.chipCount = 6;
    level.target = FieldTarget::Score;
    level.firstStarScore = 100000;
    level.secondStarScore = 200000;
    level.thirdStarScore = 300000;
    level.limitation = limit;
    level.moveCount = 30;
    level.duraction = 60;
    return level;
}

class PageRoad : public ::testing::Test {
protected:
    void Open(const std::vector<LevelProfile>& levels) {
        engine.GetEngine().SetPreferences(PreferenceStore::OpenFile(data.Path(), warnings));
        game = BuildGameScene(engine.GetEngine(), {.synthesiseSound = false});
        AddLevelButtons(game, levels);
        ASSERT_TRUE(WaitForPage("LevelList"));
    }
    void TearDown() override { LevelProfile::main = nullptr; }

    // Steps until `page` shows with no clip playing and no page waiting.
    bool WaitForPage(const std::string& page, int64_t frames = 60 * 60) {
        return engine.StepUntil(
            [&] {
                return game.ui->currentPage == page && CPanel::uiAnimation == 0 &&
                       game.ui->GetRequestedPage().empty();
            },
            frames);
    }

    SceneObject& Find(const std::string& path) {
        SceneObject* object = &game.ui->Object();
        std::string rest = path;
        while (!rest.empty() && object) {
            const size_t slash = rest.find('/');
            object = object->FindChild(rest.substr(0, slash));
            rest = slash == std::string::npos ? "" : rest.substr(slash + 1);
        }
        if (!object) throw std::logic_error("no object " + path);
        return *object;
    }
    UIButton& Button(const std::string& path) { return *Find(path).GetBehaviour<UIButton>(); }

    // A press and a release on the middle of the object's rect, as a finger would tap it.
    void Tap(SceneObject& object) {
        const Rect rect = object.GetBehaviour<RectTransform>()->GetScreenRect();
        input.Press({rect.x + rect.width / 2, rect.y + rect.height / 2}).Wait(2).Release();
        engine.StepUntil([&] { return input.IsDone(); }, 10);
        engine.StepFrame();
    }
    void Tap(const std::string& path) { Tap(Find(path)); }
    void TapLevel(int number) { Tap(LevelButton::all.at(number)->Object()); }

    SessionAssistant& Session() { return *game.session; }
    bool BoardIsUp() { return FieldAssistant::main->slotFolder.Get() != nullptr; }

    testing::TempDir data;
    std::ostringstream warnings;
    HeadlessEngine engine{1};
    ScriptedInput input{engine.GetEngine()};
    GameScene game;
};

TEST_F(PageRoad, FromTheListThroughAWonLevelToTheNextLevelsPopupWithTheWinOnDisk) {
    Open({QuickWin(), QuickWin(), QuickWin()});
    EXPECT_TRUE(LevelButton::all.at(1)->Object().GetBehaviour<UIButton>()->interactable);
    EXPECT_FALSE(LevelButton::all.at(2)->Object().GetBehaviour<UIButton>()->interactable) << "locked";
    TapLevel(2);
    EXPECT_EQ(game.ui->currentPage, "LevelList") << "a locked level does not open";

    TapLevel(1);
    ASSERT_TRUE(WaitForPage("LevelSelectedPopup"));
    EXPECT_EQ(LevelProfile::main, &LevelButton::all.at(1)->profile);
    EXPECT_EQ(Find("LevelSelectedPopup/Body/Card/Ribbon/Title").GetBehaviour<UIText>()->text, "Level 1");

    Tap("LevelSelectedPopup/Body/Card/StartButton");
    ASSERT_TRUE(WaitForPage("Field"));
    EXPECT_TRUE(BoardIsUp());
    EXPECT_TRUE(Session().isPlaying);

    ASSERT_TRUE(WaitForPage("YouWin")) << "the level without jelly is won";
    EXPECT_FALSE(BoardIsUp());
    std::ostringstream reopenWarnings;
    const PreferenceStore onDisk = PreferenceStore::OpenFile(data.Path(), reopenWarnings);
    EXPECT_EQ(onDisk.GetInt("Complete_1", 0), 1) << "saved as soon as the level is won";

    Tap("YouWin/Body/Card/Next");
    ASSERT_TRUE(WaitForPage("LevelSelectedPopup"));
    EXPECT_EQ(LevelProfile::main, &LevelButton::all.at(2)->profile);

    Tap("LevelSelectedPopup/Body/Card/Close");
    ASSERT_TRUE(WaitForPage("LevelList"));
    EXPECT_TRUE(LevelButton::all.at(2)->Object().GetBehaviour<UIButton>()->interactable) << "won 1 opens 2";
    EXPECT_FALSE(LevelButton::all.at(3)->Object().GetBehaviour<UIButton>()->interactable);
}

TEST_F(PageRoad, TheLastLevelEndsOnLastYouWinWhoseButtonsReplayOrLeave) {
    Open({QuickWin()});
    TapLevel(1);
    ASSERT_TRUE(WaitForPage("LevelSelectedPopup"));
    Tap("LevelSelectedPopup/Body/Card/StartButton");
    ASSERT_TRUE(WaitForPage("LastYouWin"));
    EXPECT_EQ(game.ui->GetPanel("LastYouWin")->Object().FindChild("Body")->FindChild("Card")->FindChild("Next"),
              nullptr);

    Tap("LastYouWin/Body/Card/Retry");
    ASSERT_TRUE(WaitForPage("LevelSelectedPopup"));
    EXPECT_EQ(LevelProfile::main, &LevelButton::all.at(1)->profile);
    Tap("LevelSelectedPopup/Body/Card/StartButton");
    ASSERT_TRUE(WaitForPage("LastYouWin"));
    Tap("LastYouWin/Body/Card/Map");
    ASSERT_TRUE(WaitForPage("LevelList"));
}

TEST_F(PageRoad, PauseStandsTheGameStillUntilResumedAndItsButtonsRestartOrLeave) {
    Open({LongLevel(Limitation::Time)});
    TapLevel(1);
    ASSERT_TRUE(WaitForPage("LevelSelectedPopup"));
    Tap("LevelSelectedPopup/Body/Card/StartButton");
    ASSERT_TRUE(WaitForPage("Field"));
    engine.StepFrames(120);
    const float running = Session().timeLeft;
    EXPECT_LT(running, 60.0f) << "the clock runs on the board";

    Tap("FieldHud/Body/Bar/Pause");
    ASSERT_TRUE(WaitForPage("Pause"));
    EXPECT_EQ(engine.GetTime().GetTimeScale(), 0.0f);
    const float paused = Session().timeLeft;
    const double gameTime = engine.GetTime().GetTime();
    engine.StepFrames(120);
    EXPECT_EQ(Session().timeLeft, paused);
    EXPECT_EQ(engine.GetTime().GetTime(), gameTime);
    EXPECT_TRUE(Find("FieldHud").IsActiveSelf()) << "the readouts stay in view";

    Tap("Pause/Body/Card/Resume");
    ASSERT_TRUE(WaitForPage("Field"));
    EXPECT_EQ(engine.GetTime().GetTimeScale(), 1.0f);
    engine.StepFrames(60);
    EXPECT_LT(Session().timeLeft, paused);

    // Restart goes to the level's popup over the paused board; closing it leaves the level.
    Tap("FieldHud/Body/Bar/Pause");
    ASSERT_TRUE(WaitForPage("Pause"));
    Tap("Pause/Body/Card/Restart");
    ASSERT_TRUE(WaitForPage("LevelSelectedPopup"));
    EXPECT_TRUE(BoardIsUp());
    Tap("LevelSelectedPopup/Body/Card/Close");
    ASSERT_TRUE(WaitForPage("LevelList"));
    EXPECT_FALSE(BoardIsUp());
    EXPECT_FALSE(Session().isPlaying);

    // Map leaves at once.
    TapLevel(1);
    ASSERT_TRUE(WaitForPage("LevelSelectedPopup"));
    Tap("LevelSelectedPopup/Body/Card/StartButton");
    ASSERT_TRUE(WaitForPage("Field"));
    Tap("FieldHud/Body/Bar/Pause");
    ASSERT_TRUE(WaitForPage("Pause"));
    Tap("Pause/Body/Card/Map");
    ASSERT_TRUE(WaitForPage("LevelList"));
    EXPECT_FALSE(BoardIsUp());
}

TEST_F(PageRoad, EscPausesAndResumesClosesThePopupAndLeavesFromTheList) {
    Open({LongLevel(Limitation::Moves)});
    TapLevel(1);
    ASSERT_TRUE(WaitForPage("LevelSelectedPopup"));
    EXPECT_FALSE(EscapeKey(*game.ui));
    ASSERT_TRUE(WaitForPage("LevelList"));
    EXPECT_TRUE(EscapeKey(*game.ui)) << "the list is the way out of the game";

    TapLevel(1);
    ASSERT_TRUE(WaitForPage("LevelSelectedPopup"));
    Tap("LevelSelectedPopup/Body/Card/StartButton");
    ASSERT_TRUE(WaitForPage("Field"));
    EXPECT_FALSE(EscapeKey(*game.ui));
    ASSERT_TRUE(WaitForPage("Pause"));
    EXPECT_FALSE(EscapeKey(*game.ui));
    ASSERT_TRUE(WaitForPage("Field"));

    // Over a level in play, Esc on the popup leaves the level as its close button does.
    EscapeKey(*game.ui);
    ASSERT_TRUE(WaitForPage("Pause"));
    Tap("Pause/Body/Card/Restart");
    ASSERT_TRUE(WaitForPage("LevelSelectedPopup"));
    EXPECT_FALSE(EscapeKey(*game.ui));
    ASSERT_TRUE(WaitForPage("LevelList"));
    EXPECT_FALSE(BoardIsUp());
}

// The booster bar's page buttons open their pages over the running board; cancel and Esc close them
// unused, with nothing taken and the board's input back on. With none left a button opens nothing.
TEST_F(PageRoad, BoosterPagesOpenFromTheBarAndCloseUnusedByCancelOrEsc) {
    Open({LongLevel(Limitation::Moves)});
    TapLevel(1);
    ASSERT_TRUE(WaitForPage("LevelSelectedPopup"));
    Tap("LevelSelectedPopup/Body/Card/StartButton");
    ASSERT_TRUE(WaitForPage("Field"));
    ItemInventory& items = engine.GetEngine().GetInventory();
    const std::string bar = "FieldBoosters/Body/Bar/Boosters/";
    struct Booster {
        const char* button;
        const char* page;
        const char* item;
    };
    for (const Booster& booster : {Booster{"Cut", "BoosterCut", "cut"}, Booster{"Finger", "BoosterFinger", "finger"},
                                   Booster{"Switch", "BoosterSwitch", "switch"}}) {
        const std::string page = booster.page;
        const int before = items.GetBalance(booster.item);
        Tap(bar + booster.button);
        ASSERT_TRUE(WaitForPage(page)) << booster.item;
        Tap(page + "/Body/Bar/Cancel");
        ASSERT_TRUE(WaitForPage("Field")) << booster.item;
        Tap(bar + booster.button);
        ASSERT_TRUE(WaitForPage(page)) << booster.item;
        EXPECT_FALSE(EscapeKey(*game.ui));
        ASSERT_TRUE(WaitForPage("Field")) << booster.item;
        EXPECT_TRUE(ControlAssistant::main->IsEnabled()) << booster.item;
        EXPECT_FALSE(AnimationAssistant::main->forceSwap) << booster.item;
        EXPECT_EQ(items.GetBalance(booster.item), before) << booster.item;
    }
    items.SetBalance("cut", 0);
    EXPECT_TRUE(Find(bar + "Cut/NoneLeft/Plus").IsActiveSelf()) << "a \"+\" at none left";
    EXPECT_FALSE(Find(bar + "Cut/Count/Badge").IsActiveSelf());
    Tap(bar + "Cut");
    engine.StepFrames(30);
    EXPECT_EQ(game.ui->currentPage, "Field");
}

// Once the level is won the end-of-level bonus plays on the board's page, with the booster bar
// still on the screen: its buttons are faded and a press on any of them opens no page and takes
// no item from a level already decided.
TEST_F(PageRoad, TheBoosterBarIsFadedAndDeadDuringTheEndOfLevelBonus) {
    LevelProfile level = QuickWin();
    level.moveCount = 30;  // a long bonus, a bomb for every move left
    Open({level});
    ItemInventory& items = engine.GetEngine().GetInventory();
    const std::string bar = "FieldBoosters/Body/Bar/Boosters";
    const RectTransform& row = *Find(bar).GetBehaviour<RectTransform>();
    TapLevel(1);
    ASSERT_TRUE(WaitForPage("LevelSelectedPopup"));
    Tap("LevelSelectedPopup/Body/Card/StartButton");
    ASSERT_TRUE(WaitForPage("Field"));
    ASSERT_TRUE(engine.StepUntil([&] { return Session().targetRoutineIsOver; }, 60 * 10)) << "the level is won";
    engine.StepFrames(2);
    EXPECT_FALSE(row.interactable);
    EXPECT_LT(row.color.a, 1.0f) << "and looks it";

    for (const BoosterSetup& booster : BoosterSetups()) {
        SCOPED_TRACE(booster.buttonName);
        ASSERT_EQ(game.ui->currentPage, "Field") << "still in the bonus";
        items.SetBalance(booster.itemId, 3);
        Tap(bar + "/" + booster.buttonName);
        engine.StepFrames(10);
        EXPECT_EQ(game.ui->currentPage, "Field");
        EXPECT_TRUE(game.ui->GetRequestedPage().empty());
        EXPECT_EQ(items.GetBalance(booster.itemId), 3);
    }
    ASSERT_TRUE(WaitForPage("LastYouWin"));
    for (const BoosterSetup& booster : BoosterSetups()) EXPECT_EQ(items.GetBalance(booster.itemId), 3);
}

struct OfferCase {
    Limitation limit;
    const char* page;
    const char* item;
};

class Offers : public PageRoad, public ::testing::WithParamInterface<OfferCase> {
protected:
    // Runs the limit out as the last move or second would.
    void RunOut() {
        if (GetParam().limit == Limitation::Moves) {
            Session().movesCount = 0;
        } else {
            Session().timeLeft = 0.05f;
        }
    }
    float Left() {
        return GetParam().limit == Limitation::Moves ? float(Session().movesCount) : Session().timeLeft;
    }
};

TEST_P(Offers, TheExtraButtonSpendsOneItemAndIsGreyedWithNoneLeftAndNoThanksEndsTheLevel) {
    const OfferCase& offer = GetParam();
    const std::string page = offer.page;
    Open({LongLevel(offer.limit)});
    ItemInventory& items = engine.GetEngine().GetInventory();
    items.SetBalance(offer.item, 1);
    TapLevel(1);
    ASSERT_TRUE(WaitForPage("LevelSelectedPopup"));
    Tap("LevelSelectedPopup/Body/Card/StartButton");
    ASSERT_TRUE(WaitForPage("Field"));

    RunOut();
    ASSERT_TRUE(WaitForPage(page));
    UIButton& extra = Button(page + "/Body/Card/Extra");
    EXPECT_TRUE(extra.IsInteractable());
    EXPECT_EQ(Find(page + "/Body/Card/Extra/Badge/Count").GetBehaviour<UIText>()->text, "1");
    Tap(extra.Object());
    ASSERT_TRUE(WaitForPage("Field"));
    EXPECT_EQ(items.GetBalance(offer.item), 0);
    EXPECT_GE(Left(), offer.limit == Limitation::Moves ? 5.0f : 14.0f) << "the extra is given";

    // Spent again, as five moves or fifteen seconds take a while.
    engine.StepFrames(60);
    RunOut();
    ASSERT_TRUE(WaitForPage(page));
    EXPECT_FALSE(extra.IsInteractable()) << "greyed with no item left";
    EXPECT_EQ(Find(page + "/Body/Card/Extra/Badge/Count").GetBehaviour<UIText>()->text, "0");
    Tap(extra.Object());
    engine.StepFrames(60);
    EXPECT_EQ(game.ui->currentPage, page) << "a press on the greyed button changes nothing";
    EXPECT_LE(Left(), 0.05f);

    Tap(page + "/Body/Card/NoThanks");
    ASSERT_TRUE(WaitForPage("YouLose"));
    Tap("YouLose/Body/Card/Retry");
    ASSERT_TRUE(WaitForPage("LevelSelectedPopup"));
    Tap("LevelSelectedPopup/Body/Card/Close");
    ASSERT_TRUE(WaitForPage("LevelList"));
}

INSTANTIATE_TEST_SUITE_P(Limits, Offers,
                         ::testing::Values(OfferCase{Limitation::Moves, "NoMoreMoves", "move"},
                                           OfferCase{Limitation::Time, "NoMoreTime", "time"}),
                         [](const auto& info) { return std::string(info.param.page); });

}  // namespace
}  // namespace chipfall
