/*
 * Runs a fixture level frame by frame until a chip teleports, then queues a window close event and
 * tears everything down in the middle of the teleport. The engine, app and game live in an inner
 * block, so the end of that block is the shutdown under test, and the global animator pointer is
 * checked after it.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "SdlTestWindow.h"
#include "backends/sdl/SdlApp.h"
#include "board/LevelProfile.h"
#include "chips/Chip.h"
#include "content/GameScene.h"
#include "content/LevelFile.h"
#include "content/LevelStart.h"
#include "platform/Engine.h"
#include "session/AnimationAssistant.h"

namespace chipfall {
namespace {

bool AnyChipTeleporting(Engine& engine, const AnimationAssistant& animator) {
    const auto chips = engine.GetScene().FindBehaviours<Chip>();
    return std::any_of(chips.begin(), chips.end(),
                       [&](const Chip* chip) { return animator.IsTeleporting(*chip); });
}

// The window is closed while a teleport's routine holds a chip and the animator: the game goes
// the way of every quit, and the sanitizer build shows any touch of what was already freed.
TEST(WindowClose, ClosingTheWindowWhileAChipTeleportsQuitsCleanly) {
    testing::UseDummyDrivers();
    // Declared outside the block so that the level outlives the game started with it.
    LevelProfile level = LoadLevelFile(std::filesystem::path(CHIPFALL_FIXTURES_DIR) / "levels" /
                                       "teleport_at_shutdown.json");
    {
        // Destruction runs in reverse order: the game, the app, the engine, and SDL last.
        SdlContext sdl;
        Engine engine(1);
        SdlAppOptions options;
        options.window = testing::HiddenSoftwareWindow();
        SdlApp app(engine, options);
        GameSceneOptions sceneOptions;
        sceneOptions.synthesiseSound = false;
        GameScene game = BuildGameScene(engine, sceneOptions);
        ASSERT_TRUE(StartLevel(game, level));

        int frames = 0;
        // At most 600 frames of 1/60 s, ten seconds of game time, so a level without a teleport
        // ends in a failure, not a hang.
        while (!AnyChipTeleporting(engine, *game.animator) && frames < 600) {
            ASSERT_TRUE(app.Frame(1.0 / 60.0));
            ++frames;
        }
        ASSERT_TRUE(AnyChipTeleporting(engine, *game.animator)) << "no chip teleported in " << frames << " frames";

        SDL_Event close{};
        close.type = SDL_WINDOWEVENT;
        close.window.windowID = app.GetWindow().GetId();
        close.window.event = SDL_WINDOWEVENT_CLOSE;
        SDL_PushEvent(&close);
        EXPECT_FALSE(app.Frame(1.0 / 60.0));
        EXPECT_TRUE(AnyChipTeleporting(engine, *game.animator)) << "the teleport must still be under way";
    }
    EXPECT_EQ(AnimationAssistant::main, nullptr);
    // Cleared while the level still exists, so the static can't be left pointing at this test's
    // local.
    LevelProfile::main = nullptr;
}

}  // namespace
}  // namespace chipfall
