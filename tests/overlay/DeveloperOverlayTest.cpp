// The developer overlay over a level played headless: it lists what the session publishes as the
// game goes, draws over every page, costs nothing hidden, changes nothing shown, and F1 in the
// window toggles it.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "backends/headless/HeadlessEngine.h"
#include "backends/sdl/SdlApp.h"
#include "backends/sdl/SdlTestWindow.h"
#include "backends/headless/ScriptedInput.h"
#include "board/FieldAssistant.h"
#include "board/Slot.h"
#include "chips/Chip.h"
#include "content/GameScene.h"
#include "content/HeadlessGame.h"
#include "content/LevelStart.h"
#include "content/LevelFile.h"
#include "content/Scenario.h"
#include "overlay/DeveloperOverlay.h"
#include "platform/Camera.h"
#include "platform/DrawList.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/UIButton.h"
#include "platform/UIImage.h"
#include "screens/UIServer.h"
#include "session/SessionAssistant.h"

namespace chipfall {
namespace {

namespace fs = std::filesystem;

const fs::path firstLevel = fs::path(CHIPFALL_LEVELS_DIR) / "001.json";
const fs::path fixtures = fs::path(CHIPFALL_FIXTURES_DIR) / "levels";

// The value listed under the category's heading, or "(none)".
std::string Listed(const DeveloperOverlay& overlay, std::string_view category, std::string_view name) {
    // A value belongs to the last heading passed, and each heading sets the flag anew. Looking for
    // Animate under Session, the flag is false through the Frame lines and turns true at the
    // Session heading, so an equal name in another category is not taken by mistake.
    bool inCategory = false;
    for (const OverlayLine& line : overlay.GetLines()) {
        if (line.heading) {
            inCategory = line.name == category;
        } else if (inCategory && line.name == name) {
            return line.value;
        }
    }
    return "(none)";
}

HeadlessGame FirstLevel(bool drawList = false) {
    HeadlessGameOptions options;
    // Off unless asked for: just the tests that inspect what is drawn turn the draw list on.
    options.drawList = drawList;
    LevelProfile level = LoadLevelFile(firstLevel);
    level.level = 1;
    // Returned as a temporary, so the game is built straight in the caller's variable and is not
    // moved after its parts have taken references to each other.
    return HeadlessGame(std::move(level), options);
}

bool InSubtree(const SceneObject* object, const SceneObject& root) {
    // The walk starts at the object itself, so the root counts as part of its own subtree. A null
    // object, such as a draw item that belongs to none, gives false.
    for (; object; object = object->GetParent()) {
        if (object == &root) return true;
    }
    return false;
}

// What the session's fields are when it publishes them: a behaviour made before the game scene
// runs just before the session in every frame, with nothing between them that moves the board.
class SessionFields : public BehaviourOf<SessionFields> {
public:
    std::map<std::string, int> values;

protected:
    void Update() override {
        const SessionAssistant* session = SessionAssistant::main;
        // Before the game is built there is no session, and the map stays as it was.
        if (!session) return;
        // The keys are spelt as the overlay lists them, because the test looks up each line by the
        // key found here. A renamed counter has to be renamed in both places.
        values = {{"Animate", session->animate},           {"Matching", session->matching},
                  {"Gravity", session->gravity},           {"Sugar Task", session->creatingSugarTask},
                  {"Last Movement ID", session->lastMovementId}, {"Event count", session->eventCount}};
    }
};

TEST(DeveloperOverlay, ListsTheSessionsCountersAsTheyAreInEveryFrameOfAGame) {
    HeadlessEngine engine;
    engine.GetEngine().SetLog(nullptr);
    ScriptedInput input(engine.GetEngine());
    // Must stay ahead of BuildGameScene: made later, it would run after the session and note
    // values that the session changed after publishing them.
    const SessionFields& fields = engine.GetScene().CreateObject("SessionFields").AddBehaviour<SessionFields>();
    GameScene game = BuildGameScene(engine.GetEngine(), {.synthesiseSound = false});
    LevelProfile level = LoadLevelFile(firstLevel);
    level.level = 1;
    ASSERT_TRUE(StartLevel(game, level));
    DeveloperOverlay& overlay = AddDeveloperOverlay(engine.GetEngine(), game);
    overlay.seed = 1;
    // Maps a level's number to the file name shown for it. Level 1 is the one started above, and
    // the Level file line is checked against this at the end.
    overlay.levelFiles[1] = "001.json";
    overlay.Show();

    int busyFrames = 0;
    std::set<std::string> changed;
    std::map<std::string, int> first;
    // An ASSERT in here leaves the lambda and not the test, so a mismatch ends this batch of
    // frames and the test goes on with the failure recorded.
    const auto checkFrames = [&](int count) {
        for (int i = 0; i < count; ++i) {
            engine.StepFrame();
            const int64_t frame = engine.GetTime().GetFrameCount();
            for (const auto& [name, value] : fields.values) {
                ASSERT_EQ(Listed(overlay, "Session", name), std::to_string(value)) << name << " in frame " << frame;
                // The first value seen is kept and later ones are compared with it. Values of 0,
                // 0, 1 put the name into changed at the third frame, and a return to 0 does not
                // take it out.
                if (!first.contains(name)) first[name] = value;
                if (first[name] != value) changed.insert(name);
            }
            ASSERT_EQ(Listed(overlay, "Session", "IsPlaying"), "true") << "frame " << frame;
            // The sum is taken before the comparison, so a busy frame adds 1 however many counters
            // are up: 0 + 2 + 1 > 0 counts once.
            busyFrames += game.session->animate + game.session->matching + game.session->gravity > 0;
        }
    };
    checkFrames(120);
    // The chip of cell (1, 3) dragged upwards, as a finger would.
    const Vector2 screen = engine.GetEngine().GetInput().GetScreenSize();
    // The chip's place is worked out from the scene through the camera, so the swipe still hits it
    // when the screen size or the layout of the field changes.
    const Vector3 at = game.camera->WorldToScreenPoint(game.field->GetSlot(1, 3)->GetChip()->Object().GetPosition(), screen);
    input.Swipe({at.x, at.y}, {at.x, at.y + 0.1f * screen.y}, 6);
    // Seven seconds of frames: enough for the swap and what falls after it, and for the five quiet
    // seconds that bring the hint checked below.
    checkFrames(420);
    EXPECT_GT(game.session->score, 0) << "the swap made a match";
    EXPECT_GT(busyFrames, 20);
    // Sugar Task is compared in every frame like the rest but left out here, since this game is
    // not required to change it.
    for (const char* name : {"Animate", "Matching", "Gravity", "Last Movement ID", "Event count"})
        EXPECT_TRUE(changed.contains(name)) << name << " never changed while the overlay was watched";
    // Five quiet seconds bring a hint, and with it the count of moves.
    const std::string* moves = engine.GetEngine().GetOverlay().Find("Session", "Moves count");
    ASSERT_NE(moves, nullptr);
    EXPECT_EQ(Listed(overlay, "Session", "Moves count"), *moves);
    EXPECT_EQ(Listed(overlay, "Frame", "Seed"), "1");
    EXPECT_EQ(Listed(overlay, "Frame", "Level file"), "001.json");
    EXPECT_EQ(Listed(overlay, "Frame", "Frames per draw"), "1");
    // A headless frame lasts 1/60 s, which is 16.67 ms and is listed with one decimal.
    EXPECT_EQ(Listed(overlay, "Frame", "Frame time"), "16.7 ms");
    // The pointer is static and outlasts this test, while the level is a local of it. Clearing it
    // keeps a later test in the same process from finding a level that is gone.
    LevelProfile::main = nullptr;
}

TEST(DeveloperOverlay, ShownThroughAWholeGameItChangesNothingOfIt) {
    const struct {
        const char* level;
        std::vector<SwapRequest> swaps;
    } games[] = {
        {"end_score_moves.json", {{2, 0, Side::Right}}},
        // Lost on time: long enough for hints (random draws) and the offer.
        {"end_score_time.json", {}},
        {"end_jelly_moves.json", {{2, 0, Side::Right}}},
    };
    for (const auto& game : games) {
        ScenarioOptions options;
        options.level = fixtures / game.level;
        options.seed = 3;
        options.actions.assign(game.swaps.begin(), game.swaps.end());
        // Played to the end, so that a difference made early has the whole rest of the game to
        // show up in the report.
        options.untilEnd = true;
        // Run before prepare is set, so this is the game without an overlay. The seed, the level
        // and the swaps are the same for both runs.
        const ScenarioResult plain = RunScenario(options);
        options.prepare = [&](HeadlessGame& run) { ShowDeveloperOverlay(run, options.seed, options.level); };
        const ScenarioResult watched = RunScenario(options);
        EXPECT_TRUE(plain.ended) << game.level;
        // The reports are compared as text. One random number drawn by the overlay would shift the
        // later draws of the game, and with them its course.
        EXPECT_EQ(plain.report.dump(), watched.report.dump()) << game.level;
    }
}

TEST(DeveloperOverlay, HiddenItHasNothingAliveAndNothingDrawn) {
    HeadlessGame run = FirstLevel(true);
    Engine& engine = run.GetEngine().GetEngine();
    // Added but not shown, unlike ShowDeveloperOverlay in the tests around it.
    DeveloperOverlay& overlay = AddDeveloperOverlay(engine, run.GetGame());
    // Counted with the hidden overlay already in the scene, so the growth checked after Show is
    // the panel and not the overlay's own object.
    const size_t objects = engine.GetScene().GetObjectCount();
    run.GetEngine().StepFrames(30);
    EXPECT_FALSE(overlay.IsShown());
    EXPECT_TRUE(overlay.GetLines().empty()) << "never refreshed while hidden";
    // The draw list is gone through item by item, because the overlay could still draw through any
    // of its children.
    for (const DrawItem& item : engine.GetDrawList().items) EXPECT_FALSE(InSubtree(item.object, overlay.Object()));
    overlay.Show();
    run.GetEngine().StepFrame();
    EXPECT_GT(engine.GetScene().GetObjectCount(), objects) << "the panel is built when first shown";
    overlay.Hide();
    run.GetEngine().StepFrame();
    for (const DrawItem& item : engine.GetDrawList().items) EXPECT_FALSE(InSubtree(item.object, overlay.Object()));
}

TEST(DeveloperOverlay, DrawsOverEveryPageAndOverWhatComesUpLater) {
    HeadlessGame run = FirstLevel(true);
    Engine& engine = run.GetEngine().GetEngine();
    DeveloperOverlay& overlay = ShowDeveloperOverlay(run, 1, firstLevel);
    run.GetGame().ui->RequestPage("Pause");
    // A full-screen card made after the overlay, as an advert over the game is.
    SceneObject& card = engine.GetScene().CreateObject("Interstitial");
    card.AddBehaviour<RectTransform>().Stretch();
    card.AddBehaviour<UIImage>();
    // A later item in the list is drawn over an earlier one, so nothing but overlay items may
    // follow the first overlay item. With ten items and the overlay from index 7, the game's 0 to
    // 6 pass against the initial 10. A game item at 8 would be compared with 7 and fail.
    const auto expectOnTop = [&](const char* when) {
        const auto& items = engine.GetDrawList().items;
        size_t firstOverlayItem = items.size();
        for (size_t i = 0; i < items.size(); ++i) {
            if (InSubtree(items[i].object, overlay.Object())) {
                firstOverlayItem = std::min(firstOverlayItem, i);
            } else {
                EXPECT_LT(i, firstOverlayItem) << "an item drawn over the overlay " << when;
            }
        }
        // Without this, a list in which the overlay is missing altogether would pass the loop.
        ASSERT_LT(firstOverlayItem, items.size()) << when;
        EXPECT_EQ(items[firstOverlayItem].kind, DrawItem::Kind::UIImage) << "the panel's shade comes first";
    };
    run.GetEngine().StepFrames(60);
    expectOnTop("made later");
    // An object brought to the top in the middle of a frame, as the advert network does.
    card.SetSiblingIndex(engine.GetScene().GetRootCount());
    // A single frame: the overlay has to be back on top in the next picture and not some frames
    // later.
    run.GetEngine().StepFrame();
    expectOnTop("brought to the top");
}

TEST(DeveloperOverlay, ItsPanelLetsPressesThroughToTheGameButItsButtonsTakeThem) {
    HeadlessGame run = FirstLevel();
    Engine& engine = run.GetEngine().GetEngine();
    DeveloperOverlay& overlay = ShowDeveloperOverlay(run, 1, firstLevel);
    // One frame, so that the panel and its buttons have been laid out before their rectangles are
    // read.
    run.GetEngine().StepFrame();
    const Rect panel = overlay.Object().GetBehaviour<RectTransform>()->GetScreenRect();
    const Rect button = overlay.FindButton(DeveloperOverlay::hintCaption)->GetRect()->GetScreenRect();
    const UICanvas& canvas = engine.GetCanvas();
    SceneObject* belowButtons = canvas.Raycast(engine.GetScene(), {panel.x + 20, panel.y + 20});
    // Two answers are right: nothing at all under that point, or something of the game's. What
    // matters is that the panel does not catch the press.
    EXPECT_TRUE(!belowButtons || !InSubtree(belowButtons, overlay.Object()));
    // The middle of the button is probed. What is hit may be the button or a child of it, such as
    // its caption, so the check asks for the subtree.
    SceneObject* onButton =
        canvas.Raycast(engine.GetScene(), {button.x + button.width / 2, button.y + button.height / 2});
    EXPECT_TRUE(onButton && InSubtree(onButton, overlay.Object()));
}

void PressF1(Uint32 window) {
    // The key is pushed onto SDL's event queue for the given window and takes effect when the app
    // next runs a frame.
    ASSERT_TRUE(testing::PushKeyDown(window, SDLK_F1, SDL_SCANCODE_F1)) << SDL_GetError();
}

TEST(DeveloperOverlay, F1InTheWindowTogglesIt) {
    // Before SdlContext, because SDL picks its drivers when it is initialised.
    testing::UseDummyDrivers();
    HeadlessEngine engine;
    SdlContext sdl;
    SdlAppOptions options;
    options.window = testing::HiddenSoftwareWindow();
    SdlApp app(engine.GetEngine(), options);
    // An empty game scene: the overlay must open and list its facts with no session, board or
    // pages behind it.
    DeveloperOverlay& overlay = AddDeveloperOverlay(engine.GetEngine(), GameScene{});
    // The window just reports the key. What it does is decided here, by a callback that refers to
    // an overlay owned by the engine's scene.
    app.onDeveloperKey = [&overlay] { overlay.Toggle(); };
    PressF1(app.GetWindow().GetId());
    ASSERT_TRUE(app.Frame(1.0 / 60.0));
    EXPECT_TRUE(overlay.IsShown());
    // The lines are there after the same frame that handled the key, so the overlay does not come
    // up empty first.
    EXPECT_FALSE(overlay.GetLines().empty());
    PressF1(app.GetWindow().GetId());
    ASSERT_TRUE(app.Frame(1.0 / 60.0));
    EXPECT_FALSE(overlay.IsShown());
}

}  // namespace
}  // namespace chipfall
