#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "board/Slot.h"
#include "board/SlotForChip.h"
#include "chips/Chip.h"
#include "obstacles/Weed.h"
#include "platform/SceneObject.h"
#include "support/GameBoard.h"

namespace chipfall {
namespace {

using testing::GameBoard;

// Runs its action once, in the Update of the next frame. Created before the first board, it
// updates before every cell of that board, so whatever the old cells still do in that frame comes
// after the action.
class FrameAction : public BehaviourOf<FrameAction> {
public:
    std::function<void()> action;

protected:
    void Update() override {
        if (!action) return;
        auto run = std::move(action);
        action = {};
        run();
    }
};

// Generators along the top, a teleport from the bottom of column 0 to the top of column 3, a
// simple bomb that can be set off and jelly under it: a board that, once emptied, keeps its
// generators, gravity, teleport and a blast busy for a while.
constexpr const char* busyBoard = R"(
    .    .  .    -
    .    .  .p2j .
    .    .  .    .
    .t4  .  .    .
)";

int LiveChips(GameBoard& game) {
    int live = 0;
    for (Chip* chip : game.GetScene().FindBehaviours<Chip>()) live += chip->destroing ? 0 : 1;
    return live;
}

int HeldChips(FieldAssistant& board) {
    int held = 0;
    for (int x = 0; x < board.field->width; ++x) {
        for (int y = 0; y < board.field->height; ++y) {
            Slot* slot = board.GetSlot(x, y);
            held += slot && slot->GetChip() ? 1 : 0;
        }
    }
    return held;
}

// What the old board is busy with when it is replaced.
enum class Busy { Refill, Blast };

void MakeBusy(FieldAssistant& board, Busy busy) {
    if (busy == Busy::Blast) {
        board.GetSlot(2, 2)->GetChip()->DestroyChip();
        return;
    }
    // Every plain chip but the one in the teleport, which goes through at once.
    for (int x = 0; x < 4; ++x) {
        for (int y = 0; y < 4; ++y) {
            Chip* chip = board.GetSlot(x, y) ? board.GetSlot(x, y)->GetChip() : nullptr;
            if (chip && chip->chipType == "SimpleChip" && (x != 0 || y != 0)) chip->HideChip();
        }
    }
}

TEST(BoardRebuild, ABoardRebuiltInsideAFrameIsNotReachedByTheOldOne) {
    const struct {
        const char* name;
        const char* drawing;
    } sizes[] = {
        {"smaller", ". .\n. ."},
        {"same size", ". . . .\n. . . .\n. . . .\n. . . ."},
        {"larger", ". . . . .\n. . . . .\n. . . . .\n. . . . .\n. . . . ."},
    };
    // How long the old board has been busy: new chips in mid-air, a chip shrinking into the
    // teleport, the bomb's fuse burning or its blast due in the very frame of the rebuild (5).
    for (Busy busy : {Busy::Refill, Busy::Blast}) {
        for (int busyFrames : {0, 2, 5, 9}) {
            for (const auto& size : sizes) {
                SCOPED_TRACE(std::string(size.name) + (busy == Busy::Refill ? ", refilling" : ", blasting") +
                             " for " + std::to_string(busyFrames) + " frames");
                GameBoard game;
                FrameAction& rebuild = game.GetScene().CreateObject("Rebuild").AddBehaviour<FrameAction>();
                FieldAssistant& board = game.Build(busyBoard, 5);
                ASSERT_TRUE(game.Settle());
                Ref<SceneObject> oldRoot = board.slotFolder;
                MakeBusy(board, busy);
                game.engine.StepFrames(busyFrames);

                rebuild.action = [&] { game.Build(size.drawing, 5); };
                ASSERT_NO_THROW(game.engine.StepFrame());
                EXPECT_FALSE(oldRoot) << "the old board is gone at the end of the frame";
                ASSERT_NO_THROW(ASSERT_TRUE(game.Settle()));

                SessionAssistant& session = game.Session();
                EXPECT_EQ(session.gravity, 0);
                EXPECT_EQ(session.matching, 0);
                EXPECT_EQ(session.animate, 0);
                EXPECT_EQ(session.score, 0) << "no blast of the old board reached the new one";
                EXPECT_EQ(LiveChips(game), HeldChips(board))
                    << "every chip belongs to a cell of the new board";
                EXPECT_EQ(HeldChips(board), board.field->width * board.field->height)
                    << "and every cell is full";
            }
        }
    }
}

TEST(BoardRebuild, ARemovedBoardLeavesNothingToReach) {
    GameBoard game;
    FieldAssistant& board = game.Build(". -w\n. .");
    ASSERT_EQ(Weed::all.size(), 1u);
    board.RemoveField();
    EXPECT_TRUE(Weed::all.empty()) << "its weeds are no source of growth even in this frame";
    EXPECT_EQ(game.GetScene().Find("Slot_1x1"), nullptr);
    game.engine.StepFrame();
    EXPECT_EQ(board.GetSlot(1, 1), nullptr) << "the cell map points at no freed cell";
    EXPECT_EQ(board.GetNearSlot(0, 1, Side::Right), nullptr);
    EXPECT_EQ(FieldAssistant::width(), 2) << "the description of the last board stays";
}

}  // namespace
}  // namespace chipfall
