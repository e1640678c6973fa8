// The level screen's readouts that follow the level in play: the clock's warning in the last ten
// seconds, the obstacle counters and their throttle, the sugar drops, the score bar with its
// notches, the colour targets and the colour goal of the start popup.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "audio/AudioAssistant.h"
#include "backends/headless/RecordingAudioOutput.h"
#include "boosters/ModeMask.h"
#include "obstacles/Block.h"
#include "obstacles/Jelly.h"
#include "platform/AudioClip.h"
#include "platform/Engine.h"
#include "platform/RectTransform.h"
#include "platform/SceneObject.h"
#include "platform/UISlider.h"
#include "platform/UIText.h"
#include "screens/BlockCounter.h"
#include "screens/ColorGoalPreview.h"
#include "screens/ColorTargetBar.h"
#include "screens/JellyCounter.h"
#include "screens/ScoreBar.h"
#include "screens/ScoreBarNotch.h"
#include "screens/SugarCounter.h"
#include "screens/TargetScoreCounter.h"
#include "screens/Timer.h"
#include "support/GameBoard.h"

namespace chipfall {
namespace {

using testing::GameBoard;

// The game scene with a board, a recorded sound output (the warning given a clip, so it is heard)
// and a switched-off panel to put readouts on.
struct HudScene : GameBoard {
    // The recorder and the clip are in place before the level is built. The panel stays off so
    // that a test can add readouts and set session values first; switching it on is then the
    // readouts' first showing.
    explicit HudScene(std::string_view drawing = "1 2 3\n4 5 6",
                      const std::function<void(LevelProfile&)>& set = {}) {
        auto recording = std::make_unique<RecordingAudioOutput>(engine.GetTime());
        // Taken before the move below: the engine owns the recorder from then on, and this pointer
        // is just for reading its events.
        sound = recording.get();
        engine.GetEngine().SetAudioOutput(std::move(recording));
        for (AudioAssistant::Sound& entry : AudioAssistant::data) {
            if (entry.name != "TimeWarrning") continue;
            auto clip = std::make_shared<AudioClip>();
            // The clip carries the entry's own name, spelling included, because Warnings() finds
            // the played events by that same string.
            clip->name = entry.name;
            entry.clips = {clip};
        }
        Build(drawing, 6, set);
        panel = &GetScene().CreateObject("Panel");
        panel->SetActive(false);
    }
    template <class Readout>
    Readout& OnText(const char* name) {
        // The text is added before the readout and kept in call order: the first readout made
        // writes to texts[0], the second to texts[1].
        SceneObject& object = GetScene().CreateObject(name, panel);
        texts.push_back(&object.AddBehaviour<UIText>());
        return object.AddBehaviour<Readout>();
    }
    size_t Warnings() const { return sound->EventsOf("once", "TimeWarrning").size(); }

    RecordingAudioOutput* sound = nullptr;
    SceneObject* panel = nullptr;
    std::vector<UIText*> texts;
};

TEST(Timer, WarnsOnceASecondFromTenSecondsLeftOnGameTimeAndStopsWhenHidden) {
    HudScene game;
    Timer& clock = game.OnText<Timer>("Clock");
    const Color normal = game.texts[0]->color;
    // Just above the limit of ten seconds, to show that the clock does not warn early.
    game.Session().timeLeft = 10.5f;
    game.panel->SetActive(true);
    game.engine.StepSeconds(0.3);
    EXPECT_EQ(game.Warnings(), 0u) << "above ten seconds it keeps quiet";
    EXPECT_EQ(game.texts[0]->color, normal);

    game.Session().timeLeft = 9.99f;
    game.engine.StepSeconds(0.15);
    EXPECT_EQ(game.Warnings(), 1u) << "9.99 s left already warns";
    EXPECT_EQ(game.texts[0]->color, clock.warningColor) << "and shows it";
    EXPECT_GT(clock.Object().GetLocalScale().x, 1.0f) << "beating as the second begins";
    // With the 0.15 s above, 2.2 s have passed since the warning began, which covers the beats at
    // 0, 1 and 2 s: three in all.
    game.engine.StepSeconds(2.05);
    EXPECT_EQ(game.Warnings(), 3u) << "once a second";

    // Paused: game time stands still, and so do the warnings.
    game.engine.GetEngine().GetTime().SetTimeScale(0);
    // These are seconds of stepping; with a time scale of 0 none of them reach game time, so no
    // beat falls due.
    game.engine.StepSeconds(3);
    EXPECT_EQ(game.Warnings(), 3u);
    game.engine.GetEngine().GetTime().SetTimeScale(1);

    // Hidden while the warning is on, so the colour and the scale have to be put back by the
    // hiding itself and not by the clock running out.
    game.panel->SetActive(false);
    game.engine.StepSeconds(3);
    EXPECT_EQ(game.Warnings(), 3u) << "a hidden clock has stopped its routine";
    EXPECT_EQ(game.texts[0]->color, normal) << "and looks as it did";
    EXPECT_EQ(clock.Object().GetLocalScale(), Vector3::One());

    // Time up: the warnings stop and the look goes back.
    game.panel->SetActive(true);
    game.engine.StepSeconds(1.5);
    const size_t before = game.Warnings();
    game.Session().timeLeft = 0;
    game.engine.StepSeconds(2.5);
    // One more is allowed for a beat already due when the time ran out; a second would mean that
    // the warnings went on past the end.
    EXPECT_LE(game.Warnings(), before + 1);
    EXPECT_EQ(game.texts[0]->color, normal);
    EXPECT_EQ(game.texts[0]->text, "00:00");
}

// Out of time the clock stays shown behind the offer of extra time: time bought there, above ten
// seconds, is quiet again until its own last seconds, which are heard as the first ones were, and
// a pause still silences them.
TEST(Timer, WarnsAgainInTheLastSecondsOfTimeAddedAfterItRanOut) {
    HudScene game;
    game.OnText<Timer>("Clock");
    game.Session().timeLeft = 20;
    game.panel->SetActive(true);
    struct Step {
        const char* what;
        float timeLeft;
        double seconds;
        size_t warnings;  // heard during the step
        float timeScale = 1;
    };
    // The time left is set by hand and holds through a step: 10.01 stays quiet for its whole half
    // second. Beats are counted from the start of a warning. The second and third rows span 2.65
    // s, with beats at 0, then at 1 and 2. The extra time starts afresh with beats at 0, 1 and 2
    // within 2.5 s. The pause adds nothing, so the last row runs from 2.5 to 3.55 s and hears just
    // the beat at 3; a warning restarted by the pause would give two.
    const Step steps[] = {
        {"above ten seconds", 10.01f, 0.5, 0},
        {"9.99 s left", 9.99f, 0.15, 1},
        {"the next two seconds", 9.99f, 2.5, 2},
        {"run out", 0, 3, 0},
        {"extra time bought, above ten seconds", 15, 3, 0},
        {"the extra time's last seconds", 9.5f, 2.5, 3},
        {"paused in them", 8, 3, 0, 0},
        {"going on", 8, 1.05, 1},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        game.Session().timeLeft = step.timeLeft;
        game.engine.GetEngine().GetTime().SetTimeScale(step.timeScale);
        // The recorder keeps all events since the scene began, so a step is judged by the
        // difference.
        const size_t before = game.Warnings();
        game.engine.StepSeconds(step.seconds);
        EXPECT_EQ(game.Warnings() - before, step.warnings);
    }
}

TEST(ObstacleCounters, CountTheJellyOrBlocksLeftAtOnceWhenShownThenAtMostEveryThreeTenthsOfASecond) {
    // Two cells carry jelly and two carry blocks. The digit after the j or the b adds nothing to
    // the expected counts, which are 2 and 2.
    HudScene game(R"(
        1j  2j2 3
        4b  5b3 6%
    )");
    JellyCounter& jelly = game.OnText<JellyCounter>("Jelly");
    BlockCounter& blocks = game.OnText<BlockCounter>("Blocks");
    game.panel->SetActive(true);
    EXPECT_EQ(game.texts[0]->text, "2");
    EXPECT_EQ(game.texts[1]->text, "2") << "branches are not blocks";

    // Paused, so nothing on the board moves; the throttle runs on unscaled time all the same.
    game.engine.GetEngine().GetTime().SetTimeScale(0);
    // Long enough to pass one recount at about 0.3 s, so the removals below fall early in the next
    // interval and the old count is still held a frame later.
    game.engine.StepSeconds(0.35);
    game.GetScene().FindBehaviour<Jelly>()->Object().Destroy();
    game.GetScene().FindBehaviour<Block>()->Object().Destroy();
    game.engine.StepFrame();
    EXPECT_EQ(jelly.count, 2) << "held back for 0.3 s";
    // Brings the total to about 0.67 s, past the next recount at about 0.6 s.
    game.engine.StepSeconds(0.3);
    EXPECT_EQ(jelly.count, 1);
    EXPECT_EQ(game.texts[0]->text, "1");
    EXPECT_EQ(blocks.count, 1);
    EXPECT_EQ(game.texts[1]->text, "1");
}

TEST(Readouts, SugarDropsAndTheTargetScoreFollowTheSessionAndTheLevel) {
    // The two readouts have different sources: the target comes from the level's first star score,
    // the sugar drops from the running session.
    HudScene game("1 2 3\n4 5 6", [](LevelProfile& level) { level.firstStarScore = 2500; });
    game.OnText<SugarCounter>("Sugar");
    game.OnText<TargetScoreCounter>("Target");
    game.Session().targetSugarDropsCount = 3;
    game.panel->SetActive(true);
    game.engine.StepFrame();
    EXPECT_EQ(game.texts[0]->text, "3");
    EXPECT_EQ(game.texts[1]->text, "2500");
    // Zero must be written as a digit, not left as the old number or blank.
    game.Session().targetSugarDropsCount = 0;
    game.engine.StepFrame();
    EXPECT_EQ(game.texts[0]->text, "0");
}

// A bar 330 units long with its slider, fill and the three notches.
struct BarFixture {
    explicit BarFixture(HudScene& game) {
        SceneObject& object = game.GetScene().CreateObject("Bar", game.panel);
        RectTransform& rect = object.AddBehaviour<RectTransform>();
        rect.sizeDelta = {330, 30};
        SceneObject& fill = game.GetScene().CreateObject("Fill", &object);
        fill.AddBehaviour<RectTransform>().Stretch();
        slider = &object.AddBehaviour<UISlider>();
        slider->stretchFill = true;
        bar = &object.AddBehaviour<ScoreBar>();
        for (int i = 0; i < 3; ++i) {
            SceneObject& notch = game.GetScene().CreateObject("Notch", &object);
            RectTransform& place = notch.AddBehaviour<RectTransform>();
            // Anchor and pivot both lie on the left edge, so anchoredPosition.x is the distance
            // from the bar's left end to the notch's left side. The expected positions in the test
            // rest on this.
            place.SetAnchors({0, 0.5f});
            place.pivot = {0, 0.5f};
            place.sizeDelta = {6, 40};
            // A height other than 0, so that a test can tell whether placing the notch changes
            // more than x.
            place.anchoredPosition.y = 5;
            // The index doubles as the star, so notches[0] belongs to the first star's threshold.
            notch.AddBehaviour<ScoreBarNotch>().star = static_cast<StarType>(i);
            notches[i] = &place;
        }
    }
    UISlider* slider = nullptr;
    ScoreBar* bar = nullptr;
    RectTransform* notches[3] = {};
};

TEST(ScoreBar, StartsFromTheScoreAndFillsTowardsTheThirdStarWithNotchesAtTheThresholds) {
    HudScene game("1 2 3\n4 5 6", [](LevelProfile& level) {
        level.firstStarScore = 300;
        level.secondStarScore = 600;
        level.thirdStarScore = 900;
    });
    BarFixture fixture(game);
    // Set before the panel is shown, so the first value must be 450 / 900 = 0.5 at once; a bar
    // that counted up from 0 would still be near empty after one frame.
    game.Session().score = 450;
    game.panel->SetActive(true);
    game.engine.StepFrame();
    EXPECT_FLOAT_EQ(fixture.slider->GetValue(), 0.5f) << "no count up from 0";
    EXPECT_EQ(fixture.bar->max, 900);
    // The notch's middle on the threshold: 300 / 900 of 330 units, less half of its 6 units.
    const float expected[] = {107, 217, 327};
    // The other two follow the same sum: 600 / 900 of 330 is 220, less 3 gives 217, and the full
    // 330 less 3 gives 327.
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(fixture.notches[i]->anchoredPosition.x, expected[i]) << "star " << i;
        EXPECT_FLOAT_EQ(fixture.notches[i]->anchoredPosition.y, 5) << "its height is kept";
    }

    game.Session().score = 1800;
    // A single frame, to catch the score on its way between the old value and the new one.
    game.engine.StepFrame();
    EXPECT_GT(fixture.bar->current, 450);
    EXPECT_LT(fixture.bar->current, 1800) << "it rolls rather than jumps";
    // The cap of 3600 frames turns a roll that never arrives into a failure instead of an endless
    // loop.
    ASSERT_TRUE(game.engine.StepUntil([&] { return fixture.bar->current == 1800; }, 60 * 60));
    // 1800 / 900 would be 2, so the slider's value has to stop at 1.
    EXPECT_FLOAT_EQ(fixture.slider->GetValue(), 1) << "past the third star the bar stays full";
}

// The six items of a colour bar, each a count under an item object, and the bar's mode mask.
struct ColourBarFixture {
    // The mask lists the goals on which the bar works. Items, counters and the session's counts
    // share one index, so slot i means the same colour in all three.
    ColourBarFixture(HudScene& game, std::vector<FieldTarget> mask) {
        SceneObject& object = game.GetScene().CreateObject("Colours", game.panel);
        object.AddBehaviour<ModeMask>().visibleMask = std::move(mask);
        bar = &object.AddBehaviour<ColorTargetBar>();
        for (size_t i = 0; i < 6; ++i) {
            SceneObject& item = game.GetScene().CreateObject("Item" + std::to_string(i), &object);
            counters[i] = &game.GetScene().CreateObject("Count", &item).AddBehaviour<UIText>();
            bar->items[i] = &item;
            bar->counters[i] = counters[i];
            items[i] = &item;
        }
    }
    // Joins the slots in order, a dash for a hidden item and the count's text for a shown one:
    // counts of 0, 3, 0, 5, 0 and 1 read "-3-5-1".
    std::string Shown() const {
        std::string shown;
        for (size_t i = 0; i < 6; ++i) shown += items[i]->IsActiveSelf() ? counters[i]->text : "-";
        return shown;
    }
    ColorTargetBar* bar = nullptr;
    SceneObject* items[6] = {};
    UIText* counters[6] = {};
};

TEST(ColorTargetBar, ShowsOnlyTheColoursStillToCollectEachUntilItsCountReachesZero) {
    HudScene game("1 2 3\n4 5 6", [](LevelProfile& level) { level.target = FieldTarget::Color; });
    ColourBarFixture colours(game, {FieldTarget::Color});
    game.Session().countOfEachTargetCount = {0, 3, 0, 5, 0, 1};
    game.panel->SetActive(true);
    game.engine.StepFrame();
    EXPECT_EQ(colours.Shown(), "-3-5-1");
    // Slot 3 falls to exactly 0 and slot 5 goes below it, which covers both ways of being
    // finished, while slot 1 stays to show that the others are left alone.
    game.Session().countOfEachTargetCount = {0, 3, 0, 0, 0, -2};
    game.engine.StepFrame();
    EXPECT_EQ(colours.Shown(), "-3----") << "a count at or below zero hides its colour";
}

TEST(ColorTargetBar, OnAGoalItsMaskDoesNotListHidesAllSixAndStaysIdle) {
    HudScene game("1 2 3\n4 5 6", [](LevelProfile& level) { level.target = FieldTarget::Jelly; });
    ColourBarFixture colours(game, {FieldTarget::Color});
    // All counts are above zero, so the goal missing from the mask is the one thing that can hide
    // the items; otherwise this would read "111111".
    game.Session().countOfEachTargetCount = {1, 1, 1, 1, 1, 1};
    game.panel->SetActive(true);
    // Several frames, so that a bar which hid its items at first and woke up later would be
    // noticed.
    game.engine.StepFrames(3);
    EXPECT_EQ(colours.Shown(), "------");
    EXPECT_FALSE(colours.bar->active);
    EXPECT_EQ(colours.counters[0]->text, "") << "idle: it writes nothing";
}

TEST(ColorGoalPreview, ShowsTheCountOfEveryColourSlotALevelAsksForAndNothingOnOtherGoals) {
    const struct {
        // The last row keeps the counts of the first and changes just the goal, so its dashes must
        // come from the goal. In "15--8--" the leading 15 is one slot, which makes seven
        // characters for six slots.
        FieldTarget target;
        std::array<int32_t, 6> wanted;
        const char* shown;
    } cases[] = {
        {FieldTarget::Color, {15, 0, 0, 8, 0, 0}, "15--8--"},
        {FieldTarget::Color, {0, 0, 0, 0, 0, 0}, "------"},
        {FieldTarget::Score, {15, 0, 0, 8, 0, 0}, "------"},
    };
    for (const auto& c : cases) {
        // A new scene for each case, since the counts go into the level's profile while the board
        // is built.
        HudScene game("1 2 3\n4 5 6", [&](LevelProfile& level) {
            level.target = c.target;
            *level.countOfEachTargetCount = c.wanted;
        });
        SceneObject& object = game.GetScene().CreateObject("Goal", game.panel);
        ColorGoalPreview& preview = object.AddBehaviour<ColorGoalPreview>();
        std::string shown;
        std::vector<SceneObject*> items;
        for (size_t i = 0; i < 6; ++i) {
            items.push_back(&game.GetScene().CreateObject("Slot", &object));
            preview.items[i] = items.back();
            preview.counters[i] = &items.back()->AddBehaviour<UIText>();
        }
        // Switched on once all six slots are wired, as the preview reads them when it is shown; no
        // frame is stepped before the check.
        game.panel->SetActive(true);
        for (size_t i = 0; i < 6; ++i) shown += items[i]->IsActiveSelf() ? preview.counters[i]->text : "-";
        EXPECT_EQ(shown, c.shown);
    }
}

}  // namespace
}  // namespace chipfall
