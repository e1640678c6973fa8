/*
 * Plays whole levels on small fixed boards and checks what surrounds them: stored results,
 * adverts, result pages, music and the overlay. A test starts a level with a function that adjusts
 * its profile, then forces the outcome by writing session fields, such as a score at the goal or
 * no moves left, and waits in game time for the offer or the end. A loss takes two steps here: the
 * offer comes first, and Continue() then leads to the end. Calls that change pages are ignored
 * while CPanel::uiAnimation is above zero, so tests wait for the pages to stand still before
 * relying on them.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "ads/AdvertisingFront.h"
#include "audio/AudioAssistant.h"
#include "content/LevelButtons.h"
#include "platform/OverlaySink.h"
#include "screens/CPanel.h"
#include "screens/LevelButton.h"
#include "screens/StarLevelButton.h"
#include "session/LevelSession.h"
#include "support/TempDir.h"

namespace chipfall {
namespace {

using testing::LevelSession;
using testing::TempDir;

// Nothing lines up; one swap would, so the board is never shuffled while a test waits on it.
constexpr const char* still = R"(
    2 3 4 5 6
    3 4 5 6 2
    4 4 5 4 3
)";

// A level won the moment it starts (a jelly goal with no jelly), with a few moves for the bonus.
void WonAtOnce(LevelProfile& level) {
    level.target = FieldTarget::Jelly;
    level.limitation = Limitation::Moves;
    level.moveCount = 4;
}

// A jelly level that cannot be won by waiting: its limit decides.
void Unwinnable(LevelProfile& level) {
    level.target = FieldTarget::Jelly;
    level.SetJelly(0, 0, 1);
}

// The game's stored progress kept in a directory, as the program keeps it.
PreferenceStore Reopen(const TempDir& dir) {
    // A second store opened on the same directory sees what has reached the disk, not what the
    // running game merely holds in memory.
    std::ostringstream warnings;
    return PreferenceStore::OpenFile(dir.Path(), warnings);
}

class StoredResult : public ::testing::Test {
protected:
    void SetUp() override {
        std::ostringstream warnings;
        play.engine.GetEngine().SetPreferences(PreferenceStore::OpenFile(dir.Path(), warnings));
    }

    // Declared before play so that it is destroyed after it: the directory outlives the game whose
    // store writes there.
    TempDir dir;
    LevelSession play;
};

TEST_F(StoredResult, AWinStoresCompletionAndABestScoreOnlyWhenHigher) {
    // With 50000 stored the level ends lower and the old best must stay; with 0 stored the final
    // score must replace it.
    for (const int stored : {50000, 0}) {
        SCOPED_TRACE(stored);
        play.Store().SetInt("Best_Score_4", stored);
        // Cleared on each pass, since the win of the first pass leaves a 1 that would hide a
        // missing write in the second.
        play.Store().SetInt("Complete_4", 0);
        play.Start(still, WonAtOnce);
        play.Session().score = 100;
        ASSERT_TRUE(play.WaitForEnd());
        // The bonus bombs score too; what counts is the score the level ended with.
        const int final = play.Session().score;
        // Were the final score to reach 50000, the first pass would no longer be the case of a
        // lower score.
        ASSERT_LT(final, 50000);
        EXPECT_EQ(Reopen(dir).GetInt("Best_Score_4", -1), stored == 0 ? final : stored);
        EXPECT_EQ(Reopen(dir).GetInt("Complete_4", -1), 1) << "completion is stored whatever the score";
    }
}

TEST_F(StoredResult, AWinIsKeptWhenThePlayerQuitsDuringTheBonus) {
    play.Start(still, [](LevelProfile& level) {
        level.target = FieldTarget::Score;
        level.moveCount = 4;
        level.thirdStarScore = 700;
    });
    // Meets the score goal exactly at the third star. No swap is made, so a move count falling
    // below 4 can only mean that the bonus is spending the moves.
    play.Session().score = 700;
    // The bonus places its bombs a tenth of a second apart once the board is quiet.
    ASSERT_TRUE(play.WaitFor([&] { return play.Session().movesCount < 4; }, 5));
    play.Session().Quit();
    ASSERT_TRUE(play.WaitFor([&] { return !play.Board().slotFolder; }, 5));
    const PreferenceStore saved = Reopen(dir);
    EXPECT_EQ(saved.GetInt("Complete_4", 0), 1);
    // At least 700 and not exactly that, because bombs that went off before the quit may have
    // added to the score.
    EXPECT_GE(saved.GetInt("Best_Score_4", 0), 700);
    EXPECT_FALSE(play.Session().isPlaying);
    // Leaves time for a bonus that survived the quit to place another bomb, which the next check
    // would find.
    play.Wait(5);
    EXPECT_TRUE(play.Session().FindPowerups().empty()) << "the bonus ended with the quit";
}

TEST_F(StoredResult, ALostOrQuitLevelStoresNothing) {
    play.Start(still, Unwinnable);
    play.Session().score = 300;
    // With the jelly still there and no moves left, the limit decides and the offer appears.
    play.Session().movesCount = 0;
    ASSERT_TRUE(play.WaitForOffer());
    play.Session().Continue();
    ASSERT_TRUE(play.WaitForEnd());
    play.Start(still, Unwinnable);
    play.Wait(1);
    play.Session().Quit();
    play.Wait(2);
    const std::string* playing = play.engine.GetEngine().GetOverlay().Find("Session", "IsPlaying");
    ASSERT_NE(playing, nullptr);
    EXPECT_EQ(*playing, "false") << "the overlay hears of the quit";
    // Asks for the key itself, so even a stored 0 would count as a result.
    EXPECT_FALSE(Reopen(dir).HasKey("Complete_4"));
    EXPECT_FALSE(Reopen(dir).HasKey("Best_Score_4"));
}

// A front that notes what the store held when the advert was asked for.
class RecordingFront : public AdvertisingFront {
public:
    explicit RecordingFront(PreferenceStore& store) : store_(store) {}
    void ShowAds() override {
        // Noted before the throw below, so a failing advert is still recorded as asked for.
        completeAtAdvert.push_back(store_.GetInt("Complete_4", 0));
        if (fail) throw std::runtime_error("the advertising service is not reachable");
    }
    std::vector<int> completeAtAdvert;
    bool fail = false;

private:
    PreferenceStore& store_;
};

TEST(Adverts, AreAskedForOnAWinAfterTheResultIsStoredAndOnAnOffer) {
    LevelSession play;
    RecordingFront front(play.Store());
    play.Session().advertising = &front;
    play.Start(still, WonAtOnce);
    ASSERT_TRUE(play.WaitForEnd());
    // One entry says the win asked for exactly one advert; its value 1 says completion was in the
    // store by then.
    EXPECT_EQ(front.completeAtAdvert, std::vector<int>{1});

    play.Start(still, Unwinnable);
    play.Session().movesCount = 0;
    ASSERT_TRUE(play.WaitForOffer());
    EXPECT_EQ(front.completeAtAdvert.size(), 2u);
}

TEST(Adverts, AFailingOrMissingFrontIsNoAdvertAndTheLevelGoesOn) {
    // The first pass has a front that throws, the second installs none; both must still reach the
    // offer and then the end.
    for (const bool installed : {true, false}) {
        LevelSession play;
        RecordingFront front(play.Store());
        front.fail = true;
        if (installed) play.Session().advertising = &front;
        play.Start(still, Unwinnable);
        play.Session().movesCount = 0;
        ASSERT_TRUE(play.WaitForOffer());
        play.Session().Continue();
        ASSERT_TRUE(play.WaitForEnd());
        EXPECT_FALSE(play.Session().reachedTheTarget);
    }
}

// Two chips of different colours can never be exchanged into a move: the shuffle gives up.
TEST(Lifecycle, AFailedShuffleEndsTheLevelLostOnceAndStopsTheLimit) {
    LevelSession play;
    play.Start("1j 2", [](LevelProfile& level) {
        level.target = FieldTarget::Jelly;
        // A time limit gives the defeat a clock to stop; time remaining at the end shows that the
        // shuffle, not the clock, lost the level.
        level.limitation = Limitation::Time;
        level.duraction = 100;
    });
    SessionAssistant& session = play.Session();
    ASSERT_TRUE(play.WaitForEnd(30));
    EXPECT_TRUE(session.lostByShuffle);
    EXPECT_EQ(play.Page(), "YouLose");
    EXPECT_GT(session.timeLeft, 0);
    const float timeAtEnd = session.timeLeft;
    play.Wait(5);
    EXPECT_EQ(play.Page(), "YouLose") << "no out-of-time offer and no second defeat";
    EXPECT_FALSE(session.wait);
    // Exact equality is meant: a single further tick would change the value.
    EXPECT_EQ(session.timeLeft, timeAtEnd) << "the clock stopped with the level";
}

// The goal is met while a shuffle has the board gathered: the bonus waits for it to be spread out.
TEST(Lifecycle, ALevelDecidedDuringAShuffleHasItsBonusOnTheBoardSpreadOut) {
    LevelSession play;
    play.Start(still, [](LevelProfile& level) { level.moveCount = 3; });
    // The board must be at rest first, so that the shuffle started by hand is the only thing
    // moving the slots.
    ASSERT_TRUE(play.Settle());
    SessionAssistant& session = play.Session();
    session.StartRoutine(session.Shuffle(true));
    // Long enough to be in the middle of the shuffle; the assertion after it stops the test if
    // that is no longer so.
    play.Wait(0.15);
    ASSERT_TRUE(session.IsShuffling());
    // Both flags are set by hand to declare the goal met at this very moment, without a match that
    // would disturb the shuffle.
    session.reachedTheTarget = true;
    session.targetRoutineIsOver = true;
    const auto spreadOut = [&] {
        for (int x = 0; x < FieldAssistant::width(); ++x) {
            for (int y = 0; y < FieldAssistant::height(); ++y) {
                const Slot* slot = play.Board().GetSlot(x, y);
                // Holes have no slot and are passed over; one slot away from its cell is enough to
                // call the board gathered.
                if (slot &&
                    !Chip::SamePosition(slot->Object().GetPosition(), play.Board().CellPosition(x, y)))
                    return false;
            }
        }
        return true;
    };
    bool bonusOnAGatheredBoard = false;
    // The condition also serves as a probe: each time it is evaluated it looks for a bomb on a
    // board still shuffling or not spread out. The flag stays set once raised, so a passing fault
    // is not lost by the time the level ends.
    ASSERT_TRUE(play.WaitFor(
        [&] {
            if (!play.Ended() && !session.FindPowerups().empty() && (session.IsShuffling() || !spreadOut()))
                bonusOnAGatheredBoard = true;
            return play.Ended();
        },
        20));
    EXPECT_FALSE(bonusOnAGatheredBoard);
    EXPECT_EQ(session.movesCount, 0) << "the moves left went off as bombs";
    EXPECT_EQ(play.Page(), "LastYouWin");
}

TEST(Lifecycle, ANewSessionStopsTheRoutinesOfTheOneBefore) {
    LevelSession play;
    play.Start(still, [](LevelProfile& level) {
        level.limitation = Limitation::Time;
        level.duraction = 100;
    });
    // Start() has already set one clock going. After two seconds a single clock leaves 98 of the
    // 100, while two would leave about 96, well outside the tolerance of 0.25.
    play.Session().StartSession(FieldTarget::Score, Limitation::Time);
    play.Wait(2);
    EXPECT_NEAR(play.Session().timeLeft, 98, 0.25) << "one clock, not two";
}

TEST(Lifecycle, QuitStopsTheLevelAndRemovesTheBoard) {
    LevelSession play;
    play.Start(still, Unwinnable);
    play.Wait(1);
    play.Session().movesCount = 0;
    ASSERT_TRUE(play.WaitForOffer());
    ASSERT_GT(CPanel::uiAnimation, 0) << "the offer slides in";
    play.Session().Quit();
    EXPECT_TRUE(play.Session().isPlaying) << "nothing happens while a page moves";
    ASSERT_TRUE(play.WaitFor([] { return CPanel::uiAnimation == 0; }, 3));
    play.Session().Quit();
    EXPECT_FALSE(play.Session().isPlaying);
    EXPECT_FALSE(play.Session().wait);
    ASSERT_TRUE(play.WaitFor([&] { return !play.Board().slotFolder; }, 3));
    // A limit routine that outlived the quit would have these seconds to raise one of the flags
    // checked next.
    play.Wait(5);
    EXPECT_FALSE(play.Session().wait) << "the limit went with the quit";
    EXPECT_FALSE(play.Session().limitationRoutineIsOver);
}

// Two levels on the map: the first has a next level, the second is the last.
TEST(ResultPages, NextLevelAndRestartLeadToTheLevelPopupAndTheLastLevelHasNoNext) {
    // Both passes end at level 2's button: from level 1 through PlayNextLevel(), and from level 2
    // through RestartLevel(), after PlayNextLevel() has been shown to change nothing.
    for (const int number : {1, 2}) {
        SCOPED_TRACE(number);
        LevelSession play;
        AddLevelButtons(play.game, std::vector<LevelProfile>(2));
        play.Start(still, [&](LevelProfile& level) {
            WonAtOnce(level);
            level.level = number;
        });
        ASSERT_TRUE(play.WaitForEnd());
        const bool last = number == 2;
        EXPECT_EQ(play.Page(), last ? "LastYouWin" : "YouWin");
        EXPECT_GT(CPanel::uiAnimation, 0) << "the result page slides in";
        // Both calls come while the page is sliding and must be dropped, which the unchanged
        // profile pointer shows.
        play.Session().PlayNextLevel();
        play.Session().RestartLevel();
        EXPECT_EQ(LevelProfile::main, &play.level) << "nothing happens while a page moves";
        ASSERT_TRUE(play.WaitForStillPages());

        play.Session().PlayNextLevel();
        if (last) {
            EXPECT_EQ(LevelProfile::main, &play.level) << "there is no next level";
            EXPECT_EQ(play.Page(), "LastYouWin");
            play.Session().RestartLevel();
        }
        EXPECT_EQ(LevelProfile::main, &LevelButton::all.at(2)->profile);
        EXPECT_EQ(play.Page(), "LevelSelectedPopup");
        // The popup's start button starts the chosen level.
        ASSERT_TRUE(play.WaitForStillPages());
        play.game.levelStart->OnClick();
        EXPECT_EQ(play.Page(), "Field");
        EXPECT_TRUE(play.Session().isPlaying);
        EXPECT_TRUE(play.Board().slotFolder);
    }
}

TEST(Lifecycle, TheMusicIsTheMenusUntilALevelStarts) {
    LevelSession play;
    play.engine.StepFrame();
    EXPECT_EQ(AudioAssistant::main->currentTrack, "Menu");
    play.Start(still, WonAtOnce);
    EXPECT_EQ(AudioAssistant::main->currentTrack, "Field");
    ASSERT_TRUE(play.WaitForEnd());
    EXPECT_EQ(AudioAssistant::main->currentTrack, "Menu");
}

TEST(Lifecycle, TheSessionPublishesItsCountersEveryFrame) {
    LevelSession play;
    play.Start(still, Unwinnable);
    // A value set by hand; the frame stepped next is what carries it to the overlay.
    play.Session().creatingSugarTask = 2;
    play.engine.StepFrame();
    const OverlaySink& overlay = play.engine.GetEngine().GetOverlay();
    // Looks the entry up afresh on each call, so later checks see the current text. An absent
    // entry reads "(none)" and fails a comparison instead of dereferencing null.
    const auto value = [&](const char* name) {
        const std::string* found = overlay.Find("Session", name);
        return found ? *found : std::string("(none)");
    };
    EXPECT_EQ(value("Sugar Task"), "2");
    EXPECT_EQ(value("Event count"), std::to_string(play.Session().eventCount));
    EXPECT_EQ(value("Last Movement ID"), std::to_string(play.Session().lastMovementId));
    // Only their presence is checked, not their values.
    for (const char* counter : {"Animate", "Matching", "Gravity"})
        EXPECT_NE(value(counter), "(none)") << counter;
    EXPECT_EQ(value("IsPlaying"), "true");
    play.Session().movesCount = 0;
    ASSERT_TRUE(play.WaitForOffer());
    play.Session().Continue();
    ASSERT_TRUE(play.WaitForEnd());
    EXPECT_EQ(value("IsPlaying"), "false");
}

}  // namespace
}  // namespace chipfall
