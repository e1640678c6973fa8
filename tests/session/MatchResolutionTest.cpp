/*
 * Checks how lines of equal chips are found, scored and cleared, from the analysis of a single
 * cell up to the session's resolving loop. The fixture builds a drawn board and lets it land
 * before the loop starts, so a test can prepare flags, probes and blockers first. MatchAnaliz
 * describes the runs through one cell, FindSolutions gathers these over the board, MatchSolution
 * resolves one of them, and the loop repeats this while there is something to clear. The loop's
 * first look happens inside StartLoop, so many checks follow it without a frame being stepped.
 * eventCount is 1 on a fresh board and rises with each resolved match, so expected values are one
 * above the number of matches.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "board/Slot.h"
#include "board/SlotForChip.h"
#include "chips/Chip.h"
#include "chips/SimpleBomb.h"
#include "obstacles/BlockInterface.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "session/SessionAssistant.h"
#include "support/GameBoard.h"

namespace chipfall {
namespace {

using Solution = SessionAssistant::Solution;
using testing::GameBoard;

// Records every "JellyCrush" that reaches its jelly object, with the event it came in. A loop that
// kept resolving the same match without end would flood it: past a limit it stops the session's
// play, which ends the loop's frame, so such a fault fails the test instead of hanging it.
struct JellyHit {
    std::string jelly;
    int event = 0;
};

class JellyProbe : public BehaviourOf<JellyProbe> {
public:
    explicit JellyProbe(std::vector<JellyHit>* hits) : hits(hits) {}
    // Not owned. The probes of one test share a single list, so the order of hits across different
    // jellies can be read from it.
    std::vector<JellyHit>* hits;

protected:
    void OnMessage(std::string_view message) override {
        if (message != "JellyCrush") return;
        hits->push_back({Object().GetName(), SessionAssistant::main->eventCount});
        if (hits->size() > 200) SessionAssistant::main->isPlaying = false;
    }
};

// A blocker that counts the hits it takes. With `goesAtFirstHit` it behaves like a branch: its first
// hit removes it at the end of the frame, and until then it shields its chip without reacting.
class CountingBlocker : public BehaviourOf<CountingBlocker, BlockInterface> {
public:
    // Whether a match in a neighbouring cell hits this blocker too, or only one that includes its
    // own chip.
    bool nearHits = false;
    bool goesAtFirstHit = false;
    int hits = 0;

    void BlockCrush() override {
        ++hits;
        if (hits > 50) SessionAssistant::main->isPlaying = false;  // see JellyProbe
        // Further hits may arrive before the frame ends, so the removal is asked for on the first
        // one alone.
        if (goesAtFirstHit && hits == 1) Object().Destroy();
    }
    bool CanBeCrushedByNearSlot() override { return nearHits; }
};

// Boards are drawn with preset colour slots: a cell drawn as digit d shows colour id
// colorMask[d - 1]; random cells ('.') never equal an orthogonal neighbour, so they never join a run.
class MatchResolution : public ::testing::Test {
protected:
    // Builds the drawn board without generators (so that, once chips fall, nothing refills the
    // cleared cells) and lets its first chips land.
    FieldAssistant& Build(std::string_view drawing) {
        FieldAssistant& board = game.Build(drawing, 6, [](LevelProfile& level) {
            // Covers the profile's largest size rather than the drawn cells, so no generator is
            // left whatever the drawing measures.
            for (int x = 0; x < LevelProfile::maxSize; ++x) {
                for (int y = 0; y < LevelProfile::maxSize; ++y) level.SetGenerator(x, y, false);
            }
        });
        // The resolving loop is not running yet, so lines that are drawn ready-made are still
        // there once the chips have landed.
        EXPECT_TRUE(game.Settle());
        return board;
    }

    SessionAssistant& Session() { return game.Session(); }
    // Slots count from 0 and drawn digits from 1, so Colour(0) is the colour of the chips drawn as
    // 1.
    int Colour(int slot) { return Session().colorMask[static_cast<size_t>(slot)]; }
    Slot& SlotAt(int x, int y) { return *game.Board().GetSlot(x, y); }
    Chip* ChipAt(int x, int y) { return SlotAt(x, y).GetChip(); }
    std::optional<Solution> AnalysisAt(int x, int y) { return SlotAt(x, y).slotForChip->MatchAnaliz(); }
    void StartLoop() { Session().StartRoutine(Session().FindingSolutionsRoutine()); }

    void ProbeJelly(int x, int y) {
        SceneObject* jelly = game.GetScene().Find("Jelly_" + std::to_string(x) + "x" + std::to_string(y));
        ASSERT_NE(jelly, nullptr);
        jelly->AddBehaviour<JellyProbe>(&jellyHits);
    }

    // Puts a blocker into a cell without touching its chip. The link is needed both ways: the slot
    // holds its block and the blocker knows its slot. With goesAtFirstHit the returned reference
    // is good only until the end of the frame of the first hit.
    CountingBlocker& PlaceBlocker(int x, int y) {
        Slot& slot = SlotAt(x, y);
        SceneObject& object = game.GetScene().CreateObject(
            "TestBlocker_" + std::to_string(x) + "x" + std::to_string(y), &slot.Object());
        CountingBlocker& blocker = object.AddBehaviour<CountingBlocker>();
        blocker.slot = &slot;
        slot.SetBlock(&blocker);
        return blocker;
    }

    int ChipsOfType(const std::string& type) {
        int count = 0;
        // Searches the scene instead of the cells, so a bomb would be counted wherever it is.
        for (Chip* chip : game.GetScene().FindBehaviours<Chip>()) count += chip->chipType == type ? 1 : 0;
        return count;
    }
    int Bombs() { return ChipsOfType("SimpleBomb") + ChipsOfType("CrossBomb") + ChipsOfType("ColorBomb"); }

    GameBoard game;
    std::vector<JellyHit> jellyHits;
};

// Row(3) gives "1 1 1 ", a single row of chips in colour slot 0.
std::string Row(int chips) {
    std::string row;
    for (int i = 0; i < chips; ++i) row += "1 ";
    return row;
}

// The analysis of one cell.

struct AnalysisCase {
    const char* name;
    const char* drawing;
    int x, y;
    int colourSlot;  // -1: no solution expected
    Solution expected;
};
// GoogleTest prints a parameter through this function when a case fails; without it the message
// would show the raw bytes of the struct. The other case types below have one for the same
// purpose.
void PrintTo(const AnalysisCase& c, std::ostream* out) {
    *out << c.name;
}

// TestWithParam brings its own Test base and the fixture already has one, so the parameter comes
// in through the interface class alone.
class MatchAnalysis : public MatchResolution, public ::testing::WithParamInterface<AnalysisCase> {};

TEST_P(MatchAnalysis, RecordsTheRunsThroughTheCell) {
    const AnalysisCase& c = GetParam();
    Build(c.drawing);
    const std::optional<Solution> found = AnalysisAt(c.x, c.y);
    if (c.colourSlot < 0) {
        EXPECT_FALSE(found.has_value());
        return;
    }
    ASSERT_TRUE(found.has_value());
    // The table cannot name the colour id, because colorMask is known only once the board has been
    // built.
    Solution expected = c.expected;
    expected.id = Colour(c.colourSlot);
    EXPECT_EQ(*found, expected) << "count " << found->count << " potencial " << found->potencial << " posH "
                                << found->posH << " negH " << found->negH << " posV " << found->posV
                                << " negV " << found->negV;
}

// The count is the cell itself plus the neighbours in runs long enough to match: 1 + 1 + 1 = 3 for
// the middle of three and 1 + 2 + 2 = 5 for the corner. Potencial adds the worth of each member,
// so a plain chip and two bombs make 1 + 12 + 7 = 20 while the count stays 3. The positive
// vertical direction is up.
INSTANTIATE_TEST_SUITE_P(
    Cells, MatchAnalysis,
    ::testing::Values(
        AnalysisCase{"MiddleOfThree",
                     "1 1 1 2",
                     1,
                     0,
                     0,
                     {.count = 3, .potencial = 3, .x = 1, .y = 0, .h = true, .posH = 1, .negH = 1}},
        // A single equal neighbour is recorded without counting towards the match.
        AnalysisCase{
            "VerticalRunWithOneSideNeighbour",
            "1 .\n1 1\n1 .",
            0,
            1,
            0,
            {.count = 3, .potencial = 3, .x = 0, .y = 1, .v = true, .posV = 1, .negV = 1, .posH = 1}},
        AnalysisCase{"CornerOfAnL",
                     "1 . .\n1 . .\n1 1 1",
                     0,
                     0,
                     0,
                     {.count = 5, .potencial = 5, .v = true, .h = true, .posV = 2, .posH = 2}},
        AnalysisCase{"BombsAddTheirPotencial",
                     "1 1p2 1p1",
                     0,
                     0,
                     0,
                     {.count = 3, .potencial = 1 + 12 + 7, .h = true, .posH = 2}},
        AnalysisCase{"TwoAreNoMatch", "1 1 2 1", 0, 0, -1, {}},
        AnalysisCase{"AHoleBreaksTheRun", "1 1 # 1", 0, 0, -1, {}},
        AnalysisCase{"AnEmptyCellBreaksTheRun", "1 - 1 1", 2, 0, -1, {}},
        AnalysisCase{"AnEmptyHolderIsNoOrigin", "- 1 1", 0, 0, -1, {}},
        AnalysisCase{"StonesDoNotMatch", "S S S", 1, 0, -1, {}}),
    [](const ::testing::TestParamInfo<AnalysisCase>& info) { return std::string(info.param.name); });

TEST_F(MatchResolution, AChipBeingDestroyedIsNeitherOriginNorMember) {
    Build("1 1 1 1 1");
    // Taking out the middle of five leaves two chips on either side, too few for a match, so the
    // board has no solution at all. Setting the flag by hand keeps the chip in its cell.
    ChipAt(2, 0)->destroing = true;
    EXPECT_FALSE(AnalysisAt(2, 0).has_value());
    EXPECT_FALSE(AnalysisAt(0, 0).has_value()) << "the run is cut after two chips";
    EXPECT_EQ(Session().FindSolutions().size(), 0u);
}

TEST_F(MatchResolution, FindSolutionsGivesEveryCellOfARunInColumnOrderAndChangesNothing) {
    // The run is drawn in the upper of two rows, hence y = 1 below. The three cells each report
    // the same run as a solution of their own.
    Build("1 1 1\n. . .");
    const std::vector<Solution> found = Session().FindSolutions();
    ASSERT_EQ(found.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(found[static_cast<size_t>(i)].x, i);
        EXPECT_EQ(found[static_cast<size_t>(i)].y, 1);
        EXPECT_EQ(found[static_cast<size_t>(i)].potencial, 3);
    }
    EXPECT_FALSE(ChipAt(0, 1)->destroing);
    EXPECT_EQ(Session().eventCount, 1);
}

// Resolving a match.

struct StraightCase {
    int chips;
    int points;
    const char* bomb;  // nullptr: none
};
void PrintTo(const StraightCase& c, std::ostream* out) {
    *out << c.chips << " chips";
}

class StraightRun : public MatchResolution, public ::testing::WithParamInterface<StraightCase> {};

TEST_P(StraightRun, ScoresTheWholeMatchAndLeavesItsBomb) {
    const StraightCase& c = GetParam();
    Build(Row(c.chips));
    StartLoop();
    EXPECT_EQ(Session().score, c.points);
    EXPECT_EQ(Session().eventCount, 2) << "one match, one event";
    if (!c.bomb) {
        EXPECT_EQ(Bombs(), 0);
        // Crushed chips are only marked at this point; they leave their cells in later frames, so
        // they can still be looked up there.
        for (int x = 0; x < c.chips; ++x) EXPECT_TRUE(ChipAt(x, 0)->destroing) << x;
        return;
    }
    EXPECT_EQ(Bombs(), 1);
    ASSERT_EQ(ChipsOfType(c.bomb), 1);
    for (int x = 0; x < c.chips; ++x) {
        Chip* chip = ChipAt(x, 0);
        // The bomb is found by its type, since this test leaves open which cell it takes.
        // RunOfFour and CrossingRuns check the place.
        if (chip->chipType == c.bomb) {
            EXPECT_EQ(chip->id, Colour(0));
            EXPECT_FALSE(chip->destroing);
        } else {
            EXPECT_TRUE(chip->destroing) << x;
        }
    }
}

// Points are the number of chips times a rate that grows with the match: 3 × 3 = 9, 4 × 5 = 20, 5
// × 8 = 40, 6 × 13 = 78, 7 × 23 = 161 and 8 × 40 = 320.
INSTANTIATE_TEST_SUITE_P(PointsTable, StraightRun,
                         ::testing::Values(StraightCase{3, 9, nullptr}, StraightCase{4, 20, "SimpleBomb"},
                                           StraightCase{5, 40, "ColorBomb"}, StraightCase{6, 78, "ColorBomb"},
                                           StraightCase{7, 161, "ColorBomb"},
                                           StraightCase{8, 320, "ColorBomb"}),
                         [](const ::testing::TestParamInfo<StraightCase>& info) {
                             return std::to_string(info.param.chips) + "Chips";
                         });

struct CrossingCase {
    const char* name;
    const char* drawing;
    int crossX, crossY;
    int chips;
    int points;
};
void PrintTo(const CrossingCase& c, std::ostream* out) {
    *out << c.name;
}

class CrossingRuns : public MatchResolution, public ::testing::WithParamInterface<CrossingCase> {};

TEST_P(CrossingRuns, LeaveACrossBombWhereTheSwappedChipSits) {
    const CrossingCase& c = GetParam();
    Build(c.drawing);
    // The player's swapped chip, at the crossing, moved last.
    ChipAt(c.crossX, c.crossY)->movementID = 1000;
    // The chips are remembered before the loop runs, because afterwards the crossing's cell holds
    // the bomb and the chip that was there can no longer be reached through it.
    std::vector<Ref<Chip>> matched;
    for (const Solution& s : Session().FindSolutions()) matched.push_back(ChipAt(s.x, s.y));
    ASSERT_EQ(matched.size(), static_cast<size_t>(c.chips));
    StartLoop();
    EXPECT_EQ(Session().score, c.points);
    EXPECT_EQ(Session().eventCount, 2) << "the arms' own solutions vanish with their chips";
    for (const Ref<Chip>& chip : matched) EXPECT_TRUE(chip->destroing);
    Chip* bomb = ChipAt(c.crossX, c.crossY);
    EXPECT_EQ(bomb->chipType, "CrossBomb");
    EXPECT_EQ(bomb->id, Colour(0));
    EXPECT_EQ(Bombs(), 1);
}

// The crossing chip belongs to both runs but counts once: 3 + 3 - 1 = 5 chips for 40 points and 5
// + 3 - 1 = 7 for 161. The last shape contains a straight run of five and still leaves a
// CrossBomb, so a crossing goes before length.
INSTANTIATE_TEST_SUITE_P(
    Shapes, CrossingRuns,
    ::testing::Values(CrossingCase{"L", "1 . .\n1 . .\n1 1 1", 0, 0, 5, 40},
                      CrossingCase{"T", "1 1 1\n. 1 .\n. 1 .", 1, 2, 5, 40},
                      CrossingCase{"FiveCrossedByThree", ". . 1 . .\n1 1 1 1 1\n. . 1 . .", 2, 1, 7, 161}),
    [](const ::testing::TestParamInfo<CrossingCase>& info) { return std::string(info.param.name); });

struct FourCase {
    const char* name;
    bool vertical;
    int latest;  // index in the run of the chip that moved last; -1: all moved together
    int bombAt;
};
void PrintTo(const FourCase& c, std::ostream* out) {
    *out << c.name;
}

class RunOfFour : public MatchResolution, public ::testing::WithParamInterface<FourCase> {};

TEST_P(RunOfFour, LeavesItsSimpleBombWhereAChipMovedLast) {
    const FourCase& c = GetParam();
    Build(c.vertical ? "1\n1\n1\n1" : "1 1 1 1");
    // In a column the index counts upwards from the bottom cell, y = 0.
    auto cell = [&](int i) { return c.vertical ? ChipAt(0, i) : ChipAt(i, 0); };
    // All start level at 5, and one may then be raised to 9. In the tie the bomb goes to index 1,
    // not to the origin at 0, because the walk from the origin reaches that chip first.
    for (int i = 0; i < 4; ++i) cell(i)->movementID = 5;
    if (c.latest >= 0) cell(c.latest)->movementID = 9;
    StartLoop();
    EXPECT_EQ(Session().score, 20);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(cell(i)->chipType, i == c.bombAt ? "SimpleBomb" : "SimpleChip") << i;
    }
}

// The first cell of the run (x or y = 0) is enumerated first and so is the resolved origin; the
// walk from it meets the others in increasing order.
INSTANTIATE_TEST_SUITE_P(
    Cells, RunOfFour,
    ::testing::Values(FourCase{"OriginMovedLast", false, 0, 0}, FourCase{"SecondMovedLast", false, 1, 1},
                      FourCase{"ThirdMovedLast", false, 2, 2}, FourCase{"LastMovedLast", false, 3, 3},
                      FourCase{"TopOfAColumnMovedLast", true, 3, 3},
                      FourCase{"TiesGoToTheFirstChipWalked", false, -1, 1}),
    [](const ::testing::TestParamInfo<FourCase>& info) { return std::string(info.param.name); });

TEST_F(MatchResolution, MatchSolutionWorksOnTheBoardAsItIsNow) {
    Build("1 1 1 1 2");
    // The solution is taken once and used twice, while the board changes under it.
    const Solution s = Session().FindSolutions().front();
    ASSERT_EQ(s.count, 4);

    // An origin no longer matchable: the event is counted, nothing else happens.
    ChipAt(0, 0)->destroing = true;
    Session().MatchSolution(s);
    EXPECT_EQ(Session().eventCount, 2);
    EXPECT_EQ(Session().score, 0);
    EXPECT_FALSE(ChipAt(1, 0)->destroing);
    EXPECT_EQ(Bombs(), 0);
    ChipAt(0, 0)->destroing = false;

    // The walk now meets two chips, but the points and the bomb follow the analysed count of four.
    ChipAt(3, 0)->destroing = true;
    // Makes this chip the one moved last, so the bomb is expected in its cell.
    ChipAt(2, 0)->movementID = 50;
    Session().MatchSolution(s);
    EXPECT_EQ(Session().eventCount, 3);
    // The origin and the two chips still reachable make three, each at the rate for a count of
    // four, which is 5.
    EXPECT_EQ(Session().score, 3 * 5);
    EXPECT_EQ(ChipAt(2, 0)->chipType, "SimpleBomb");
    EXPECT_TRUE(ChipAt(0, 0)->destroing);
    EXPECT_TRUE(ChipAt(1, 0)->destroing);
}

TEST_F(MatchResolution, JellyUnderEachMatchedChipIsHitOriginLast) {
    Build("1j2 1j2 1j2 .j2");
    // The fourth probe sits next to the end of the run and should record nothing.
    for (int x = 0; x < 4; ++x) ProbeJelly(x, 0);
    StartLoop();
    ASSERT_EQ(jellyHits.size(), 3u) << "the jelly beside the run is left alone";
    // The first cell enumerated is the origin: the walk hits the others first.
    EXPECT_EQ(jellyHits[0].jelly, "Jelly_1x0");
    EXPECT_EQ(jellyHits[1].jelly, "Jelly_2x0");
    EXPECT_EQ(jellyHits[2].jelly, "Jelly_0x0");
    for (const JellyHit& hit : jellyHits) EXPECT_EQ(hit.event, 2);
}

TEST_F(MatchResolution, ABlockerFreeRunBreaksTheStonesBesideIt) {
    Build(R"(
        .  S  .  .  S
        S  1  1  1  .
        .  .  S  .  .
    )");
    // The stone at (4, 2) touches the run's last cell, (3, 1), only by a corner. The other three
    // stones lie directly above, beside and below cells of the run.
    Ref<Chip> diagonal = ChipAt(4, 2);
    StartLoop();
    EXPECT_TRUE(ChipAt(1, 2)->destroing);
    EXPECT_TRUE(ChipAt(0, 1)->destroing);
    EXPECT_TRUE(ChipAt(2, 0)->destroing);
    EXPECT_FALSE(diagonal->destroing) << "a diagonal neighbour is not hit";
    EXPECT_EQ(Session().score, 9) << "stones score nothing";
}

TEST_F(MatchResolution, AMemberInABlockersCellHitsOnlyThatBlockerAndStays) {
    Build(R"(
        S  S  .  .
        1  1  1  .
    )");
    // The two blockers play different parts. This one covers the middle of the run and does not
    // react to neighbours, so its single hit must come from its own chip being matched. The other
    // sits over the run's end and reacts to neighbours only.
    CountingBlocker& shield = PlaceBlocker(1, 0);
    CountingBlocker& above = PlaceBlocker(2, 1);
    above.nearHits = true;
    // Above the shielded cell, where a blocker-free member would break it as it breaks the stone
    // at (0, 1).
    Ref<Chip> stoneOverShield = ChipAt(1, 1);
    StartLoop();
    EXPECT_EQ(shield.hits, 1) << "hit through DestroyChip only";
    EXPECT_FALSE(ChipAt(1, 0)->destroing) << "the shielded chip stays";
    EXPECT_FALSE(stoneOverShield->destroing) << "no neighbour damage from the shielded cell";
    EXPECT_EQ(above.hits, 1) << "hit from the blocker-free cell below it";
    EXPECT_TRUE(ChipAt(0, 1)->destroing) << "the stone over a blocker-free member breaks";
    EXPECT_TRUE(ChipAt(0, 0)->destroing);
    EXPECT_TRUE(ChipAt(2, 0)->destroing);
    EXPECT_EQ(Session().score, 9) << "the shielded chip scores too";
}

// The resolution loop.

struct OrderCase {
    const char* name;
    const char* drawing;
    const char* firstJelly;
    const char* secondJelly;
};
void PrintTo(const OrderCase& c, std::ostream* out) {
    *out << c.name;
}

class ResolutionOrder : public MatchResolution, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(ResolutionOrder, TheRichestMatchGoesFirstAndTiesToTheEarlier) {
    const OrderCase& c = GetParam();
    Build(c.drawing);
    // Each run has one jelly under one of its cells, so the order of the two hits is the order in
    // which the matches were resolved.
    for (const char* name : {c.firstJelly, c.secondJelly}) {
        game.GetScene().Find(name)->AddBehaviour<JellyProbe>(&jellyHits);
    }
    StartLoop();
    ASSERT_EQ(jellyHits.size(), 2u);
    EXPECT_EQ(jellyHits[0].jelly, c.firstJelly);
    // Different event numbers show that the runs were resolved one after the other. In the last
    // case the bomb makes a row of three worth at least 1 + 7 + 1 = 9 against 4 for the four plain
    // chips, so length does not decide.
    EXPECT_EQ(jellyHits[0].event, 2);
    EXPECT_EQ(jellyHits[1].jelly, c.secondJelly);
    EXPECT_EQ(jellyHits[1].event, 3);
}

// Cells are enumerated column by column from the left, so the run on the left comes earlier.
INSTANTIATE_TEST_SUITE_P(
    Boards, ResolutionOrder,
    ::testing::Values(OrderCase{"LongerRunFirst", ". . . . 2j2\n. . . . 2\n. . . . 2\n1j2 1 1 . 2",
                                "Jelly_4x3", "Jelly_0x0"},
                      OrderCase{"TiesToTheEarlier", ". . . . 2j2\n. . . . 2\n1j2 1 1 . 2", "Jelly_0x0",
                                "Jelly_4x2"},
                      OrderCase{"PotencialNotLength", "1j2 1p2 1 . 2j2 2 2 2", "Jelly_0x0", "Jelly_4x0"}),
    [](const ::testing::TestParamInfo<OrderCase>& info) { return std::string(info.param.name); });

TEST_F(MatchResolution, LoopResolvesEveryMatchThenLaterOnesAndLeavesTheCountersAtZero) {
    FieldAssistant& board = Build(R"(
        1 1 1 . 2 2 2 2 . 3 3 -
        . . . . . . . . . . . .
    )");
    StartLoop();
    EXPECT_EQ(Session().eventCount, 3) << "two matches resolved before the loop yields";
    EXPECT_EQ(Session().score, 9 + 20);
    EXPECT_TRUE(Session().FindSolutions().empty());
    ASSERT_TRUE(game.Settle());
    EXPECT_EQ(Session().animate + Session().matching + Session().gravity, 0);
    // With the generators off nothing refills the upper row, so the cell stays empty.
    EXPECT_EQ(ChipAt(0, 1), nullptr) << "crushed chips have left their cells";
    EXPECT_EQ(Bombs(), 1);

    // A chip arriving later completes a run; it is resolved only once it has landed and the board
    // has been quiet for a moment.
    Chip& late = board.GetNewSimpleChip(11, 1, board.CellPosition(11, 4), Colour(2));
    // The new chip has the colour of the pair at x = 9 and 10 and falls from the height of row 4
    // to row 1. A few frames leave it in the air, which the next check confirms before the counter
    // is read.
    game.engine.StepFrames(3);
    ASSERT_TRUE(late.move);
    EXPECT_EQ(Session().eventCount, 3);
    ASSERT_TRUE(game.engine.StepUntil([&] { return !late.move; }, 600));
    // It has landed, but the quiet moment has not passed, so the finished run is not resolved yet.
    EXPECT_EQ(Session().eventCount, 3);
    ASSERT_TRUE(game.Settle());
    EXPECT_EQ(Session().eventCount, 4);
    EXPECT_EQ(Session().score, 9 + 20 + 9);
    EXPECT_EQ(ChipAt(11, 1), nullptr);
    EXPECT_EQ(Session().animate + Session().matching + Session().gravity, 0);
    EXPECT_TRUE(Session().FindSolutions().empty());
}

TEST_F(MatchResolution, LoopResolvesTheCascadeOfChipsFallingIntoClearedCells) {
    Build(R"(
        .  2  2  .  .
        1  1  1  2  2
    )");
    StartLoop();
    EXPECT_EQ(Session().eventCount, 2);
    EXPECT_EQ(Session().score, 9);
    // The two chips over the cleared row drop into it and line up with the two beside it.
    ASSERT_TRUE(game.Settle());
    // With the row of 1s gone, the 2s from (1, 1) and (2, 1) land next to those at x = 3 and 4.
    // That makes four in a row, worth 4 × 5 = 20 and a SimpleBomb.
    EXPECT_EQ(Session().eventCount, 3);
    EXPECT_EQ(Session().score, 9 + 20);
    ASSERT_EQ(Bombs(), 1);
    Chip* bomb = game.GetScene().FindBehaviour<SimpleBomb>()->chip.Get();
    EXPECT_EQ(bomb->id, Colour(1));
    EXPECT_EQ(bomb->parentSlot->slot->y, 0) << "a bomb left where a falling chip landed";
    // The two fallen chips moved later than the resting pair. Which of them counts as the last is
    // left open, so either cell will do.
    EXPECT_TRUE(bomb->parentSlot->slot->x == 1 || bomb->parentSlot->slot->x == 2);
    EXPECT_EQ(Session().animate + Session().matching + Session().gravity, 0);
    EXPECT_TRUE(Session().FindSolutions().empty());
}

TEST_F(MatchResolution, LoopWaitsWhileTheLevelIsNotPlaying) {
    Build("1 1 1");
    Session().isPlaying = false;
    StartLoop();
    game.engine.StepFrames(20);
    EXPECT_EQ(Session().eventCount, 1);
    EXPECT_FALSE(ChipAt(0, 0)->destroing);
    Session().isPlaying = true;
    // A single frame is enough: the loop has been waiting all along and need not be started again.
    game.engine.StepFrame();
    EXPECT_EQ(Session().eventCount, 2);
    EXPECT_TRUE(ChipAt(0, 0)->destroing);
}

// Resolving a match whose chips are all shielded takes none of them out of play; looking again in
// the same frame would find it again for ever.
TEST_F(MatchResolution, AFullyShieldedMatchIsResolvedOncePerLookNotWithoutEnd) {
    Build("1 1 1");
    std::vector<CountingBlocker*> shields;
    for (int x = 0; x < 3; ++x) {
        shields.push_back(&PlaceBlocker(x, 0));
        shields.back()->goesAtFirstHit = true;
    }
    StartLoop();
    EXPECT_TRUE(Session().isPlaying);
    EXPECT_EQ(Session().eventCount, 2);
    // Read before a frame is stepped, because the blockers are removed at the end of this one and
    // the pointers go with them.
    for (CountingBlocker* shield : shields) EXPECT_EQ(shield->hits, 1);
    for (int x = 0; x < 3; ++x) EXPECT_FALSE(ChipAt(x, 0)->destroing);
    // Shielded chips score although they stay: 3 × 3 = 9 now, and the same again when they are
    // crushed in the next look.
    EXPECT_EQ(Session().score, 9);

    // The shields are gone at the end of the frame; the next look crushes the chips.
    ASSERT_TRUE(game.Settle());
    EXPECT_EQ(Session().eventCount, 3);
    EXPECT_EQ(Session().score, 18);
    for (int x = 0; x < 3; ++x) EXPECT_EQ(ChipAt(x, 0), nullptr);
    EXPECT_EQ(Session().animate + Session().matching + Session().gravity, 0);
}

TEST_F(MatchResolution, AMatchThatCannotBeDestroyedDoesNotHoldTheFrame) {
    Build("1j2 1 1");
    ProbeJelly(0, 0);
    // The chips stay in their cells after being resolved, so each further look finds the same
    // match. The jelly hits below count those looks.
    for (int x = 0; x < 3; ++x) ChipAt(x, 0)->destroyable = false;
    StartLoop();
    EXPECT_TRUE(Session().isPlaying);
    EXPECT_EQ(jellyHits.size(), 1u);
    // These frames together must stay shorter than the quiet time, or a second look would be due
    // and the jelly would be hit again.
    game.engine.StepFrames(3);
    EXPECT_EQ(jellyHits.size(), 1u) << "no new look before the board has been quiet for 0.1 s";
}

}  // namespace
}  // namespace chipfall
