#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "chips/Chip.h"
#include "content/HeadlessGame.h"
#include "content/LevelFile.h"
#include "session/AnimationAssistant.h"
#include "session/SessionAssistant.h"

namespace chipfall {
namespace {

// Teleports busy from the first frames: at frame 73 of seed 1 a chip is shrunk on its way out.
const std::filesystem::path teleportLevel =
    std::filesystem::path(CHIPFALL_FIXTURES_DIR) / "levels" / "teleport_at_shutdown.json";
constexpr int framesUntilMidTeleport = 73;

bool AnyChipTeleporting(HeadlessGame& game) {
    const auto chips = game.GetEngine().GetScene().FindBehaviours<Chip>();
    return std::any_of(chips.begin(), chips.end(),
                       [&](const Chip* chip) { return game.GetGame().animator->IsTeleporting(*chip); });
}

// The end of a headless run tears the game down while a teleport's routine still holds the chip
// and the animator; the sanitizer build shows any touch of what was already freed.
TEST(GameTeardown, ARunEndingWhileAChipTeleportsTearsDownCleanly) {
    {
        HeadlessGame game(LoadLevelFile(teleportLevel), HeadlessGameOptions{});
        game.GetEngine().StepFrames(framesUntilMidTeleport);
        ASSERT_TRUE(AnyChipTeleporting(game)) << "the run no longer ends mid-teleport; pick another frame";
    }
    EXPECT_EQ(AnimationAssistant::main, nullptr);
    EXPECT_EQ(SessionAssistant::main, nullptr);
}

}  // namespace
}  // namespace chipfall
