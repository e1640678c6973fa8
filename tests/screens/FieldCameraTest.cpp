#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "content/FieldLayout.h"
#include "platform/Camera.h"
#include "platform/Input.h"
#include "platform/SceneObject.h"
#include "screens/FieldCamera.h"
#include "screens/FieldZoom.h"
#include "support/GameBoard.h"

namespace chipfall {
namespace {

using testing::GameBoard;

// A board of `width` × `height` plain chips with no line of three.
std::string Drawing(int width, int height) {
    std::string rows;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) rows += std::to_string((x + 2 * y) % 6 + 1) + " ";
        rows += "\n";
    }
    return rows;
}

struct Eye {
    Vector3 position;
    float size;
};

Eye EyeOf(const GameBoard& game) {
    return {game.game.camera->Object().GetPosition(), game.game.camera->orthographicSize};
}

void ExpectAt(const Eye& eye, Vector3 position, float size, const std::string& what) {
    EXPECT_NEAR(eye.position.x, position.x, 1e-4f) << what;
    EXPECT_NEAR(eye.position.y, position.y, 1e-4f) << what;
    EXPECT_NEAR(eye.position.z, position.z, 1e-4f) << what;
    EXPECT_NEAR(eye.size, size, 1e-3f) << what;
}

// Steps until every glide has ended; the unscaled seconds it took, or -1 past the cap.
double SecondsUntilGlidesEnd(GameBoard& game, int cap = 600) {
    for (int frames = 1; frames <= cap; ++frames) {
        game.engine.StepFrame();
        if (game.game.fieldCamera->GetGlideCount() == 0) return frames * game.engine.GetStep();
    }
    return -1;
}

// The pixels the level screen's bands leave the board on a screen of `width` × `height` with no
// insets, whose canvas unit is `scale` pixels.
Rect RoomOn(float width, float height, float scale) {
    const BoardInsets& in = FieldLayout::boardInsets;
    return Rect::FromMinMax({in.left * scale, in.bottom * scale},
                            {width - in.right * scale, height - in.top * scale});
}

// The board (its cells 0.7 wide, centred on the origin) as the camera shows it: inside `room`,
// centred in it and touching it along the side that decides the zoom.
void ExpectFramedIn(const Eye& eye, int width, int height, Vector2 screen, Rect room, const std::string& what) {
    const float unitsPerPixel = 2 * eye.size / screen.y;
    const Vector2 low{screen.x / 2 + (-0.35f * width - eye.position.x) / unitsPerPixel,
                      screen.y / 2 + (-0.35f * height - eye.position.y) / unitsPerPixel};
    const Vector2 high{screen.x / 2 + (0.35f * width - eye.position.x) / unitsPerPixel,
                       screen.y / 2 + (0.35f * height - eye.position.y) / unitsPerPixel};
    const float slack = 0.01f;
    EXPECT_GE(low.x, room.x - slack) << what;
    EXPECT_GE(low.y, room.y - slack) << what;
    EXPECT_LE(high.x, room.Max().x + slack) << what;
    EXPECT_LE(high.y, room.Max().y + slack) << what;
    EXPECT_NEAR((low.x + high.x) / 2, room.Center().x, 0.05f) << what;
    EXPECT_NEAR((low.y + high.y) / 2, room.Center().y, 0.05f) << what;
    const bool fillsWidth = std::fabs((high.x - low.x) - room.width) < 0.05f;
    const bool fillsHeight = std::fabs((high.y - low.y) - room.height) < 0.05f;
    EXPECT_TRUE(fillsWidth || fillsHeight) << what << ": as large as the room allows";
}

TEST(FieldZoom, FramesTheBoardInTheRoomByTheSideThatNeedsMoreAndCentresItThere) {
    struct Case {
        float width, height;
        Vector2 screen;
        Rect room;
        float size;
        Vector2 centre;
    };
    const Case cases[] = {
        // The whole portrait screen: the width decides, the view stays on the board's centre.
        {8.4f, 8.4f, {1080, 1920}, {0, 0, 1080, 1920}, 7.4667f, {0, 0}},
        // Landscape: the height decides.
        {8.4f, 8.4f, {1920, 1080}, {0, 0, 1920, 1080}, 4.2f, {0, 0}},
        // A room lower than the screen's middle: the camera looks above the board to put it there.
        {7, 7, {1000, 2000}, {0, 0, 1000, 1000}, 7, {0, 3.5f}},
        // A room to the right: the camera looks to the left of the board.
        {2, 8, {1000, 1000}, {500, 0, 500, 1000}, 4, {-2, 0}},
    };
    for (const Case& c : cases) {
        const FieldFrame frame = FrameField(c.width, c.height, c.screen, c.room);
        EXPECT_NEAR(frame.size, c.size, 1e-3f) << c.width << " x " << c.height << " on " << c.screen.x;
        EXPECT_NEAR(frame.centre.x, c.centre.x, 1e-3f) << c.width << " x " << c.height << " on " << c.screen.x;
        EXPECT_NEAR(frame.centre.y, c.centre.y, 1e-3f) << c.width << " x " << c.height << " on " << c.screen.x;
    }
}

TEST(FieldZoom, TheRoomIsTheSafeAreaLessTheInsetsAndAllOfItWhenTheyLeaveNothing) {
    const Rect safe{0, 100, 1000, 1800};
    EXPECT_EQ(BoardRoom(safe, {10, 20, 30, 40}, 2), (Rect{20, 140, 920, 1680}));
    EXPECT_EQ(BoardRoom(safe, {10, 500, 30, 500}, 2), safe);
}

TEST(FieldCamera, FramesTheBoardBetweenTheLevelScreensBandsOnPhonesTabletsAndDesktops) {
    struct Case {
        int screenWidth, screenHeight;
        // A canvas unit in pixels: the reference screen (1080 × 1920) fitted whole.
        float scale;
        int boardWidth, boardHeight;
    };
    const Case cases[] = {
        {1080, 1920, 1, 12, 12}, {1080, 1920, 1, 5, 12}, {1080, 2400, 1, 9, 9},
        {1536, 2048, 2048 / 1920.0f, 12, 12}, {1920, 1080, 1080 / 1920.0f, 12, 12}, {1920, 1080, 1080 / 1920.0f, 12, 4},
    };
    for (const Case& c : cases) {
        const std::string what = std::to_string(c.boardWidth) + " x " + std::to_string(c.boardHeight) + " on " +
                                 std::to_string(c.screenWidth) + " x " + std::to_string(c.screenHeight);
        GameBoard game;
        game.engine.GetEngine().GetInput().SetScreenSize(c.screenWidth, c.screenHeight);
        game.Build(Drawing(c.boardWidth, c.boardHeight));
        ASSERT_TRUE(game.FrameBoard()) << what;
        const Vector2 screen{float(c.screenWidth), float(c.screenHeight)};
        ExpectFramedIn(EyeOf(game), c.boardWidth, c.boardHeight, screen,
                       RoomOn(screen.x, screen.y, c.scale), what);
    }
}

TEST(FieldCamera, IsParkedAboveTheBoardWhenTheSceneStarts) {
    GameBoard game;
    EXPECT_EQ(FieldCamera::main, game.game.fieldCamera);
    ExpectAt(EyeOf(game), FieldCamera::parkedPosition, 2.0f, "parked");
    EXPECT_EQ(FieldCamera::parkedPosition, Vector3(0, 7, -10));
}

TEST(FieldCamera, GlidesToTheBoardZoomedToFitItAndBackInAboutEightTenthsOfASecondEvenWhilePaused) {
    struct Case {
        int screenWidth, screenHeight;
    };
    for (const Case c : {Case{1080, 1920}, Case{1920, 1080}}) {
        const std::string screen = std::to_string(c.screenWidth) + " x " + std::to_string(c.screenHeight);
        GameBoard game;
        game.engine.GetEngine().GetInput().SetScreenSize(c.screenWidth, c.screenHeight);
        game.Build(Drawing(12, 12));
        game.engine.GetEngine().GetTime().SetTimeScale(0);

        const FieldFrame framed = game.game.fieldCamera->FrameBoard();
        game.game.fieldCamera->ShowField();
        const double showSeconds = SecondsUntilGlidesEnd(game);
        EXPECT_NEAR(showSeconds, 0.8, 0.03) << screen;
        ExpectAt(EyeOf(game), {framed.centre.x, framed.centre.y, FieldCamera::fieldPosition.z}, framed.size,
                 "shown on " + screen);

        game.game.fieldCamera->HideField();
        EXPECT_NEAR(SecondsUntilGlidesEnd(game), 0.8, 0.03) << screen;
        ExpectAt(EyeOf(game), FieldCamera::parkedPosition, 2.0f, "hidden on " + screen);
    }
}

TEST(FieldCamera, TheGlideEasesInAndOut) {
    GameBoard game;
    game.Build(Drawing(12, 12));
    const float endY = game.game.fieldCamera->FrameBoard().centre.y;
    game.game.fieldCamera->ShowField();
    // Each frame t grows by (0.55 - |0.5 - t|) × 6 × 1/60: slow at the start, fastest half-way,
    // slow again at the end. Stepped at 60 frames a second that gives these points.
    const auto progressAfter = [&](int frames) {
        game.engine.StepFrames(frames);
        return (FieldCamera::parkedPosition.y - EyeOf(game).position.y) / (FieldCamera::parkedPosition.y - endY);
    };
    EXPECT_NEAR(progressAfter(12), 0.1069f, 0.002f);
    EXPECT_NEAR(progressAfter(12), 0.4425f, 0.002f);
    EXPECT_NEAR(progressAfter(12), 0.8742f, 0.002f);
}

TEST(FieldCamera, HidingAParkedCameraKeepsItParked) {
    GameBoard game;
    game.Build(Drawing(9, 9));
    game.game.fieldCamera->HideField();
    for (int frame = 0; frame < 60; ++frame) {
        game.engine.StepFrame();
        ExpectAt(EyeOf(game), FieldCamera::parkedPosition, 2.0f, "frame " + std::to_string(frame));
    }
    EXPECT_EQ(game.game.fieldCamera->GetGlideCount(), 0);
}

TEST(FieldCamera, TwoGlidesStartedTogetherBothRunToTheirEnd) {
    GameBoard game;
    game.Build(Drawing(9, 9));
    game.game.fieldCamera->ShowField();
    game.game.fieldCamera->HideField();
    EXPECT_EQ(game.game.fieldCamera->GetGlideCount(), 2);
    EXPECT_NEAR(SecondsUntilGlidesEnd(game), 0.8, 0.03);
    // The later one wrote last in every frame: the camera ends where it started from.
    ExpectAt(EyeOf(game), FieldCamera::parkedPosition, 2.0f, "after both");
}

TEST(FieldCamera, WithoutABoardTheGlideKeepsTheZoom) {
    GameBoard game;
    game.game.fieldCamera->ShowField();
    EXPECT_GT(SecondsUntilGlidesEnd(game), 0);
    ExpectAt(EyeOf(game), FieldCamera::fieldPosition, 2.0f, "no board");
}

TEST(FieldCamera, AWindowResizedWhileTheBoardIsShownGetsTheZoomForItsNewSize) {
    GameBoard game;
    Input& input = game.engine.GetEngine().GetInput();
    input.SetScreenSize(1080, 1920);
    game.Build(Drawing(12, 12));
    ASSERT_TRUE(game.FrameBoard());
    ExpectFramedIn(EyeOf(game), 12, 12, {1080, 1920}, RoomOn(1080, 1920, 1), "before the resize");

    input.SetScreenSize(1920, 1080);
    game.engine.StepFrame();
    ExpectFramedIn(EyeOf(game), 12, 12, {1920, 1080}, RoomOn(1920, 1080, 1080 / 1920.0f), "after the resize");

    // Parked, or on its way there, the camera keeps its size whatever the window does.
    game.game.fieldCamera->ShowField();
    game.game.fieldCamera->HideField();
    EXPECT_GT(SecondsUntilGlidesEnd(game), 0);
    input.SetScreenSize(1080, 1920);
    game.engine.StepFrame();
    ExpectAt(EyeOf(game), FieldCamera::parkedPosition, 2.0f, "parked");
}

TEST(BackgroundScaler, GrowsWithTheCameraBeyondTheSmallestSize) {
    GameBoard game;
    SceneObject* background = game.GetScene().Find("Background");
    ASSERT_NE(background, nullptr);
    struct Case {
        float cameraSize;
        float scale;
    };
    for (const Case c : {Case{3, 1}, Case{5, 1}, Case{7.89f, 1.578f}, Case{10, 2}}) {
        game.game.camera->orthographicSize = c.cameraSize;
        game.engine.StepFrame();
        const Vector3 scale = background->GetLocalScale();
        EXPECT_NEAR(scale.x, c.scale, 1e-4f) << "camera size " << c.cameraSize;
        EXPECT_NEAR(scale.y, c.scale, 1e-4f) << "camera size " << c.cameraSize;
        EXPECT_NEAR(scale.z, c.scale, 1e-4f) << "camera size " << c.cameraSize;
    }
}

}  // namespace
}  // namespace chipfall
