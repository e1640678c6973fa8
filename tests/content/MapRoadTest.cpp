// The whole road a player takes from the level map, played with the pointer through the game scene
// and won by the board's own rules: the map, a level's popup, the level won with a swap, the result
// page, the next level's popup, back to the map with the win on it — and the same progress, and the
// mute choice, found again by a game started afresh on the same files.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "audio/AudioAssistant.h"
#include "backends/headless/HeadlessEngine.h"
#include "backends/headless/ScriptedInput.h"
#include "board/FieldAssistant.h"
#include "board/Slot.h"
#include "chips/Chip.h"
#include "content/GameScene.h"
#include "content/LevelButtons.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/PreferenceStore.h"
#include "platform/RectTransform.h"
#include "platform/SceneObject.h"
#include "platform/UIButton.h"
#include "platform/UIImage.h"
#include "platform/UIText.h"
#include "screens/CPanel.h"
#include "screens/LevelButton.h"
#include "screens/ScoreStarFromMemory.h"
#include "screens/StarLevelButton.h"
#include "screens/UIServer.h"
#include "session/SessionAssistant.h"
#include "support/BoardText.h"
#include "support/TempDir.h"

namespace chipfall {
namespace {

using testing::BoardText;

// Moving the top-left 1 down lines up three 1s on the second row; nothing lines up before.
constexpr const char* board = R"(
    1 2 3 4
    2 1 1 5
    3 4 5 6
    4 5 6 3
)";

// A score level that the one line wins: the line passes the third star, which ends it.
LevelProfile OneSwapWin() {
    LevelProfile level = BoardText::ToProfile(board);
    level.chipCount = 6;
    level.target = FieldTarget::Score;
    level.limitation = Limitation::Moves;
    level.moveCount = 5;
    level.firstStarScore = 1;
    level.secondStarScore = 2;
    level.thirdStarScore = 3;
    return level;
}

// One run of the game on the player's files: built as the program starts, its map of `levels`.
class Game {
public:
    Game(const std::filesystem::path& data, const std::vector<LevelProfile>& levels) {
        engine.GetEngine().SetPreferences(PreferenceStore::OpenFile(data, warnings));
        scene = BuildGameScene(engine.GetEngine(), {.synthesiseSound = false});
        AddLevelButtons(scene, levels);
    }
    ~Game() { LevelProfile::main = nullptr; }

    bool WaitForPage(const std::string& page, int64_t frames = 60 * 60) {
        return engine.StepUntil(
            [&] {
                return scene.ui->currentPage == page && CPanel::uiAnimation == 0 &&
                       scene.ui->GetRequestedPage().empty();
            },
            frames);
    }
    SceneObject& Find(const std::string& path) {
        SceneObject* object = scene.ui->Object().FindByPath(path);
        if (!object) throw std::logic_error("no object " + path);
        return *object;
    }
    // A press and a release on the middle of the object, as a finger taps it.
    void Tap(SceneObject& object) {
        const Rect rect = object.GetBehaviour<RectTransform>()->GetScreenRect();
        input.Press(rect.Center()).Wait(2).Release();
        engine.StepUntil([&] { return input.IsDone(); }, 10);
        engine.StepFrame();
    }
    void Tap(const std::string& path) { Tap(Find(path)); }
    void TapLevel(int number) { Tap(LevelButton::all.at(number)->Object()); }
    // The chip of the cell dragged a tenth of the screen towards the side, as a finger swipes.
    void Swipe(int x, int y, Vector2 towards) {
        const Vector2 screen = engine.GetEngine().GetInput().GetScreenSize();
        const Chip* chip = scene.field->GetSlot(x, y)->GetChip();
        const Vector3 at = scene.camera->WorldToScreenPoint(chip->Object().GetPosition(), screen);
        const Vector2 from{at.x, at.y};
        input.Swipe(from, from + towards * (0.1f * screen.y), 6);
        engine.StepUntil([&] { return input.IsDone(); }, 60);
    }

    bool Open(int level) {
        return LevelButton::all.at(level)->Object().GetBehaviour<UIButton>()->interactable;
    }
    const UIImage& Stars(int level) {
        return *LevelButton::all.at(level)->Object().FindChild("Stars")->GetBehaviour<UIImage>();
    }
    const std::string& StarTotal() { return Find("LevelList/Body/Stars/Count").GetBehaviour<UIText>()->text; }
    bool Ringed(int level) { return LevelButton::all.at(level)->Object().FindChild("Ring")->IsActiveSelf(); }

    std::ostringstream warnings;
    HeadlessEngine engine{1};
    ScriptedInput input{engine.GetEngine()};
    GameScene scene;
};

TEST(MapRoad, FromTheMapThroughAWonLevelAndTheNextPopupBackToTheMapWithTheWinStoredAndKept) {
    testing::TempDir data;
    const std::vector<LevelProfile> levels(3, OneSwapWin());
    auto game = std::make_unique<Game>(data.Path(), levels);
    ASSERT_TRUE(game->WaitForPage("LevelList"));
    EXPECT_TRUE(game->Open(1));
    EXPECT_FALSE(game->Open(2));
    EXPECT_TRUE(game->Ringed(1)) << "the level to play";
    EXPECT_FALSE(game->Stars(1).IsEnabled()) << "no stars before a win";
    EXPECT_EQ(game->StarTotal(), "0/9");

    game->TapLevel(2);
    game->engine.StepFrames(30);
    EXPECT_EQ(game->scene.ui->currentPage, "LevelList") << "a locked level does not open";
    EXPECT_EQ(LevelProfile::main, nullptr);

    game->TapLevel(1);
    ASSERT_TRUE(game->WaitForPage("LevelSelectedPopup"));
    EXPECT_EQ(LevelProfile::main, &LevelButton::all.at(1)->profile);
    game->Tap(game->scene.levelStart->Object());
    ASSERT_TRUE(game->WaitForPage("Field"));
    // The board settles and the camera comes to rest before the player swipes.
    game->engine.StepFrames(120);
    game->Swipe(0, 3, {0, -1});
    ASSERT_TRUE(game->WaitForPage("YouWin")) << "the line passes the third star";
    const int score = game->scene.session->score;
    EXPECT_GT(score, 3);

    game->Tap("YouWin/Body/Card/Next");
    ASSERT_TRUE(game->WaitForPage("LevelSelectedPopup"));
    EXPECT_EQ(LevelProfile::main, &LevelButton::all.at(2)->profile);
    game->Tap("LevelSelectedPopup/Body/Card/Close");
    ASSERT_TRUE(game->WaitForPage("LevelList"));
    EXPECT_TRUE(game->Open(2)) << "won 1 opens 2";
    EXPECT_FALSE(game->Open(3));
    EXPECT_FALSE(game->Ringed(1));
    EXPECT_TRUE(game->Ringed(2));
    EXPECT_TRUE(game->Stars(1).IsEnabled());
    EXPECT_EQ(game->Stars(1).sprite, "ui_stars_3");
    EXPECT_EQ(game->StarTotal(), "3/9");

    // What is on disk, and what a new run of the game makes of it.
    std::ostringstream reopenWarnings;
    const PreferenceStore onDisk = PreferenceStore::OpenFile(data.Path(), reopenWarnings);
    EXPECT_EQ(onDisk.GetInt("Complete_1", 0), 1);
    EXPECT_EQ(onDisk.GetInt("Best_Score_1", 0), score);
    EXPECT_EQ(onDisk.GetInt("Complete_2", 0), 0);
    game.reset();
    ASSERT_TRUE(LevelButton::all.empty());
    game = std::make_unique<Game>(data.Path(), levels);
    ASSERT_TRUE(game->WaitForPage("LevelList"));
    EXPECT_TRUE(game->Open(2));
    EXPECT_FALSE(game->Open(3));
    EXPECT_TRUE(game->Ringed(2));
    EXPECT_EQ(ScoreStarFromMemory::HowManyStars(1), 3);
    EXPECT_EQ(ScoreStarFromMemory::HowManyStars(2), 0);
}

TEST(MapRoad, TheMuteButtonSwitchesTheMusicOffOnTheMapAndThePausePageAndARestartKeepsIt) {
    testing::TempDir data;
    const std::vector<LevelProfile> levels(2, OneSwapWin());
    auto game = std::make_unique<Game>(data.Path(), levels);
    ASSERT_TRUE(game->WaitForPage("LevelList"));
    const UIImage& mapIcon = *game->Find("LevelList/Body/Mute").GetBehaviour<UIImage>();
    EXPECT_EQ(mapIcon.sprite, "ui_mute_on");

    game->Tap("LevelList/Body/Mute");
    EXPECT_TRUE(game->scene.audio->mute);
    EXPECT_EQ(mapIcon.sprite, "ui_mute_off");
    {
        std::ostringstream reopenWarnings;
        EXPECT_EQ(PreferenceStore::OpenFile(data.Path(), reopenWarnings).GetInt("Mute", 0), 1)
            << "saved at once";
    }

    // The pause page's button shows the same, and turns the music back on.
    game->TapLevel(1);
    ASSERT_TRUE(game->WaitForPage("LevelSelectedPopup"));
    game->Tap(game->scene.levelStart->Object());
    ASSERT_TRUE(game->WaitForPage("Field"));
    game->scene.ui->RequestPage("Pause");
    ASSERT_TRUE(game->WaitForPage("Pause"));
    const UIImage& pauseIcon = *game->Find("Pause/Body/Card/Mute").GetBehaviour<UIImage>();
    EXPECT_EQ(pauseIcon.sprite, "ui_mute_off");
    game->Tap("Pause/Body/Card/Mute");
    EXPECT_FALSE(game->scene.audio->mute);
    EXPECT_EQ(pauseIcon.sprite, "ui_mute_on");
    game->Tap("Pause/Body/Card/Mute");
    EXPECT_TRUE(game->scene.audio->mute);

    game.reset();
    game = std::make_unique<Game>(data.Path(), levels);
    EXPECT_TRUE(game->scene.audio->mute) << "read back when the sound bank is created";
    ASSERT_TRUE(game->WaitForPage("LevelList"));
    EXPECT_EQ(game->Find("LevelList/Body/Mute").GetBehaviour<UIImage>()->sprite, "ui_mute_off");
}

}  // namespace
}  // namespace chipfall
