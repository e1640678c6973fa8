// The chips' pictures on the layers the board is drawn in, from the first frame a chip is shown:
// the still picture of the cells is only redrawn when the cells change, and a picture that started
// on the wrong layer for a frame would be drawn under the cells.
#include <gtest/gtest.h>

#include <string_view>

#include "board/Slot.h"
#include "platform/DrawList.h"
#include "platform/Engine.h"
#include "support/GameBoard.h"

namespace chipfall {
namespace {

TEST(ChipLayers, ANewChipsShineIsOverTheCellsFromItsFirstFrame) {
    testing::GameBoard game;
    game.Build(R"(
        1 2 3 4
        2 3 4 1
        3 4 1 2
    )");
    ASSERT_TRUE(game.Settle());
    Engine& engine = game.engine.GetEngine();
    const int chipsLayer = engine.GetSortingLayers().IndexOf("Chips");
    const int foremost = engine.GetSortingLayers().IndexOf("Foreground");
    game.Session().EventCounter();
    for (int x = 0; x < 4; ++x) game.Board().GetSlot(x, 0)->CrushChip();
    // The crushed chips fly forward; the refill drops new ones in from above the board.
    int shines = 0;
    for (int frame = 0; frame < 60; ++frame) {
        game.engine.StepFrame();
        for (const DrawItem& item : engine.GetDrawList().items) {
            if (item.sprite != std::string_view("chip_shine")) continue;
            ++shines;
            EXPECT_TRUE(item.layer == chipsLayer || item.layer == foremost)
                << "frame " << frame << ": a shine on layer " << item.layer;
        }
    }
    EXPECT_GT(shines, 0);
}

}  // namespace
}  // namespace chipfall
