// GameScene: the game's scene as the program and its tools start it — one object per controller
// (board builder, registry, session, sound bank, input reader, animator, page server), the field
// camera with the background behind the board, the pages, and the registry filled with every
// template.
#pragma once

#include <optional>

#include "ads/AdSettings.h"

namespace chipfall {

class AdNetworkManager;
class AdsManager;
class AnimationAssistant;
class AudioAssistant;
class Camera;
class ContentAssistant;
class Engine;
class FieldAssistant;
class ControlAssistant;
class FieldCamera;
class SessionAssistant;
class StarLevelButton;
class UIServer;

struct GameScene {
    FieldAssistant* field = nullptr;
    ContentAssistant* content = nullptr;
    SessionAssistant* session = nullptr;
    AudioAssistant* audio = nullptr;
    Camera* camera = nullptr;
    ControlAssistant* control = nullptr;
    AnimationAssistant* animator = nullptr;
    UIServer* ui = nullptr;
    FieldCamera* fieldCamera = nullptr;
    // The start button of the level popup: what starts a level.
    StarLevelButton* levelStart = nullptr;
    // The advertising front and the network manager; none with ads off or not asked for.
    AdsManager* ads = nullptr;
    AdNetworkManager* adNetwork = nullptr;
};

struct GameSceneOptions {
    // Off, the sound bank gets clips with names and lengths but no samples: headless runs and tests
    // skip the synthesis (a few hundred milliseconds) and still draw the same random variants.
    bool synthesiseSound = true;
    // The advertising settings (the program reads them from the data directory); none makes a
    // scene without advertising, as tests of other things want.
    std::optional<AdSettings> advertising = std::nullopt;
};

// Defines the sprites, builds the templates and creates the controllers in `engine`'s scene.
GameScene BuildGameScene(Engine& engine, const GameSceneOptions& options = {});

}  // namespace chipfall
