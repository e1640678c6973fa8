#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "audio/AudioAssistant.h"
#include "backends/headless/RecordingAudioOutput.h"
#include "board/Slot.h"
#include "board/SlotForChip.h"
#include "chips/Chip.h"
#include "chips/ColorBomb.h"
#include "chips/CrossBomb.h"
#include "chips/Lightning.h"
#include "chips/ScoreBubble.h"
#include "chips/SimpleBomb.h"
#include "platform/Animation.h"
#include "platform/AudioClip.h"
#include "platform/SceneObject.h"
#include "support/GameBoard.h"

namespace chipfall::testing {
namespace {

// Counts the jelly hits its object receives, whatever the jelly itself makes of them.
class JellyTally : public BehaviourOf<JellyTally> {
public:
    int hits = 0;

protected:
    void OnMessage(std::string_view message) override {
        if (message == "JellyCrush") ++hits;
    }
};

struct Kind {
    Powerup powerup;
    const char* type;
    const char* createSound;
    const char* blastSound;
    const char* bump;
    // Frames of 1/60 s from the blast's start to the step that lowers `matching`.
    int matchingFrames;
};

const Kind kinds[] = {
    {Powerup::SimpleBomb, "SimpleBomb", "CreateBomb", "BombCrush", "SimpleBump", 12},
    {Powerup::CrossBomb, "CrossBomb", "CreateCrossBomb", "CrossBombCrush", "CrossBump", 24},
    {Powerup::ColorBomb, "ColorBomb", "CreateColorBomb", "ColorBombCrush", "ColorBump", 24},
};

// Colour slots 2-5 in a pattern without three in a row; the tests put bombs and targets in it.
constexpr std::string_view quietThreeByThree = R"(
    3 4 3
    4 3 4
    3 4 3
)";

class Bombs : public ::testing::Test {
protected:
    Bombs() {
        auto output = std::make_unique<RecordingAudioOutput>(game.engine.GetTime());
        audio = output.get();
        game.engine.GetEngine().SetAudioOutput(std::move(output));
        // The game scene's sound bank has no clips; give every effect one so that it is heard.
        for (AudioAssistant::Sound& sound : AudioAssistant::data) {
            auto clip = std::make_shared<AudioClip>();
            clip->name = sound.name;
            sound.clips = {clip};
        }
    }

    // Builds the drawn board and lets its first chips land.
    FieldAssistant& Build(std::string_view drawing) {
        FieldAssistant& board = game.Build(drawing, 6);
        EXPECT_TRUE(game.Settle());
        audio->Clear();
        return board;
    }

    Chip& ChipAt(int x, int y) {
        Chip* chip = game.Board().GetSlot(x, y)->GetChip();
        EXPECT_NE(chip, nullptr) << "no chip at " << x << ", " << y;
        return *chip;
    }
    int Colour(int slot) const { return game.game.session->colorMask[static_cast<size_t>(slot)]; }

    // Opens a new event and destroys the chip in it, the way a match or another bomb would.
    void SetOff(Chip& chip) {
        session.EventCounter();
        chip.DestroyChip();
    }

    void Step(int frames = 1) { game.engine.StepFrames(frames); }
    // Steps until the condition holds and tells after how many frames; -1 if not within the cap.
    int FramesUntil(const std::function<bool()>& condition, int cap = 300) {
        for (int frames = 0; frames <= cap; ++frames) {
            if (condition()) return frames;
            Step();
        }
        return -1;
    }
    size_t Played(std::string_view sound) const { return audio->EventsOf("once", sound).size(); }
    int Counters() const { return session.animate + session.matching + session.gravity; }
    template <class T>
    size_t Live() {
        return game.GetScene().FindBehaviours<T>().size();
    }
    JellyTally& TallyJelly(int x, int y) {
        SceneObject* jelly = game.GetScene().Find("Jelly_" + std::to_string(x) + "x" + std::to_string(y));
        EXPECT_NE(jelly, nullptr);
        return jelly->AddBehaviour<JellyTally>();
    }

    GameBoard game;
    SessionAssistant& session = game.Session();
    RecordingAudioOutput* audio = nullptr;
};

TEST_F(Bombs, ABombDestroyedInItsBirthEventStaysArmedAndGoesOffInALaterEvent) {
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.type);
        FieldAssistant& board = Build(quietThreeByThree);
        Chip& bomb = *board.AddPowerup(1, 1, kind.powerup);
        EXPECT_EQ(bomb.chipType, kind.type);
        EXPECT_EQ(Played(kind.createSound), 1u);
        Step();
        const int before = session.countOfEachTargetCount[static_cast<size_t>(bomb.id)];

        bomb.DestroyChip();
        EXPECT_FALSE(bomb.destroing);
        EXPECT_EQ(board.GetSlot(1, 1)->GetChip(), &bomb);
        EXPECT_EQ(session.matching, 0);
        EXPECT_EQ(session.countOfEachTargetCount[static_cast<size_t>(bomb.id)], before - 1)
            << "the colour count taken is not given back";
        Step(30);
        EXPECT_EQ(board.GetSlot(1, 1)->GetChip(), &bomb);
        EXPECT_EQ(Played(kind.blastSound), 0u);

        Ref<SceneObject> object = &bomb.Object();
        SetOff(bomb);
        EXPECT_TRUE(bomb.destroing);
        EXPECT_EQ(board.GetSlot(1, 1)->GetChip(), nullptr) << "the cell is free to refill";
        EXPECT_EQ(session.matching, 1);
        EXPECT_EQ(Played(kind.blastSound), 1u);
        EXPECT_TRUE(object->GetBehaviour<Animation>()->IsPlaying(kind.bump));
        EXPECT_EQ(FramesUntil([&] { return session.matching == 0; }), kind.matchingFrames);
        ASSERT_TRUE(game.Settle());
        EXPECT_FALSE(object) << "the spent bomb is removed once its clip has played";
        EXPECT_EQ(Counters(), 0);
    }
}

TEST_F(Bombs, ASimpleBombInACornerHitsItsThreeNeighboursAndPushesTheRest) {
    Build(R"(
        S     4 3
        4     3 4
        2p2j3 4 3
    )");
    SimpleBomb& bomb = *ChipAt(0, 0).Object().GetBehaviour<SimpleBomb>();
    JellyTally& jelly = TallyJelly(0, 0);
    const Vector3 centre = bomb.Object().GetPosition();
    Chip& far = ChipAt(2, 0);
    SetOff(*bomb.chip);
    EXPECT_TRUE(bomb.matching());

    Step(5);
    EXPECT_FALSE(ChipAt(1, 0).destroing) << "the neighbours are hit one first wait later";
    Step();
    for (auto [x, y] : {std::pair{0, 1}, {1, 1}, {1, 0}})
        EXPECT_TRUE(ChipAt(x, y).destroing) << x << ", " << y;
    // The stone beside a hit cell stays: these hits do not reach into the cells around them.
    for (auto [x, y] : {std::pair{2, 0}, {2, 1}, {2, 2}, {1, 2}, {0, 2}})
        EXPECT_FALSE(ChipAt(x, y).destroing) << x << ", " << y;
    EXPECT_EQ(session.score, 15) << "three neighbours at half a unit each";
    EXPECT_EQ(jelly.hits, 1);
    // Within the radius of 3 the push grows with the offset and falls off towards the edge.
    const Vector3 offset = far.Object().GetPosition() - centre;
    const float falloff = (3 - offset.Magnitude()) / 3;
    EXPECT_NEAR(far.impulse.x, offset.x * 25 * falloff * falloff, 1e-3f);

    // Outside the board there is nothing to hit.
    bomb.NeighborMustDie(-1, 0);
    bomb.NeighborMustDie(0, -1);
    EXPECT_EQ(session.score, 15);
    EXPECT_EQ(jelly.hits, 1);
}

TEST_F(Bombs, ACrossBombHitsItsWholeRowAndColumnAcrossHoles) {
    Build(R"(
        3 4 5   4 3
        4 3 #   3 4
        5 # 2p1j3 4 5
        4 3 4   3 4
        3 4 5   4 3
    )");
    Chip& bomb = ChipAt(2, 2);
    JellyTally& jelly = TallyJelly(2, 2);
    Ref<SceneObject> object = &bomb.Object();
    SetOff(bomb);

    Step(17);
    EXPECT_FALSE(ChipAt(4, 2).destroing);
    Step();
    for (auto [x, y] : {std::pair{0, 2}, {3, 2}, {4, 2}, {2, 0}, {2, 1}, {2, 4}})
        EXPECT_TRUE(ChipAt(x, y).destroing) << x << ", " << y;
    for (auto [x, y] : {std::pair{1, 1}, {3, 3}, {0, 0}, {4, 4}, {1, 3}})
        EXPECT_FALSE(ChipAt(x, y).destroing) << x << ", " << y;
    EXPECT_EQ(session.score, 30);
    EXPECT_EQ(jelly.hits, 1);

    ASSERT_GT(FramesUntil([&] { return !object; }), 0);
    EXPECT_EQ(jelly.hits, 2) << "its own cell takes a second hit once the bomb is gone";
}

TEST_F(Bombs, AColourBombStrikesEveryChipOfItsColourAndItsLightningsGoWithIt) {
    Build(R"(
        3 4 3   6
        4 6 4   S
        3 4 6p3 4
        6 3 4   3
    )");
    Chip& bomb = ChipAt(2, 1);
    Chip* targets[] = {&ChipAt(3, 3), &ChipAt(1, 2), &ChipAt(0, 0)};
    for (Chip* target : targets) ASSERT_EQ(target->id, bomb.id);
    Chip& stone = ChipAt(3, 2);
    Ref<SceneObject> object = &bomb.Object();
    SetOff(bomb);
    EXPECT_EQ(Live<Lightning>(), 3u);
    EXPECT_EQ(Played("ColorBombCrush"), 1u);

    Step(17);
    EXPECT_FALSE(targets[0]->destroing);
    Step();
    for (Chip* target : targets) EXPECT_TRUE(target->destroing);
    EXPECT_TRUE(stone.destroing) << "each strike also breaks the stones beside it";
    EXPECT_EQ(session.score, 30) << "a whole unit for each chip of its colour";

    ASSERT_GT(FramesUntil([&] { return !object; }), 0);
    ASSERT_TRUE(game.Settle(0.5));
    EXPECT_EQ(Live<Lightning>(), 0u) << "the lightnings fade once the bomb they start at is gone";
}

TEST_F(Bombs, AColourBombWithoutChipsOfItsColourStillBlastsForFourTenths) {
    FieldAssistant& board = Build(quietThreeByThree);
    int absent = 0;
    while (absent == Colour(2) || absent == Colour(3)) ++absent;
    // Replaces the centre chip by a bomb of a colour nobody on the board has.
    ChipAt(1, 1).HideChip();
    Step();
    Chip& bomb = board.GetNewColorBomb(1, 1, board.GetSlot(1, 1)->Object().GetPosition(), absent);
    ASSERT_TRUE(game.Settle());
    Ref<SceneObject> object = &bomb.Object();
    SetOff(bomb);
    EXPECT_EQ(Live<Lightning>(), 0u);
    EXPECT_TRUE(object->GetBehaviour<Animation>()->IsPlaying("ColorBump"));
    EXPECT_EQ(Played("ColorBombCrush"), 1u);
    EXPECT_EQ(FramesUntil([&] { return session.matching == 0; }), 24);
    EXPECT_EQ(session.score, 0);
    for (int x = 0; x < 3; ++x) {
        for (int y = 0; y < 3; ++y) {
            if (x == 1 && y == 1) continue;
            EXPECT_FALSE(ChipAt(x, y).destroing) << x << ", " << y;
        }
    }
}

TEST_F(Bombs, AChipBetweenTwoSimpleBombsScoresTwiceAndIsDestroyedOnce) {
    Build("2p2 1 3p2");
    Chip& left = ChipAt(0, 0);
    Chip& right = ChipAt(2, 0);
    Chip& middle = ChipAt(1, 0);
    const size_t id = static_cast<size_t>(middle.id);
    session.EventCounter();
    left.DestroyChip();
    right.DestroyChip();
    Step(6);
    EXPECT_TRUE(middle.destroing);
    EXPECT_EQ(session.score, 10) << "half a unit from each bomb";
    EXPECT_EQ(session.countOfEachTargetCount[id], -1) << "one destruction takes one count";
    EXPECT_EQ(session.matching, 3) << "two bombs and the one chip in its crush phase";
    ASSERT_TRUE(game.Settle());
    EXPECT_EQ(Counters(), 0);
}

// A simple bomb in the corner reaches a cross bomb beside it, whose row reaches a colour bomb,
// whose lightnings reach the two chips of its colour: each link one first wait after the last.
TEST_F(Bombs, AChainOfBombsSetsItselfOffLinkByLinkAndLeavesNothingBehind) {
    Build(R"(
        3   4 3 4 6
        4   3 6 3 4
        3   4 3 4 3
        4   1p1 4 3 6p3
        2p2 3 4 3 4
    )");
    Chip& simple = ChipAt(0, 0);
    Chip& cross = ChipAt(1, 1);
    Chip& colour = ChipAt(4, 1);
    Ref<Chip> targets[] = {&ChipAt(4, 4), &ChipAt(2, 3)};
    Ref<SceneObject> bombs[] = {&simple.Object(), &cross.Object(), &colour.Object()};
    SetOff(simple);
    EXPECT_EQ(FramesUntil([&] { return cross.destroing; }), 6);
    EXPECT_EQ(FramesUntil([&] { return colour.destroing; }), 18);
    // Chips that fell in meanwhile may have its colour too.
    EXPECT_GE(Live<Lightning>(), 2u);
    EXPECT_EQ(FramesUntil([&] { return targets[0]->destroing; }), 18);
    EXPECT_TRUE(targets[1]->destroing);

    ASSERT_TRUE(game.Settle(1.5));
    EXPECT_EQ(Counters(), 0);
    for (const Ref<SceneObject>& bomb : bombs) EXPECT_FALSE(bomb);
    EXPECT_EQ(Live<Lightning>(), 0u);
    EXPECT_EQ(Live<ScoreBubble>(), 0u);
}

// A bomb that is in no cell has no place to blow up from; one whose blast clip is missing, or
// whose hint flash still loops, must not linger for ever; one removed mid-blast gives its count back.
TEST_F(Bombs, EveryBlastEndsWithItsCountersBackAtZero) {
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.type);
        FieldAssistant& board = Build(quietThreeByThree);

        Chip& loose = *board.AddPowerup(0, 0, kind.powerup);
        Step();
        loose.ParentRemove();
        Ref<SceneObject> looseObject = &loose.Object();
        SetOff(loose);
        EXPECT_EQ(session.matching, 0);
        Step();
        EXPECT_FALSE(looseObject);

        Chip& unclipped = *board.AddPowerup(1, 1, kind.powerup);
        Animation& animation = *unclipped.Object().GetBehaviour<Animation>();
        std::erase_if(animation.clips, [&](const auto& clip) { return clip->name == kind.bump; });
        animation.Play("Flashing");
        Ref<SceneObject> unclippedObject = &unclipped.Object();
        SetOff(unclipped);
        EXPECT_EQ(FramesUntil([&] { return !unclippedObject; }), kind.matchingFrames);

        Chip& removed = *board.AddPowerup(2, 2, kind.powerup);
        SetOff(removed);
        Step(2);
        ASSERT_GE(session.matching, 1);
        removed.Object().Destroy();
        ASSERT_TRUE(game.Settle());
        EXPECT_EQ(Counters(), 0);
    }
}

}  // namespace
}  // namespace chipfall::testing
