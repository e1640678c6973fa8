// The level map's own rules: which buttons the optimizer keeps alive as the map scrolls, the
// furthest open level brought to the middle of the screen when the map is shown, the stars from the
// stored best scores, and PlayLevel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backends/headless/HeadlessEngine.h"
#include "platform/Engine.h"
#include "platform/PreferenceStore.h"
#include "platform/RectTransform.h"
#include "platform/SceneObject.h"
#include "platform/UIButton.h"
#include "platform/UIImage.h"
#include "platform/UIScrollView.h"
#include "screens/LevelButton.h"
#include "screens/LevelButtonLocker.h"
#include "screens/LevelMapOptimizer.h"
#include "screens/ScoreStarFromMemory.h"
#include "screens/UIServer.h"

namespace chipfall {
namespace {

// A full-screen scroll view on the 1080 × 1920 screen over a column of `count` level buttons,
// level n `spacing` units above the content's bottom edge, which starts on the screen's bottom.
// One canvas unit is one pixel here. Each button has a star image; the optimizer sits on their
// holder.
class Map {
public:
    explicit Map(int count, float spacing = 240) {
        SceneObject& viewObject = scene.CreateObject("Map");
        viewObject.AddBehaviour<RectTransform>().Stretch();
        view = &viewObject.AddBehaviour<UIScrollView>();
        view->movementType = UIScrollView::MovementType::Unrestricted;
        // The content stays where a test puts it.
        view->inertia = false;
        SceneObject& contentObject = scene.CreateObject("Content", &viewObject);
        content = &contentObject.AddBehaviour<RectTransform>();
        content->anchorMin = {0, 0};
        content->anchorMax = {1, 0};
        content->pivot = {0.5f, 0};
        content->sizeDelta = {0, spacing * float(count + 2)};
        holder = &scene.CreateObject("Levels", &contentObject);
        holder->AddBehaviour<RectTransform>().Stretch();
        scene.CreateObject("Start", holder);
        for (int n = 1; n <= count; ++n) {
            SceneObject& object = scene.CreateObject("Level", holder);
            RectTransform& rect = object.AddBehaviour<RectTransform>();
            rect.SetAnchors({0.5f, 0});
            rect.sizeDelta = {160, 160};
            rect.anchoredPosition = {0, spacing * float(n)};
            object.AddBehaviour<UIButton>();
            LevelButton& button = object.AddBehaviour<LevelButton>();
            button.profile.firstStarScore = 1000;
            button.profile.secondStarScore = 2000;
            button.profile.thirdStarScore = 3000;
            object.AddBehaviour<LevelButtonLocker>();
            SceneObject& stars = scene.CreateObject("Stars", &object);
            stars.AddBehaviour<RectTransform>();
            stars.AddBehaviour<UIImage>();
            ScoreStarFromMemory& memory = stars.AddBehaviour<ScoreStarFromMemory>();
            memory.oneStar = "one";
            memory.twoStar = "two";
            memory.threeStar = "three";
        }
        // Hidden while the optimizer is set up, as the map is before it is first shown.
        holder->SetActive(false);
        optimizer = &holder->AddBehaviour<LevelMapOptimizer>();
        optimizer->scrollRect = view;
    }
    ~Map() { LevelButton::all.clear(); }

    PreferenceStore& Store() { return engine.GetEngine().GetPreferences(); }
    void Complete(int upTo) {
        for (int n = 1; n <= upTo; ++n) Store().SetInt("Complete_" + std::to_string(n), 1);
    }
    // Shown again, as the map is each time it opens, and a frame for the scroll view to start.
    void Show() {
        holder->SetActive(false);
        holder->SetActive(true);
    }
    void ShowAndStep() {
        Show();
        engine.StepFrame();
    }
    LevelButton& Level(int n) { return *LevelButton::all.at(n); }
    float ScreenY(int n) {
        return Level(n).Object().GetBehaviour<RectTransform>()->GetScreenRect().Center().y;
    }
    std::vector<int> Active() {
        std::vector<int> active;
        for (const auto& [number, button] : LevelButton::all) {
            if (button->Object().IsActiveSelf()) active.push_back(number);
        }
        return active;
    }

    HeadlessEngine engine;
    Scene& scene = engine.GetScene();
    UIScrollView* view = nullptr;
    RectTransform* content = nullptr;
    SceneObject* holder = nullptr;
    LevelMapOptimizer* optimizer = nullptr;
};

TEST(LevelMapOptimizer, KeepsExactlyTheButtonsWithinItsMarginOfTheScreenAsTheMapScrolls) {
    Map map(60);
    map.ShowAndStep();
    ASSERT_EQ(map.optimizer->levels.size(), 60u);
    EXPECT_EQ(map.optimizer->levels.front()->GetNumber(), 1) << "lowest first";
    EXPECT_EQ(map.optimizer->levels.back()->GetNumber(), 60);
    // Level 1 is centred; levels 1 to 5 (at most 960 + 4 × 240 = 1920 < 1970) stay.
    EXPECT_EQ(map.Active(), (std::vector<int>{1, 2, 3, 4, 5}));

    // Level 40 just inside the lower margin (-40), 48 at 1880, inside the upper one (1970);
    // 39 at -280 and 49 at 2120 are out.
    map.content->anchoredPosition.y = -40 - 240 * 40;
    map.engine.StepFrame();
    std::vector<int> expected;
    for (int n = 40; n <= 48; ++n) expected.push_back(n);
    EXPECT_EQ(map.Active(), expected);
    EXPECT_FLOAT_EQ(map.ScreenY(40), -40);

    // The margin's edges: -50 is kept, 1970 is not.
    map.content->anchoredPosition.y = -50 - 240 * 40;
    map.engine.StepFrame();
    EXPECT_EQ(map.Active().front(), 40);
    EXPECT_EQ(map.Active().back(), 48);
    map.content->anchoredPosition.y = 1970 - 240 * 49 + 1;
    map.engine.StepFrame();
    EXPECT_EQ(map.Active().back(), 48) << "1971 is beyond the margin";
    map.content->anchoredPosition.y = 1970 - 240 * 49 - 1;
    map.engine.StepFrame();
    EXPECT_EQ(map.Active().back(), 49);
}

TEST(LevelMapOptimizer, AReactivatedButtonShowsTheLockAndStarsAsTheyAreNow) {
    Map map(60);
    map.ShowAndStep();
    EXPECT_FALSE(map.Level(30).Object().IsActiveSelf());
    map.Complete(29);
    map.Store().SetInt("Best_Score_29", 2500);
    map.content->anchoredPosition.y = -240 * 29;
    map.engine.StepFrame();
    ASSERT_TRUE(map.Level(30).Object().IsActiveSelf());
    EXPECT_FALSE(map.Level(30).IsLocked());
    EXPECT_TRUE(map.Level(30).Object().GetBehaviour<UIButton>()->interactable);
    const UIImage& stars = *map.Level(29).Object().FindChild("Stars")->GetBehaviour<UIImage>();
    EXPECT_TRUE(stars.IsEnabled());
    EXPECT_EQ(stars.sprite, "two");
}

// The map shown with the first `won` levels won: which level comes to the middle of the screen.
struct Centring {
    int won;
    int centred;  // 0: the map does not move
};

TEST(LevelButton, ShowingTheMapCentresTheFurthestOpenLevelUnlessItIsTheLastLevel) {
    for (const Centring& c :
         {Centring{0, 1}, Centring{4, 5}, Centring{9, 10}, Centring{12, 0}, Centring{11, 0}}) {
        Map map(12);
        map.Complete(c.won);
        map.Show();
        SCOPED_TRACE("won " + std::to_string(c.won));
        if (c.centred == 0) {
            EXPECT_FLOAT_EQ(map.content->anchoredPosition.y, 0);
            EXPECT_FLOAT_EQ(map.view->velocity.y, 0);
        } else {
            EXPECT_FLOAT_EQ(map.ScreenY(c.centred), 960);
            EXPECT_FLOAT_EQ(map.view->velocity.x, 0);
            EXPECT_FLOAT_EQ(map.view->velocity.y, 10);
        }
    }
}

TEST(LevelButton, IsLockedAsksItsLockerAndABareButtonIsOpen) {
    Map map(3);
    map.Show();
    EXPECT_FALSE(map.Level(1).IsLocked());
    EXPECT_TRUE(map.Level(2).IsLocked());
    // At place 9 of another holder, clear of the map's numbers.
    SceneObject& other = map.scene.CreateObject("Other");
    for (int i = 0; i < 9; ++i) map.scene.CreateObject("Filler", &other);
    LevelButton& bare = map.scene.CreateObject("Bare", &other).AddBehaviour<LevelButton>();
    EXPECT_FALSE(bare.IsLocked());
}

// Stars on the map count the thresholds (1000, 2000, 3000) the best score passes strictly.
struct Stars {
    int best;
    int stars;
};

TEST(ScoreStarFromMemory, CountsOnlyThresholdsTheBestScorePassesAndShowsThatManyStars) {
    for (const Stars& s : {Stars{0, 0}, Stars{999, 0}, Stars{1000, 0}, Stars{1001, 1}, Stars{2000, 1},
                           Stars{2001, 2}, Stars{3000, 2}, Stars{3001, 3}, Stars{99999, 3}}) {
        Map map(2);
        map.Store().SetInt("Best_Score_1", s.best);
        map.Show();
        SCOPED_TRACE("best " + std::to_string(s.best));
        const SceneObject& starObject = *map.Level(1).Object().FindChild("Stars");
        EXPECT_EQ(starObject.GetBehaviour<ScoreStarFromMemory>()->HowManyStars(), s.stars);
        EXPECT_EQ(ScoreStarFromMemory::HowManyStars(1), s.stars);
        const UIImage& image = *starObject.GetBehaviour<UIImage>();
        EXPECT_EQ(image.IsEnabled(), s.stars > 0);
        const char* sprites[] = {"", "one", "two", "three"};
        if (s.stars > 0) {
            EXPECT_EQ(image.sprite, sprites[s.stars]);
        }
    }
}

TEST(ScoreStarFromMemory, ALevelWithoutAButtonHasNoStars) {
    Map map(2);
    map.Store().SetInt("Best_Score_7", 5000);
    EXPECT_EQ(ScoreStarFromMemory::HowManyStars(7), 0);
    EXPECT_EQ(ScoreStarFromMemory::HowManyStars(0), 0) << "the start marker is no level";
}

TEST(LevelButton, PlayLevelOpensAnExistingLevelAndIgnoresOthers) {
    Map map(3);
    map.Show();
    LevelButton::PlayLevel(9);
    EXPECT_EQ(LevelProfile::main, nullptr);
    LevelButton::PlayLevel(2);
    EXPECT_EQ(LevelProfile::main, &map.Level(2).profile);
    LevelProfile::main = nullptr;
}

}  // namespace
}  // namespace chipfall
