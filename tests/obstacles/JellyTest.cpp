/*
 * Checks jelly, which lies in a cell in up to three layers and loses them to hits on that cell.
 * Unlike a block, it takes every hit of an event. Its level falls while the board description
 * keeps the start value, and the hit on the last layer only marks it for removal, which the next
 * frame carries out.
 */
#include <gtest/gtest.h>

#include "obstacles/ObstacleBoard.h"

namespace chipfall {
namespace {

using testing::ObstacleBoard;

TEST(Jelly, ShowsThePictureOfItsLevelOnceStarted) {
    ObstacleBoard game;
    game.Build(".j1 .j2 .j3");
    // The picture appears only when the jelly starts, which takes a frame after the build.
    game.engine.StepFrame();
    for (int x = 0; x < 3; ++x) {
        Jelly* jelly = game.Board().GetJelly(x, 0);
        ASSERT_NE(jelly, nullptr);
        EXPECT_EQ(ObstacleBoard::Picture(jelly->Object()), "jelly_" + std::to_string(x + 1));
    }
}

TEST(Jelly, EveryHitOfAnEventCounts) {
    struct Case {
        int level;
        int hits;  // all within one event
        int left;  // 0: gone
        const char* picture;
    };
    // In {2, 2, 0} the first hit shows jelly_1, and the second marks the jelly for removal and
    // keeps that picture. In {1, 2, 0} the second hit still leaves an effect, because the marked
    // jelly stays in its cell until the next frame.
    const Case cases[] = {
        {1, 1, 0, "jelly_1"}, {1, 2, 0, "jelly_1"}, {2, 1, 1, "jelly_1"},
        {2, 2, 0, "jelly_1"}, {3, 1, 2, "jelly_2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + ", " + std::to_string(c.hits) + " hits");
        ObstacleBoard game;
        game.Build(".j" + std::to_string(c.level));
        game.engine.StepFrame();
        Ref<Jelly> jelly = game.Board().GetJelly(0, 0);
        const size_t effects = game.Copies("JellyCrush");
        game.NewEvent();
        for (int i = 0; i < c.hits; ++i) game.Board().JellyCrush(0, 0);
        EXPECT_EQ(game.Copies("JellyCrush"), effects + static_cast<size_t>(c.hits));
        EXPECT_EQ(jelly->Object().IsDestroying(), c.left == 0);
        // A jelly on its way out shows no further picture.
        EXPECT_EQ(ObstacleBoard::Picture(jelly->Object()), c.picture);
        // For a jelly on its way out the level is left unchecked.
        if (c.left > 0) {
            EXPECT_EQ(jelly->level, c.left);
        }
        game.engine.StepFrame();
        EXPECT_EQ(static_cast<bool>(jelly), c.left > 0);
        EXPECT_EQ(game.Board().field->jellies(0, 0), c.level)
            << "the board description keeps the start value";
    }
}

TEST(Jelly, UnderAMatchedChipLosesOneLayerAndAGoneJellyIsLeftAlone) {
    ObstacleBoard game;
    game.Build(R"(
        2    3  4
        1j2  1  1
    )");
    ASSERT_TRUE(game.Settle());
    Ref<Jelly> jelly = game.Board().GetJelly(0, 0);
    // The chip at (0, 0) belongs to the run of three, so its cell takes one hit and the level goes
    // from 2 to 1.
    ASSERT_TRUE(game.ResolveRichestMatch());
    EXPECT_EQ(jelly->level, 1);
    ASSERT_TRUE(game.Settle());

    game.NewEvent();
    game.Board().JellyCrush(0, 0);
    game.engine.StepFrame();
    EXPECT_FALSE(jelly);
    EXPECT_EQ(game.Cell(0, 0).GetJelly(), nullptr);
    // Counted once the jelly is gone, so an effect from the next call would show.
    const size_t effects = game.Copies("JellyCrush");
    game.NewEvent();
    game.Board().JellyCrush(0, 0);
    EXPECT_EQ(game.Copies("JellyCrush"), effects);
    game.ExpectIdle();
}

}  // namespace
}  // namespace chipfall
