// GameScene: the game's scene as the program and its tools start it — one object per controller
// (board builder, registry, session, sound bank, input reader, animator), the camera, and the
// registry filled with every template.
#pragma once

namespace chipfall {

class AnimationAssistant;
class AudioAssistant;
class Camera;
class ContentAssistant;
class Engine;
class FieldAssistant;
class ControlAssistant;
class SessionAssistant;

struct GameScene {
    FieldAssistant* field = nullptr;
    ContentAssistant* content = nullptr;
    SessionAssistant* session = nullptr;
    AudioAssistant* audio = nullptr;
    Camera* camera = nullptr;
    ControlAssistant* control = nullptr;
    AnimationAssistant* animator = nullptr;
};

struct GameSceneOptions {
    // Off, the sound bank gets clips with names and lengths but no samples: headless runs and tests
    // skip the synthesis (a few hundred milliseconds) and still draw the same random variants.
    bool synthesiseSound = true;
};

// Defines the sprites, builds the templates and creates the controllers in `engine`'s scene.
GameScene BuildGameScene(Engine& engine, const GameSceneOptions& options = {});

}  // namespace chipfall
