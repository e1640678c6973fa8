// A long random play on boards with every kind of cell content: after each swap the board must come
// to rest, leave no busy counter, no stray effect and no broken link between chips, holders and the
// chip grid. A failure names the board, the seed and the swap, so the run can be replayed.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "board/Field.h"
#include "board/FieldAssistant.h"
#include "board/Slot.h"
#include "board/SlotForChip.h"
#include "board/Utils.h"
#include "chips/BombMixEffect.h"
#include "chips/Chip.h"
#include "chips/Lightning.h"
#include "chips/ParticleEffect.h"
#include "chips/ScoreBubble.h"
#include "content/HeadlessGame.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "session/SessionAssistant.h"
#include "support/BoardText.h"
#include "support/ChipRuns.h"

namespace chipfall {
namespace {

using testing::BoardText;

constexpr int64_t frameBound = 3000;
// The counters and links are checked this soon after the board falls quiet: a fault that shows
// only for a moment is still caught, and hundreds of swaps stay quick.
constexpr double quietSeconds = 0.25;
// Every effect removes itself well within this many seconds of game time.
constexpr double effectAge = 2.0;

struct SoakBoard {
    const char* name;
    const char* drawing;
    int chipCount;
    uint64_t seed;
    int swaps;
};

// Generators, walls and holes; a teleport carrying the left columns' fall into the right ones;
// preset bombs of the three kinds with stones; and the obstacles (jelly, blocks, branches, weeds).
const SoakBoard boards[] = {
    {"walls and holes", R"(
        .^ .^  .^ .^ .^  .^ .^
        .  .|  .  #  .   .  .
        .  ._  .  .  .|  .  .
        #  .   .  .  ._  .  #
        .  .   .| .  .   .  .
        .  .   .  ._ .   .  .
        .  .   .  .  .   .  .
    )",
     4, 11, 90},
    {"teleport", R"(
        .^  .^  .^  #  .  .  .
        .   .   .   #  .  .  .
        .   .   .   #  .  .  .
        .   .   .   #  .  .  .
        .   .   .   #  .  .  .
        .t5 .   .t7 #  .  .  .
    )",
     4, 23, 100},
    {"preset bombs and stones", R"(
        .   .   .   .   .   .   .
        .p2 .p2 S   .   .p1 .p1 .
        .   .   .   .p3 .p3 .   .
        S   .   .p2 .p1 .   S   .
        .   .p1 .   .   .   .p3 .
        .p3 .p2 .   S   .   .p2 .
        .p3 .   .   .   .p2 .   .p1
    )",
     4, 37, 100},
    {"obstacles", R"(
        .   .   .   .   .   .   .
        .j  .j2 .   .b  .   .j  .
        .   .%  .   .   .b2 .   .
        .j  .   .w  .   .   .%  .j2
        .   .b3 .   .j  .   .   .
        .j2 .   .   .%  .   .w  .
        .j  .j  .j  .j  .j  .j  .j
    )",
     4, 53, 80},
    {"everything together", R"(
        .^  .^   .^  .^  .^  #   .^  .^  .^
        .   .p2  .   .|  .   #   .   .j  .
        .j  .    S   .   .b  .^  .p1 .   .
        .   .%   .   ._  .   .   .   .w  .
        .   .    .p3 .   .j2 .   S   .   .
        #   .    .   .   .   .|  .   .%  .
        .   .b2  .   .j  .   .   .p2 .   .
        .j  .    .   .   .p1 .   .   .   .j
        .   .t2  .   #   .   .j  .   .   .
    )",
     5, 71, 120},
};

struct Pair {
    int x;
    int y;
    Side side;
};

// The straight neighbour pairs of the board, each once (towards the right and the top).
std::vector<Pair> StraightPairs(const Field& field) {
    std::vector<Pair> pairs;
    for (int x = 0; x < field.width; ++x) {
        for (int y = 0; y < field.height; ++y) {
            if (!field.GetSlot(x, y)) continue;
            if (field.GetSlot(x + 1, y)) pairs.push_back({x, y, Side::Right});
            if (field.GetSlot(x, y + 1)) pairs.push_back({x, y, Side::Top});
        }
    }
    return pairs;
}

Chip* ChipOf(FieldAssistant& board, int x, int y) {
    Slot* slot = board.GetSlot(x, y);
    return slot ? slot->GetChip() : nullptr;
}

Chip* Partner(FieldAssistant& board, const Pair& pair) {
    return ChipOf(board, pair.x + Utils::SideOffsetX(pair.side), pair.y + Utils::SideOffsetY(pair.side));
}

bool BothBombs(FieldAssistant& board, const Pair& pair) {
    Chip* a = ChipOf(board, pair.x, pair.y);
    Chip* b = Partner(board, pair);
    return a && b && a->powerId != 0 && b->powerId != 0;
}

// A pair that lines up a colour by the chip grid.
bool Matches(FieldAssistant& board, const Pair& pair) {
    if (!ChipOf(board, pair.x, pair.y) || !Partner(board, pair)) return false;
    return testing::SwapLinesUp(board.field->chips, pair.x, pair.y, pair.side);
}

// Everything a board at rest must satisfy; one line per fault, empty when all hold.
std::string RestFaults(GameScene& game) {
    std::ostringstream faults;
    const SessionAssistant& session = *game.session;
    if (session.animate != 0 || session.matching != 0 || session.gravity != 0) {
        faults << "busy counters: animate " << session.animate << ", matching " << session.matching
               << ", gravity " << session.gravity << "\n";
    }
    FieldAssistant& board = *game.field;
    const Field& field = *board.field;
    for (int x = 0; x < field.width; ++x) {
        for (int y = 0; y < field.height; ++y) {
            Slot* slot = board.GetSlot(x, y);
            if (!slot) continue;
            Chip* chip = slot->slotForChip ? slot->slotForChip->GetChip() : nullptr;
            if (!chip) continue;
            if (chip->parentSlot.Get() != slot->slotForChip) {
                faults << "cell (" << x << ", " << y << "): its chip names another holder\n";
            }
            if (field.chips(x, y) != chip->id) {
                faults << "cell (" << x << ", " << y << "): chip grid reads " << field.chips(x, y)
                       << ", the chip is " << chip->id << "\n";
            }
        }
    }
    Scene& scene = game.field->GetScene();
    if (SceneObject* root = scene.Find("Slots")) {
        for (Chip* chip : scene.FindBehaviours<Chip>()) {
            if (!chip->Object().IsChildOf(*root) || chip->destroing || chip->Object().IsDestroying())
                continue;
            SlotForChip* holder = chip->parentSlot.Get();
            if (!holder || holder->GetChip() != chip) {
                const Vector3 at = chip->Object().GetPosition();
                faults << "chip " << chip->Object().GetName() << " at (" << at.x << ", " << at.y
                       << ") is not its holder's chip\n";
            }
        }
    }
    return faults.str();
}

// Effects remove themselves well within a second; one still there a few seconds after it was first
// seen on a quiet board has been left behind. (A weed grows on a quiet board, so a fresh burst may
// be there when the board is looked at.)
class EffectWatch {
public:
    // One line per effect older than `maxAge` seconds of game time at `now` (every one for a
    // negative age).
    std::string Stale(Scene& scene, double now, double maxAge) {
        std::vector<Seen> still;
        std::ostringstream faults;
        auto look = [&](const auto& effects, const char* what) {
            for (const auto* effect : effects) {
                SceneObject& object = effect->Object();
                double since = now;
                for (const Seen& seen : seen_) {
                    if (seen.object.Get() == &object) since = seen.since;
                }
                still.push_back({Ref<SceneObject>(&object), since});
                if (now - since <= maxAge) continue;
                const SceneObject* parent = object.GetParent();
                faults << what << " \"" << object.GetName() << "\" (under \""
                       << (parent ? parent->GetName() : std::string("nothing")) << "\") left behind for "
                       << now - since << " s\n";
            }
        };
        look(scene.FindBehaviours<Lightning>(), "Lightning");
        look(scene.FindBehaviours<ScoreBubble>(), "ScoreBubble");
        look(scene.FindBehaviours<ParticleEffect>(), "particle effect");
        look(scene.FindBehaviours<BombMixEffect>(), "mix effect");
        seen_ = std::move(still);
        return faults.str();
    }

private:
    struct Seen {
        Ref<SceneObject> object;
        double since;
    };
    std::vector<Seen> seen_;
};

class SettleSoak : public ::testing::TestWithParam<SoakBoard> {};

TEST_P(SettleSoak, EveryRandomSwapEndsOnACleanQuietBoard) {
    const SoakBoard& soak = GetParam();
    LevelProfile level = BoardText::ToProfile(soak.drawing);
    level.chipCount = soak.chipCount;
    // The level must outlast the soak: moves to spare and a score goal out of reach.
    level.moveCount = 100000;
    level.firstStarScore = level.secondStarScore = level.thirdStarScore = 1 << 30;
    HeadlessGameOptions options;
    options.seed = soak.seed;
    HeadlessGame play(level, options);
    // Nothing here looks at the picture; building it every frame would be most of the run.
    play.GetEngine().GetEngine().SetBuildDrawList(false);
    GameScene& game = play.GetGame();
    FieldAssistant& board = *game.field;
    Scene& scene = board.GetScene();
    const Time& time = play.GetEngine().GetTime();
    std::mt19937_64 pick(soak.seed);
    EffectWatch effects;

    auto where = [&](int swap, const std::string& what) {
        std::ostringstream text;
        text << "board \"" << soak.name << "\", seed " << soak.seed << ", swap " << swap << what
             << "\nchips now:\n"
             << BoardText::ChipsOf(*board.field);
        return text.str();
    };

    int64_t frames = frameBound;
    ASSERT_TRUE(play.Settle(frames, quietSeconds)) << where(0, " (the first fill) never came to rest");
    ASSERT_EQ(RestFaults(game), "") << where(0, " (the first fill)");

    const std::vector<Pair> pairs = StraightPairs(*board.field);
    ASSERT_FALSE(pairs.empty());
    int kept = 0;
    for (int swap = 1; swap <= soak.swaps; ++swap) {
        std::vector<Pair> matching;
        std::vector<Pair> bombs;
        for (const Pair& pair : pairs) {
            if (BothBombs(board, pair)) bombs.push_back(pair);
            if (Matches(board, pair)) matching.push_back(pair);
        }
        // Two bombs side by side are rare, so they go first when there are; then mostly swaps that
        // match, so that cascades happen; now and then any pair at all.
        const uint64_t roll = pick() % 8;
        const std::vector<Pair>& from = !bombs.empty() && roll < 4      ? bombs
                                        : !matching.empty() && roll < 6 ? matching
                                                                        : pairs;
        Pair pair = from[pick() % from.size()];
        if (pick() % 2 == 0 && Partner(board, pair)) {
            // The same pair pressed from its other end.
            pair = {pair.x + Utils::SideOffsetX(pair.side), pair.y + Utils::SideOffsetY(pair.side),
                    pair.side == Side::Right ? Side::Left : Side::Bottom};
        }
        const std::string request = " (" + std::to_string(pair.x) + "," + std::to_string(pair.y) + "," +
                                    std::string(ToString(pair.side)) + ")";
        const int movesBefore = game.session->movesCount;
        try {
            play.Swap({pair.x, pair.y, pair.side});
        } catch (const SwapError&) {
            continue;  // no chip to press: nothing was asked of the board
        }
        frames = frameBound;
        ASSERT_TRUE(play.Settle(frames, quietSeconds)) << where(swap, request + " never came to rest");
        ASSERT_EQ(RestFaults(game), "") << where(swap, request);
        ASSERT_EQ(effects.Stale(scene, time.GetTime(), effectAge), "") << where(swap, request);
        if (game.session->movesCount != movesBefore) ++kept;
    }
    // Quiet for longer than a weed takes to grow and its burst to fade, no effect may be left at all.
    frames = frameBound;
    ASSERT_TRUE(play.Settle(frames, 3.0)) << where(soak.swaps, " (the last) never came to rest");
    EXPECT_EQ(effects.Stale(scene, time.GetTime(), -1), "") << where(soak.swaps, " (the last)");
    // A soak whose swaps were all refused would prove nothing about cascades.
    EXPECT_GT(kept, soak.swaps / 10) << "board \"" << soak.name << "\": only " << kept << " swaps were kept";
}

INSTANTIATE_TEST_SUITE_P(Boards, SettleSoak, ::testing::ValuesIn(boards),
                         [](const ::testing::TestParamInfo<SoakBoard>& info) {
                             std::string name;
                             for (const char* c = info.param.name; *c; ++c) {
                                 if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                             }
                             return name;
                         });

}  // namespace
}  // namespace chipfall
