#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "board/LevelProfile.h"
#include "content/HeadlessGame.h"
#include "session/SessionAssistant.h"

namespace chipfall {
namespace {

// The profile of a level file read straight from its JSON, with no rule of the level loader
// applied: these boards were found by fuzzing, and their odd values (star scores at the top of
// the int range, colourless chip codes under preset bombs) are the point.
LevelProfile RawProfile(const std::string& name) {
    std::ifstream in(std::filesystem::path(CHIPFALL_FIXTURES_DIR) / "levels" / name);
    const nlohmann::json file = nlohmann::json::parse(in);
    LevelProfile level;
    level.width = file.at("width");
    level.height = file.at("height");
    level.chipCount = file.at("chipCount");
    level.firstStarScore = file.at("firstStarScore");
    level.secondStarScore = file.at("secondStarScore");
    level.thirdStarScore = file.at("thirdStarScore");
    level.moveCount = file.at("moveCount");
    level.duraction = file.at("duraction");
    auto grid = [&](const char* key, void (LevelProfile::*set)(int32_t, int32_t, int32_t)) {
        if (!file.contains(key)) return;
        for (int r = 0; r < level.height; ++r) {
            for (int x = 0; x < level.width; ++x) (level.*set)(x, r, file.at(key).at(r).at(x).get<int32_t>());
        }
    };
    grid("chip", &LevelProfile::SetChip);
    grid("powerup", &LevelProfile::SetPowerup);
    return level;
}

TEST(ManyBombs, BoardsFullOfPresetBombsComeToRestWithEveryCounterAtZero) {
    const struct {
        const char* file;
        uint64_t seed;
        std::vector<SwapRequest> swaps;
    } cases[] = {
        {"many_bombs_a.json", 1219011652, {}},
        {"many_bombs_b.json", 3011064922, {{6, 10, Side::Top}, {3, 2, Side::Right}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        HeadlessGameOptions options;
        options.seed = c.seed;
        HeadlessGame game(RawProfile(c.file), options);
        int64_t framesLeft = 5000;
        ASSERT_TRUE(game.Settle(framesLeft)) << "the board never came to rest";
        for (const SwapRequest& swap : c.swaps) {
            game.Swap(swap);
            ASSERT_TRUE(game.Settle(framesLeft)) << "the board never came to rest after a swap";
        }
        const SessionAssistant& session = *game.GetGame().session;
        EXPECT_EQ(session.animate, 0);
        EXPECT_EQ(session.matching, 0);
        EXPECT_EQ(session.gravity, 0);
        EXPECT_GT(session.score, 0) << "the bombs went off";
    }
}

}  // namespace
}  // namespace chipfall
