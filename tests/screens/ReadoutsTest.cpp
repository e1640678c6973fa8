// The readouts the pages show: the clock's format, the goal sentence, the counters and the stars,
// each on a text or image of its own in the game scene.
#include <gtest/gtest.h>

#include <string>

#include "platform/Engine.h"
#include "platform/PreferenceStore.h"
#include "platform/SceneObject.h"
#include "platform/UIImage.h"
#include "platform/UIText.h"
#include "screens/BestScoreCounter.h"
#include "screens/LevelCounter.h"
#include "screens/MoveCounter.h"
#include "screens/ScoreCounter.h"
#include "screens/ScoreStar.h"
#include "screens/StarThresholdCounter.h"
#include "screens/TargetDescriptionDisplay.h"
#include "screens/Timer.h"
#include "support/GameBoard.h"

namespace chipfall {
namespace {

using testing::GameBoard;

TEST(Timer, FormatsMinutesAndSecondsWithTwoDigitsEach) {
    const struct {
        float seconds;
        const char* shown;
    } cases[] = {
        {75.9f, "01:15"}, {5, "00:05"},     {600, "10:00"},   {6000, "100:00"},
        {0, "00:00"},     {59.99f, "00:59"}, {3599, "59:59"}, {90, "01:30"},
        {-3, "00:00"},    {-0.5f, "00:00"},
    };
    for (const auto& c : cases) EXPECT_EQ(Timer::ToTimerFormat(c.seconds), c.shown) << c.seconds;
}

// Both limits are filled in whichever one is chosen, so a sentence that read the wrong field would
// show 20 where 01:30 belongs, or the reverse.
LevelProfile Level(FieldTarget target, Limitation limit) {
    LevelProfile level;
    level.target = target;
    level.limitation = limit;
    level.firstStarScore = 3000;
    level.moveCount = 20;
    level.duraction = 90;
    return level;
}

// Sentences are compared to the character, punctuation included, so a change of wording has to be
// made in these rows as well. The time limit goes through the clock's format: a duraction of 90
// reads 01:30.
TEST(TargetDescriptionDisplay, TellsTheGoalAndTheLimitInTheGamesOwnWords) {
    const struct {
        FieldTarget target;
        Limitation limit;
        const char* sentence;
    } cases[] = {
        {FieldTarget::Score, Limitation::Moves,
         "You should to get 3000 score points. You have only 20 moves for doing this."},
        {FieldTarget::Jelly, Limitation::Time,
         "You should to destroy all jellies in this level. You have only 01:30 of time for doing this."},
        {FieldTarget::Block, Limitation::Moves,
         "You should to destroy all blocks in this level. You have only 20 moves for doing this."},
        {FieldTarget::Color, Limitation::Time,
         "You should to destroy the certain count of chips of certain color You have only 01:30 of time for "
         "doing this."},
        {FieldTarget::SugarDrop, Limitation::Moves,
         "You should to drop all sugar chips You have only 20 moves for doing this."},
    };
    for (const auto& c : cases) {
        const LevelProfile level = Level(c.target, c.limit);
        EXPECT_EQ(TargetDescriptionDisplay::Describe(&level), c.sentence);
    }
    EXPECT_EQ(TargetDescriptionDisplay::Describe(nullptr), "");
}

// A readout on a text of its own, under a parent that is switched off until `Show`, as a panel is.
template <class Readout>
struct OnText {
    // The holder is switched off before anything is hung on it. The readout is therefore first
    // shown when the test says so, after the test has set the score, the stored best or a field
    // such as star.
    OnText(Scene& scene, const char* name) {
        holder = &scene.CreateObject(std::string(name) + "Panel");
        holder->SetActive(false);
        SceneObject& object = scene.CreateObject(name, holder);
        text = &object.AddBehaviour<UIText>();
        readout = &object.AddBehaviour<Readout>();
    }
    // Show(false) followed by Show() replays the showing, which is when several readouts write
    // their text.
    void Show(bool shown = true) { holder->SetActive(shown); }

    SceneObject* holder = nullptr;
    UIText* text = nullptr;
    Readout* readout = nullptr;
};

TEST(Readouts, WriteTheCurrentLevelAndItsStoredBestWhenShown) {
    GameBoard game;
    game.Build("1 2 3\n4 5 6");
    game.level.level = 7;
    game.level.secondStarScore = 2400;
    OnText<LevelCounter> title(game.GetScene(), "Title");
    OnText<BestScoreCounter> best(game.GetScene(), "Best");
    OnText<TargetDescriptionDisplay> goal(game.GetScene(), "Goal");
    OnText<StarThresholdCounter> second(game.GetScene(), "Second");
    // The threshold to display has to be chosen before the panel is shown, since the text is
    // checked without a frame in between.
    second.readout->star = StarType::Second;

    game.engine.GetEngine().GetPreferences().SetInt("Best_Score_7", 1234);
    // No frame is stepped between this and the checks: these four readouts write their text as
    // they are shown.
    for (auto* panel : {title.holder, best.holder, goal.holder, second.holder}) panel->SetActive(true);
    EXPECT_EQ(title.text->text, "Level 7");
    EXPECT_EQ(best.text->text, "1234");
    EXPECT_EQ(goal.text->text, TargetDescriptionDisplay::Describe(&game.level));
    EXPECT_EQ(second.text->text, "2400");

    // Shown again for a level with nothing stored, and with no level at all.
    game.level.level = 8;
    // The stored best is looked up by level number, so level 8 finds nothing under its own key and
    // shows 0 instead of the 1234 kept for level 7.
    best.Show(false);
    best.Show();
    EXPECT_EQ(best.text->text, "0");
    // Without a current level the title and the goal must clear the text they wrote earlier, not
    // leave it standing.
    LevelProfile::main = nullptr;
    title.Show(false);
    title.Show();
    goal.Show(false);
    goal.Show();
    EXPECT_EQ(title.text->text, "");
    EXPECT_EQ(goal.text->text, "");
}

// Unlike the title or the best score, these two readouts follow values that change while they are
// on show. Each change to the session is therefore followed by one frame before the text is read.
TEST(Readouts, MovesAndTimeFollowTheSessionAndTheClockStopsAtZero) {
    GameBoard game;
    game.Build("1 2 3\n4 5 6");
    OnText<MoveCounter> moves(game.GetScene(), "Moves");
    OnText<Timer> clock(game.GetScene(), "Clock");
    moves.Show();
    clock.Show();
    game.Session().movesCount = 12;
    game.Session().timeLeft = 75.9f;
    game.engine.StepFrame();
    EXPECT_EQ(moves.text->text, "12");
    EXPECT_EQ(clock.text->text, "01:15");
    game.Session().movesCount = 0;
    game.Session().timeLeft = -3;
    game.engine.StepFrame();
    EXPECT_EQ(moves.text->text, "0");
    EXPECT_EQ(clock.text->text, "00:00");
}

// The readout keeps its own rolling number in current. Showing it sets that number to the
// session's score, and later frames move it towards the score.
TEST(Readouts, TheScoreRollsUpToTheScoreExactlyAndStartsFromItWhenShownMidLevel) {
    GameBoard game;
    game.Build("1 2 3\n4 5 6");
    game.Session().score = 480;
    OnText<ScoreCounter> score(game.GetScene(), "Score");
    score.Show();
    EXPECT_EQ(score.text->text, "480") << "no count up from 0";

    game.Session().score = 1480;
    game.engine.StepFrame();
    const int afterOneFrame = score.readout->current;
    EXPECT_GT(afterOneFrame, 480);
    EXPECT_LT(afterOneFrame, 1480) << "rolls rather than jumps";
    // The cap of 1800 frames only keeps a roll that never arrives from hanging the test. Waiting
    // for equality means that a roll which jumped past 1480 and stayed there would fail.
    ASSERT_TRUE(game.engine.StepUntil([&] { return score.readout->current == 1480; }, 60 * 30));
    EXPECT_EQ(score.text->text, "1480");
    game.engine.StepFrames(10);
    EXPECT_EQ(score.readout->current, 1480) << "and stays there";
}

// Three stars under one holder, which stays off until the test has set the scores. With
// fromCurrentScore the stars follow the session's score; without it they use the stored best of
// the current level.
struct StarFixture {
    explicit StarFixture(GameBoard& game, bool fromCurrentScore) {
        holder = &game.GetScene().CreateObject("Stars");
        holder->SetActive(false);
        for (int i = 0; i < 3; ++i) {
            SceneObject& object = game.GetScene().CreateObject("Star" + std::to_string(i), holder);
            images[i] = &object.AddBehaviour<UIImage>();
            stars[i] = &object.AddBehaviour<ScoreStar>();
            stars[i]->fullStar = "full";
            stars[i]->emptyStar = "empty";
            // The cast relies on StarType's values 0 to 2 being the three stars.
            stars[i]->starType = static_cast<StarType>(i);
            stars[i]->fromCurrentScore = fromCurrentScore;
        }
    }
    // Each comparison adds 1 or 0, so the result is the number of full stars but not which ones
    // they are.
    int Filled() const {
        int count = 0;
        for (const UIImage* image : images) count += image->sprite == "full";
        return count;
    }

    SceneObject* holder = nullptr;
    UIImage* images[3] = {};
    ScoreStar* stars[3] = {};
};

TEST(ScoreStar, FillsWithinHalfASecondOfTheScoreReachingItsThresholdAndStaysFilled) {
    GameBoard game;
    game.Build("1 2 3\n4 5 6", 6, [](LevelProfile& level) {
        level.firstStarScore = 100;
        level.secondStarScore = 200;
        level.thirdStarScore = 300;
    });
    StarFixture stars(game, true);
    game.Session().score = 200;
    stars.holder->SetActive(true);
    EXPECT_EQ(stars.Filled(), 0) << "shown empty";
    // At 60 frames a second, half a second is 30 frames; one more leaves room for the check to
    // fall due. With a score of 200 the thresholds 100 and 200 are reached and 300 is not.
    // Equality counts here, while ScoreStarFromMemory on the map needs a score above the
    // threshold.
    game.engine.StepFrames(31);
    EXPECT_EQ(stars.Filled(), 2) << "a score equal to a threshold earns its star";

    game.Session().score = 300;
    game.engine.StepFrames(31);
    EXPECT_EQ(stars.Filled(), 3);
    // A falling score does not empty a star. Switching the holder off and on resets the stars, and
    // with the score at 0 none fills again.
    game.Session().score = 0;
    game.engine.StepFrames(31);
    EXPECT_EQ(stars.Filled(), 3) << "filled until shown again";
    stars.holder->SetActive(false);
    stars.holder->SetActive(true);
    game.engine.StepFrames(31);
    EXPECT_EQ(stars.Filled(), 0);
}

TEST(ScoreStar, FromMemoryShowsTheStoredBestOfTheCurrentLevel) {
    GameBoard game;
    game.Build("1 2 3\n4 5 6", 6, [](LevelProfile& level) {
        level.level = 4;
        level.firstStarScore = 100;
        level.secondStarScore = 200;
        level.thirdStarScore = 300;
    });
    // This score would fill all three stars if the session were read, so an empty row shows that
    // the stored best is used.
    game.Session().score = 1000;
    StarFixture stars(game, false);
    stars.holder->SetActive(true);
    game.engine.StepFrames(31);
    EXPECT_EQ(stars.Filled(), 0) << "nothing stored: empty, whatever the session's score";

    // 150 passes the threshold of 100 but not that of 200, hence one star. The stars are shown
    // again before the check, so nothing is claimed about stars already on show when the best
    // changes.
    game.engine.GetEngine().GetPreferences().SetInt("Best_Score_4", 150);
    stars.holder->SetActive(false);
    stars.holder->SetActive(true);
    game.engine.StepFrames(31);
    EXPECT_EQ(stars.Filled(), 1);
}

}  // namespace
}  // namespace chipfall
