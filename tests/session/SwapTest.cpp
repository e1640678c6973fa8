/*
 * Puts the board's animator through swaps, immediate exchanges, explosions and teleports, and
 * checks what each leaves behind in chip parents, positions, session counts and recorded sounds. A
 * test draws a board as text, lets it settle, takes hold of chips by cell and asks for an action;
 * timed actions then run by stepping frames, while immediate ones are checked at once. Cells are
 * (x, y) with y = 0 at the bottom, so the last drawn row is row 0. References to chips follow the
 * chip and not the cell, which is why a test can ask where a chip ended up.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "board/FieldAssistant.h"
#include "chips/BombMixEffect.h"
#include "chips/Lightning.h"
#include "platform/TrailRenderer.h"
#include "session/SwapBoard.h"

namespace chipfall {
namespace {

using testing::BoardText;
using testing::SwapBoard;

// Swapping (2, 0) with (3, 0) lines up three 1s; swapping (0, 0) with (0, 1), or (0, 1) with
// (1, 1), lines up nothing.
constexpr const char* twoRows = R"(
    3 4 3 4
    1 1 2 1
)";

// A chip placed on a cell and then re-parented under it may sit a rounding error away.
void ExpectAt(const Chip& chip, Vector3 cell) {
    const Vector3 at = chip.Object().GetPosition();
    // Compared per axis with a tolerance of 1e-5, far below the 0.7 between neighbouring cells, so
    // a chip in the wrong cell still fails.
    EXPECT_NEAR(at.x, cell.x, 1e-5f);
    EXPECT_NEAR(at.y, cell.y, 1e-5f);
    EXPECT_NEAR(at.z, cell.z, 1e-5f);
}

// Everything a refused swap must leave as it was.
struct Snapshot {
    std::string chips;
    // The order of these fields is the order in which Of fills them. Five are plain ints, so two
    // exchanged entries would still compile and only mislabel what is compared.
    int movesCount, eventCount, swapEvent, lastMovementId, animate;
    bool firstChipGeneration;
    // Counts recorded sound events of every kind, so a refusal that plays anything at all shows
    // up, not just one of the two swap sounds.
    size_t sounds;

    // Reads the live state at the moment of the call. Two snapshots around a request therefore
    // show any lasting change to the chip layout, the counters or the sounds.
    static Snapshot Of(SwapBoard& game) {
        const SessionAssistant& s = game.Session();
        return {BoardText::ChipsOf(*game.Board().field),
                s.movesCount,
                s.eventCount,
                s.swapEvent,
                s.lastMovementId,
                s.animate,
                s.firstChipGeneration,
                game.sound->GetEvents().size()};
    }
    // Compares member by member, so a field added to the struct takes part without further work,
    // provided Of fills it.
    bool operator==(const Snapshot&) const = default;
};

// Measures one leg on a first board with a matching swap, which ends after the way there, then
// expects a failed swap on a second board to last two such legs.
TEST(Swap, WithoutAMatchGoesBackOverTheSameDurationAndCostsNoMove) {
    SwapBoard kept;
    kept.Start(twoRows);
    kept.ChipAt(2, 0).Swap(Side::Right);
    const int forward = kept.FramesUntilSwapEnds();

    SwapBoard game;
    game.Start(twoRows);
    SessionAssistant& session = game.Session();
    // The event count is compared as a difference, since building and settling the board come
    // before this point and the test does not fix the starting value.
    const int events = session.eventCount;
    Chip& a = game.ChipAt(0, 1);
    Chip& b = game.ChipAt(1, 1);
    a.Swap(Side::Right);
    EXPECT_TRUE(game.Animator().swaping);
    EXPECT_EQ(session.animate, 1);
    // Half of the measured leg puts both chips near the top of their arcs, where they are furthest
    // from the row and the 0.1 margin below can tell the directions apart.
    game.engine.StepFrames(forward / 2);
    // A horizontal swap: the chips pass each other on arcs bulging up and down.
    EXPECT_GT(a.Object().GetPosition().y, game.CellAt(0, 1).y + 0.1f);
    // Both chips are measured against cell (0, 1), which is enough because the two cells share row
    // 1 and so the same height.
    EXPECT_LT(b.Object().GetPosition().y, game.CellAt(0, 1).y - 0.1f);
    const int rest = game.FramesUntilSwapEnds();
    // The frames already stepped count towards the total. With a leg of 12 frames, 6 are spent
    // above and the rest must be 17 to 19, one frame either way being allowed for rounding.
    EXPECT_NEAR(forward / 2 + rest, 2 * forward, 1) << "the leg back takes as long as the leg there";

    EXPECT_EQ(game.Played("SwapFailed"), 1u);
    EXPECT_EQ(game.Played("SwapSuccess"), 0u);
    EXPECT_EQ(session.movesCount, 10);
    EXPECT_EQ(session.swapEvent, 0);
    EXPECT_EQ(session.eventCount, events + 1) << "a failed swap is still an event";
    EXPECT_EQ(session.animate, 0);
    EXPECT_FALSE(session.firstChipGeneration);
    // The parents are checked apart from the positions: a chip can look at home while it still
    // belongs to the other cell, and would then move again as the board settles.
    EXPECT_EQ(a.parentSlot.Get(), &game.HolderAt(0, 1));
    EXPECT_EQ(b.parentSlot.Get(), &game.HolderAt(1, 1));
    ExpectAt(a, game.CellAt(0, 1));
    ExpectAt(b, game.CellAt(1, 1));
    ASSERT_TRUE(game.Settle());
    EXPECT_EQ(session.gravity, 0);
}

// Exchanging the 2 and the 1 turns the bottom row 1 1 2 1 into 1 1 1 2, so the swap stands and the
// moves go from 10 to 9.
TEST(Swap, ThatMatchesKeepsTheExchangeSpendsAMoveAndStampsBothChipsLast) {
    SwapBoard game;
    game.Start(twoRows);
    SessionAssistant& session = game.Session();
    const int events = session.eventCount;
    Chip& a = game.ChipAt(2, 0);
    Chip& b = game.ChipAt(3, 0);
    a.Swap(Side::Right);
    game.engine.StepFrames(6);
    // A horizontal swap has no sideways drift: the arcs stay above and below the row.
    EXPECT_NE(a.Object().GetPosition().y, b.Object().GetPosition().y);
    // FramesUntilSwapEnds gives -1 past its cap, so demanding more than 0 stops the test here if
    // the swap hangs.
    ASSERT_GT(game.FramesUntilSwapEnds(), 0);

    // These checks run before another frame is stepped. Chip b now completes the three 1s, so it
    // may be crushed once the board goes on.
    EXPECT_EQ(a.parentSlot.Get(), &game.HolderAt(3, 0));
    EXPECT_EQ(b.parentSlot.Get(), &game.HolderAt(2, 0));
    ExpectAt(a, game.CellAt(3, 0));
    EXPECT_EQ(game.Board().field->chips(3, 0), a.id);
    EXPECT_EQ(session.movesCount, 9);
    EXPECT_EQ(session.swapEvent, 1);
    EXPECT_EQ(session.eventCount, events + 1);
    EXPECT_EQ(session.animate, 0);
    EXPECT_EQ(game.Played("SwapSuccess"), 1u);
    EXPECT_EQ(game.Played("SwapFailed"), 0u);
    // The pressed chip first, then its partner: the freshest ids on the board.
    EXPECT_EQ(b.movementID, session.lastMovementId);
    // With b holding the last id and a the one before, the loop below only has to compare the
    // others with a: whatever is older than a is older than b too.
    EXPECT_EQ(a.movementID, session.lastMovementId - 1);
    for (Chip* other : game.GetScene().FindBehaviours<Chip>()) {
        if (other != &a && other != &b) {
            EXPECT_LT(other->movementID, a.movementID);
        }
    }
}

// The exchange of (0, 0) with (0, 1) lines up nothing, so the forced flag is the only reason for
// it to stay. The time limit shows that the move is still taken from 10 to 9 when moves do not
// limit the level.
TEST(Swap, AForcedSwapStaysWithoutAMatchAndCountsTheMoveInATimedLevelToo) {
    SwapBoard game;
    game.Start(twoRows, [](LevelProfile& level) { level.limitation = Limitation::Time; });
    game.Animator().forceSwap = true;
    Chip& a = game.ChipAt(0, 0);
    a.Swap(Side::Top);
    ASSERT_GT(game.FramesUntilSwapEnds(), 0);
    EXPECT_EQ(a.parentSlot.Get(), &game.HolderAt(0, 1));
    EXPECT_EQ(game.Session().movesCount, 9);
    EXPECT_EQ(game.Session().swapEvent, 1);
    EXPECT_EQ(game.Played("SwapSuccess"), 1u);
}

TEST(Swap, IsRefusedWithoutAnyEffect) {
    // One refused request: the label printed on failure, the board, a change made after it has
    // settled, and the request itself.
    struct Case {
        const char* what;
        const char* drawing;
        std::function<void(SwapBoard&)> prepare;
        std::function<void(SwapBoard&)> ask;
    };
    const auto none = [](SwapBoard&) {};
    // Always presses the bottom left chip and swaps to the right, so each drawing that uses it
    // puts its obstacle in or between cells (0, 0) and (1, 0).
    const auto askRight = [](SwapBoard& g) { g.ChipAt(0, 0).Swap(Side::Right); };
    // The mark ^ in "1^ - 2" keeps the middle cell empty: once one generator is drawn, ToProfile
    // clears those of all other cells, so nothing drops into (1, 0) while the board settles.
    const Case cases[] = {
        {"across a wall", "3 4\n1| 2", none, askRight},
        {"into a hole", "3 4\n1 #", none, askRight},
        {"into an empty cell", "1^ - 2", none, askRight},
        {"from an empty cell", "1^ - 2", none,
         [](SwapBoard& g) { g.Animator().SwapTwoItem(nullptr, &g.ChipAt(0, 0)); }},
        {"out of a cell with a blocker", "1% 2 3", none, askRight},
        {"into a cell with a blocker", "1 2% 3", none, askRight},
        {"with itself", twoRows, none,
         [](SwapBoard& g) { g.Animator().SwapTwoItem(&g.ChipAt(0, 0), &g.ChipAt(0, 0)); }},
        {"while chips fall", twoRows, [](SwapBoard& g) { ++g.Session().gravity; }, askRight},
        {"while chips are crushed", twoRows, [](SwapBoard& g) { ++g.Session().matching; }, askRight},
        {"with no move left", twoRows, [](SwapBoard& g) { g.Session().movesCount = 0; }, askRight},
        {"with no time left", twoRows,
         [](SwapBoard& g) {
             // Changed only after the board has settled, so the limit bears on the request and not
             // on the start of the level.
             g.level.limitation = Limitation::Time;
             g.Session().timeLeft = 0;
         },
         askRight},
        {"while the level is not played", twoRows, [](SwapBoard& g) { g.Session().isPlaying = false; },
         askRight},
    };
    for (const Case& c : cases) {
        // A fresh board for each case keeps a raised gravity or a stopped session from leaking
        // into the next one.
        SwapBoard game;
        game.Start(c.drawing);
        c.prepare(game);
        // Taken after prepare, so the prepared change belongs to the baseline. With the moves set
        // to 0, for example, both snapshots must read 0.
        const Snapshot before = Snapshot::Of(game);
        c.ask(game);
        // Checked straight after the request, before the frames below, so a swap that starts and
        // quickly gives up is caught as well.
        EXPECT_FALSE(game.Animator().swaping) << c.what;
        // Thirty frames give a delayed effect, such as a sound or a count changed by a running
        // animation, time to appear before the second snapshot.
        game.engine.StepFrames(30);
        EXPECT_EQ(Snapshot::Of(game), before) << c.what;
    }
}

// Two rules in one run: a timed level accepts a swap with 0 moves left, and a second request is
// turned down while the first still runs.
TEST(Swap, WhileAnotherRunsIsRefusedAndTheTimeLimitStillAllowsASwapWithSecondsLeft) {
    SwapBoard game;
    game.Start(twoRows, [](LevelProfile& level) { level.limitation = Limitation::Time; });
    game.Session().movesCount = 0;  // moves do not limit a timed level
    Chip& first = game.ChipAt(0, 0);
    // This chip and its left neighbour take no part in the first swap, so the refusal can only
    // come from a swap already running and not from a shared chip.
    Chip& other = game.ChipAt(3, 1);
    first.Swap(Side::Top);
    ASSERT_TRUE(game.Animator().swaping);
    const Vector3 otherAt = other.Object().GetPosition();
    other.Swap(Side::Left);
    // Still 1, so the refused request did not add itself to the count of running animations.
    EXPECT_EQ(game.Session().animate, 1);
    game.FramesUntilSwapEnds();
    // Exact equality is meant here: the chip must not have moved at all, so no rounding needs to
    // be allowed for.
    EXPECT_EQ(other.Object().GetPosition(), otherAt);
    EXPECT_EQ(game.Session().movesCount, 0) << "a failed swap spends nothing";
}

// Whatever goes away under a swap, its counts come back and its survivor goes home.
TEST(SwapInterrupted, AChipHiddenOnTheWayThereEndsTheSwapAndThePartnerFallsBack) {
    SwapBoard game;
    game.Start(twoRows);
    SessionAssistant& session = game.Session();
    const int events = session.eventCount;
    Chip& a = game.ChipAt(0, 0);
    a.Swap(Side::Top);
    // Four frames leave the swap on its way there, before the chips exchange cells, so chip a
    // still belongs to (0, 0).
    game.engine.StepFrames(4);
    game.ChipAt(0, 1).HideChip();
    // The running swap needs a frame to notice that its partner is gone; the checks below would
    // come too early without it.
    game.engine.StepFrame();
    EXPECT_FALSE(game.Animator().swaping);
    EXPECT_EQ(session.animate, 0);
    EXPECT_EQ(session.movesCount, 10);
    // Unlike a swap that fails for want of a match, which adds one event, an abandoned swap adds
    // none and plays no failure sound.
    EXPECT_EQ(session.eventCount, events);
    EXPECT_EQ(game.Played("SwapFailed"), 0u);
    ASSERT_TRUE(game.Settle());
    EXPECT_EQ(a.parentSlot.Get(), &game.HolderAt(0, 0));
    ExpectAt(a, game.CellAt(0, 0));
    EXPECT_EQ(session.gravity, 0);
}

// On the leg back b belongs for a while to (0, 1). When a disappears then, b must be handed back
// to (1, 1) and not left in the cell it was only visiting.
TEST(SwapInterrupted, AChipHiddenOnTheWayBackSendsThePartnerToItsOwnCell) {
    SwapBoard game;
    game.Start(twoRows);
    // Along the top row, so that nothing falls into the cells on the way.
    Chip& a = game.ChipAt(0, 1);
    Chip& b = game.ChipAt(1, 1);
    a.Swap(Side::Right);
    // Into the leg back: the cells are exchanged while the chips travel home.
    while (a.parentSlot.Get() != &game.HolderAt(1, 1)) game.engine.StepFrame();
    game.engine.StepFrames(2);
    // Makes sure the two frames above did not already finish the swap, as hiding the chip would
    // then test nothing.
    ASSERT_TRUE(game.Animator().swaping);
    a.HideChip();
    game.engine.StepFrame();
    EXPECT_FALSE(game.Animator().swaping);
    EXPECT_EQ(game.Session().animate, 0);
    EXPECT_EQ(b.parentSlot.Get(), &game.HolderAt(1, 1));
    ASSERT_TRUE(game.Settle());
    ExpectAt(b, game.CellAt(1, 1));
    EXPECT_EQ(game.Session().movesCount, 10);
    // The drawing marks no generator, so the profile keeps its default ones and the top cell left
    // by the hidden chip can fill again.
    EXPECT_NE(game.Board().GetSlot(0, 1)->GetChip(), nullptr) << "the emptied cell refills";
}

// Building resets the count to 0 while the old swap still believes it holds 1. If that swap gave
// its share back afterwards, the new level would stand at -1.
TEST(SwapInterrupted, ABoardRebuiltMidSwapLeavesTheNewLevelsCountAtZero) {
    SwapBoard game;
    game.Start(twoRows);
    game.ChipAt(0, 0).Swap(Side::Top);
    game.engine.StepFrames(3);
    game.Build(twoRows);
    EXPECT_EQ(game.Session().animate, 0) << "the new level was reset";
    // One frame lets the old swap run into the replaced board and end; the count is checked on
    // both sides of it.
    game.engine.StepFrame();
    EXPECT_FALSE(game.Animator().swaping);
    EXPECT_EQ(game.Session().animate, 0) << "not driven below zero by the old swap";
    ASSERT_TRUE(game.Settle());
    // The chip is looked up again because the rebuild replaced the board. A swap that starts and
    // returns the count to 0 shows that no stale state blocks the animator.
    game.ChipAt(2, 0).Swap(Side::Right);
    EXPECT_TRUE(game.Animator().swaping) << "the new board swaps";
    game.FramesUntilSwapEnds();
    EXPECT_EQ(game.Session().animate, 0);
}

TEST(SwapInterrupted, SwitchingTheAnimatorOffGivesTheCountBack) {
    SwapBoard game;
    game.Start(twoRows);
    game.ChipAt(0, 0).Swap(Side::Top);
    game.engine.StepFrames(3);
    SceneObject& animator = game.Animator().Object();
    // No frame is stepped before the two checks below, so the count and the flag have to be given
    // back by the switching off itself and not by a later update.
    animator.SetActive(false);
    EXPECT_EQ(game.Session().animate, 0);
    EXPECT_FALSE(game.Animator().swaping);
    animator.SetActive(true);
    ASSERT_TRUE(game.Settle());
    ExpectAt(game.ChipAt(0, 0), game.CellAt(0, 0));
}

TEST(Swap, TwoBombsOfAListedPairVanishForOneMoveWithoutASwapSound) {
    SwapBoard game;
    game.Start("3 4\n1p2 2p1");
    SessionAssistant& session = game.Session();
    const int events = session.eventCount;
    // Held as Ref because both bombs are destroyed during the test: a Ref then tests false, where
    // a plain reference would dangle.
    Ref<Chip> a = &game.ChipAt(0, 0);
    Ref<Chip> b = &game.ChipAt(1, 0);
    ASSERT_EQ(a->chipType, "SimpleBomb");
    ASSERT_EQ(b->chipType, "CrossBomb");
    a->Swap(Side::Right);
    game.engine.StepFrames(5);
    EXPECT_EQ(b->Object().GetPosition(), game.CellAt(1, 0)) << "only the pressed bomb moves";
    ASSERT_GT(game.FramesUntilSwapEnds(), 0);
    // The bombs are checked one frame after the swap ends, which leaves time for their removal to
    // take effect.
    game.engine.StepFrame();
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
    EXPECT_EQ(session.movesCount, 9);
    EXPECT_EQ(session.eventCount, events) << "the combination raises its own event";
    EXPECT_EQ(session.swapEvent, 0);
    EXPECT_EQ(session.animate, 0);
    EXPECT_TRUE(session.firstChipGeneration);
    // The counts are unsigned, so a sum of 0 means that neither sound was played.
    EXPECT_EQ(game.Played("SwapSuccess") + game.Played("SwapFailed"), 0u);
    ASSERT_TRUE(game.Settle());
    EXPECT_NE(game.Board().GetSlot(1, 0)->GetChip(), nullptr) << "the cells refill";
}

// A board of two by two cells has no room for three in a line, so the swap can only be undone if
// the bomb is treated like a plain chip.
TEST(Swap, ABombWithAPlainChipIsAnOrdinarySwap) {
    SwapBoard game;
    game.Start("3 4\n1p2 2");
    Chip& bomb = game.ChipAt(0, 0);
    bomb.Swap(Side::Right);
    ASSERT_GT(game.FramesUntilSwapEnds(), 0);
    EXPECT_EQ(bomb.parentSlot.Get(), &game.HolderAt(0, 0)) << "no match: back home";
    EXPECT_EQ(game.Played("SwapFailed"), 1u);
}

TEST(SwapTwoItemNow, ExchangesAtOnceWithFreshIdsAndNothingElse) {
    SwapBoard game;
    game.Start("1 2 3%");
    Chip& a = game.ChipAt(0, 0);
    Chip& b = game.ChipAt(1, 0);
    const int events = game.Session().eventCount;
    // The exchange is complete when the call returns: no frame is stepped in this test. The first
    // argument gets the lower of the two new ids and the second the higher.
    game.Animator().SwapTwoItemNow(&a, &b);
    EXPECT_EQ(a.parentSlot.Get(), &game.HolderAt(1, 0));
    EXPECT_EQ(b.parentSlot.Get(), &game.HolderAt(0, 0));
    ExpectAt(a, game.CellAt(1, 0));
    ExpectAt(b, game.CellAt(0, 0));
    EXPECT_EQ(b.movementID, game.Session().lastMovementId);
    EXPECT_EQ(a.movementID, b.movementID - 1);
    EXPECT_EQ(game.Session().eventCount, events);
    EXPECT_EQ(game.Session().animate, 0);
    EXPECT_FALSE(game.Animator().swaping);

    // Taken after the exchange above, so the three refused calls are measured against the swapped
    // board: a chip with itself, with null, and with one held under a blocker.
    const std::string before = BoardText::ChipsOf(*game.Board().field);
    game.Animator().SwapTwoItemNow(&a, &a);
    game.Animator().SwapTwoItemNow(&a, nullptr);
    game.Animator().SwapTwoItemNow(&a, &game.ChipAt(2, 0));  // that cell holds a branch
    EXPECT_EQ(BoardText::ChipsOf(*game.Board().field), before);
    EXPECT_EQ(game.ChipAt(2, 0).parentSlot.Get(), &game.HolderAt(2, 0));
}

// Neighbouring cells lie 0.7 apart, so with reach 1 from cell 1 the chips at 0 and 2 are hit while
// the one at 3, at 1.4, is not.
TEST(Explode, PushesChipsInReachByTheirOffsetHardestHalfwayOut) {
    SwapBoard game;
    game.Start("1 2 3 4");
    const Vector3 center = game.CellAt(1, 0);
    // A push the chip already carries. Its y must still be 1 afterwards, which shows that the
    // explosion adds to the impulse and does not replace it.
    game.ChipAt(2, 0).impulse = {0, 1, 0};
    game.Animator().Explode(center, 1, 30);
    EXPECT_EQ(game.ChipAt(1, 0).impulse, (Vector3{})) << "no offset at the centre";
    // 0.7 away: (0.7, 0) × 30 × 0.3² added to what it had.
    EXPECT_NEAR(game.ChipAt(2, 0).impulse.x, 0.7f * 30 * 0.09f, 1e-4f);
    EXPECT_FLOAT_EQ(game.ChipAt(2, 0).impulse.y, 1);
    EXPECT_NEAR(game.ChipAt(0, 0).impulse.x, -0.7f * 30 * 0.09f, 1e-4f);
    EXPECT_EQ(game.ChipAt(3, 0).impulse, (Vector3{})) << "out of reach";
    game.Animator().Explode(center, 0, 30);
    // A NaN would fail this comparison, since NaN equals nothing, not even itself.
    EXPECT_EQ(game.ChipAt(1, 0).impulse, (Vector3{})) << "no reach, no push, no NaN";
    ASSERT_TRUE(game.Settle());
    ExpectAt(game.ChipAt(2, 0), game.CellAt(2, 0));
    EXPECT_EQ(game.Session().gravity, 0);
}

// Gives each teleport test a row with a chip, an empty cell at (1, 0) to move into and a taken one
// at (2, 0). The single drawn generator stands over the first cell, so the gap is not filled
// beforehand.
class Teleport : public ::testing::Test {
protected:
    Teleport() { game.Start("1^ - 2"); }

    // Steps until the chip is no longer being teleported; the smallest x scale seen on the way.
    float Run(Chip& chip) {
        // Starts from the present scale, so a chip that is already shrunk to 0 when Run is called
        // is counted too.
        float smallest = chip.Object().GetLocalScale().x;
        // Stops after 300 frames even if the teleport never ends; the check after the loop then
        // reports it.
        for (int i = 0; i < 300 && game.Animator().IsTeleporting(chip); ++i) {
            game.engine.StepFrame();
            smallest = std::min(smallest, chip.Object().GetLocalScale().x);
        }
        EXPECT_FALSE(game.Animator().IsTeleporting(chip));
        return smallest;
    }

    SwapBoard game;
};

TEST_F(Teleport, ShrinksMovesIntoAnEmptyCellUnderALightningAndGrowsBack) {
    Chip& chip = game.ChipAt(0, 0);
    auto& trail = chip.Object().AddBehaviour<TrailRenderer>();
    trail.time = 0.4f;
    game.Animator().TeleportChip(chip, *game.Board().GetSlot(1, 0));
    // The trail is off before the first frame is stepped and gets its 0.4 back once the teleport
    // is over, as checked further down.
    EXPECT_EQ(trail.time, 0);
    while (chip.parentSlot.Get() == &game.HolderAt(0, 0)) game.engine.StepFrame();
    // Leaving the loop only proves that the chip has left (0, 0); this proves that it arrived in
    // the requested cell.
    EXPECT_EQ(chip.parentSlot.Get(), &game.HolderAt(1, 0));
    ExpectAt(chip, game.CellAt(1, 0));
    EXPECT_EQ(game.Board().field->chips(1, 0), chip.id);
    EXPECT_EQ(game.GetScene().FindBehaviours<Lightning>().size(), 1u);
    // The chip has already changed cells here, and a scale of 0 is still seen from this point on,
    // so the move happens no later than the moment it is invisible.
    EXPECT_EQ(Run(chip), 0);
    EXPECT_EQ(chip.Object().GetLocalScale(), Vector3::One());
    EXPECT_FLOAT_EQ(trail.time, 0.4f);
    game.engine.StepSeconds(2);
    EXPECT_TRUE(game.GetScene().FindBehaviours<Lightning>().empty()) << "it lost its end and faded out";
}

// The second request comes while the chip is partly shrunk. Were that size taken as the one to
// grow back to, the chip would stay small for good.
TEST_F(Teleport, OntoATakenCellTheChipStaysAndASecondRequestCannotShrinkItForGood) {
    Chip& chip = game.ChipAt(0, 0);
    Slot& taken = *game.Board().GetSlot(2, 0);
    game.Animator().TeleportChip(chip, taken);
    game.engine.StepFrames(3);
    game.Animator().TeleportChip(chip, taken);
    // A taken cell does not stop the animation: the chip still shrinks to 0 and grows back, only
    // without changing its cell.
    EXPECT_EQ(Run(chip), 0);
    EXPECT_EQ(chip.parentSlot.Get(), &game.HolderAt(0, 0));
    EXPECT_EQ(chip.Object().GetLocalScale(), Vector3::One());
    // Asked again once the first has ended, it runs again, from the full size.
    game.Animator().TeleportChip(chip, taken);
    // Seven frames, and not three as above, so the repeated request meets the chip at another
    // point of its animation.
    game.engine.StepFrames(7);
    game.Animator().TeleportChip(chip, taken);
    Run(chip);
    EXPECT_EQ(chip.Object().GetLocalScale(), Vector3::One());
}

TEST_F(Teleport, CutShortItGivesTheChipItsSizeAndTrailBack) {
    Chip& chip = game.ChipAt(0, 0);
    auto& trail = chip.Object().AddBehaviour<TrailRenderer>();
    trail.time = 0.4f;
    game.Animator().TeleportChip(chip, *game.Board().GetSlot(1, 0));
    game.engine.StepFrames(2);
    // Without this the test could pass on a chip that had never begun to shrink.
    ASSERT_LT(chip.Object().GetLocalScale().x, 1);
    // The size and the trail are checked with no frame in between, so switching the animator off
    // must itself restore both.
    game.Animator().Object().SetActive(false);
    EXPECT_EQ(chip.Object().GetLocalScale(), Vector3::One());
    EXPECT_FLOAT_EQ(trail.time, 0.4f);
    EXPECT_FALSE(game.Animator().IsTeleporting(chip));
}

}  // namespace
}  // namespace chipfall
