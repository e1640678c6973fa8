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

// Defines the sprites, builds the templates and creates the controllers in `engine`'s scene.
GameScene BuildGameScene(Engine& engine);

}  // namespace chipfall
