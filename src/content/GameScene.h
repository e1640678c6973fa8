// GameScene: the game's scene as the program and its tools start it — one object per controller
// (board builder, registry, session, sound bank) and the registry filled with every template.
#pragma once

namespace chipfall {

class AudioAssistant;
class ContentAssistant;
class Engine;
class FieldAssistant;
class SessionAssistant;

struct GameScene {
    FieldAssistant* field = nullptr;
    ContentAssistant* content = nullptr;
    SessionAssistant* session = nullptr;
    AudioAssistant* audio = nullptr;
};

struct GameSceneOptions {
    // Off, the sound bank gets clips with names and lengths but no samples: headless runs and tests
    // skip the synthesis (a few hundred milliseconds) and still draw the same random variants.
    bool synthesiseSound = true;
};

// Defines the sprites, builds the templates and creates the controllers in `engine`'s scene.
GameScene BuildGameScene(Engine& engine, const GameSceneOptions& options = {});

}  // namespace chipfall
