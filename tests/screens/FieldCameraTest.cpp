#include <gtest/gtest.h>

#include <string>

#include "platform/Camera.h"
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

TEST(FieldZoom, FitsTheBoardsWidthOrItsHeightWhicheverNeedsMore) {
    struct Case {
        int width, height;
        float screenWidth, screenHeight;
        float size;
    };
    const Case cases[] = {
        {12, 12, 1080, 1920, 7.893f},  // portrait: the width decides
        {12, 12, 1920, 1080, 5.4f},    // landscape: the height decides
        {8, 9, 1080, 1920, 5.262f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(FieldZoom(c.width, c.height, c.screenWidth, c.screenHeight), c.size, 1e-3f)
            << c.width << " x " << c.height << " on " << c.screenWidth << " x " << c.screenHeight;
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
        float size;
    };
    for (const Case c : {Case{1080, 1920, 7.893f}, Case{1920, 1080, 5.4f}}) {
        const std::string screen = std::to_string(c.screenWidth) + " x " + std::to_string(c.screenHeight);
        GameBoard game;
        game.engine.GetEngine().GetInput().SetScreenSize(c.screenWidth, c.screenHeight);
        game.Build(Drawing(12, 12));
        game.engine.GetEngine().GetTime().SetTimeScale(0);

        game.game.fieldCamera->ShowField();
        const double showSeconds = SecondsUntilGlidesEnd(game);
        EXPECT_NEAR(showSeconds, 0.8, 0.03) << screen;
        ExpectAt(EyeOf(game), FieldCamera::fieldPosition, c.size, "shown on " + screen);

        game.game.fieldCamera->HideField();
        EXPECT_NEAR(SecondsUntilGlidesEnd(game), 0.8, 0.03) << screen;
        ExpectAt(EyeOf(game), FieldCamera::parkedPosition, 2.0f, "hidden on " + screen);
    }
}

TEST(FieldCamera, TheGlideEasesInAndOut) {
    GameBoard game;
    game.Build(Drawing(12, 12));
    game.game.fieldCamera->ShowField();
    // Each frame t grows by (0.55 - |0.5 - t|) × 6 × 1/60: slow at the start, fastest half-way,
    // slow again at the end. Stepped at 60 frames a second that gives these points.
    const auto progressAfter = [&](int frames) {
        game.engine.StepFrames(frames);
        return (FieldCamera::parkedPosition.y - EyeOf(game).position.y) / FieldCamera::parkedPosition.y;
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
    EXPECT_NEAR(EyeOf(game).size, 7.893f, 1e-3f);

    input.SetScreenSize(1920, 1080);
    game.engine.StepFrame();
    ExpectAt(EyeOf(game), FieldCamera::fieldPosition, 5.4f, "after the resize");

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
