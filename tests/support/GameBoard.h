// GameBoard: a headless engine with the game scene (registry, board builder, session, sound bank)
// for tests that build real boards from levels drawn as text.
#pragma once

#include <functional>
#include <string_view>

#include "backends/headless/HeadlessEngine.h"
#include "board/FieldAssistant.h"
#include "board/LevelProfile.h"
#include "content/GameScene.h"
#include "screens/FieldCamera.h"
#include "session/SessionAssistant.h"
#include "support/BoardText.h"

namespace chipfall::testing {

class GameBoard {
public:
    explicit GameBoard(uint64_t seed = 1)
        : engine(seed), game(BuildGameScene(engine.GetEngine(), {.synthesiseSound = false})) {}
    ~GameBoard() { LevelProfile::main = nullptr; }

    // Builds the board of the drawn level; `configure` may adjust the profile first.
    FieldAssistant& Build(std::string_view drawing, int chipCount = 6,
                          const std::function<void(LevelProfile&)>& configure = {}) {
        level = BoardText::ToProfile(drawing);
        level.chipCount = chipCount;
        if (configure) configure(level);
        LevelProfile::main = &level;
        game.field->CreateField();
        return *game.field;
    }

    // Steps until the board has been quiet for `seconds`; false if it never was within the cap.
    bool Settle(double seconds = 0.5, int64_t maxFrames = 2000) {
        double quiet = 0;
        return engine.StepUntil(
            [&] {
                quiet = game.session->CanIWait() ? quiet + engine.GetStep() : 0;
                return quiet + 1e-9 >= seconds;
            },
            maxFrames);
    }

    // Glides the field camera to the board, as a level start does, and steps until it is there;
    // false if the glide never ended within the cap.
    bool FrameBoard(int64_t maxFrames = 600) {
        game.fieldCamera->ShowField();
        return engine.StepUntil([&] { return game.fieldCamera->GetGlideCount() == 0; }, maxFrames);
    }

    Scene& GetScene() { return engine.GetScene(); }
    SessionAssistant& Session() { return *game.session; }
    FieldAssistant& Board() { return *game.field; }

    HeadlessEngine engine;
    GameScene game;
    LevelProfile level;
};

}  // namespace chipfall::testing
