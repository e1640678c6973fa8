#include "content/GameScene.h"

#include "audio/AudioAssistant.h"
#include "board/ContentAssistant.h"
#include "board/FieldAssistant.h"
#include "content/Advertising.h"
#include "content/FieldLayout.h"
#include "content/Pages.h"
#include "content/Sprites.h"
#include "content/Templates.h"
#include "content/sound/SoundBank.h"
#include "platform/AudioChannel.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "screens/BackgroundScaler.h"
#include "screens/FieldCamera.h"
#include "session/AnimationAssistant.h"
#include "session/ControlAssistant.h"
#include "session/SessionAssistant.h"

namespace chipfall {

GameScene BuildGameScene(Engine& engine, const GameSceneOptions& options) {
    Scene& scene = engine.GetScene();
    DefineSprites(engine.GetSprites());

    // Templates stay dormant under an inactive holder; only their copies live.
    SceneObject& templates = scene.CreateObject("Templates");
    templates.SetActive(false);
    SceneObject& registryObject = scene.CreateObject("ContentAssistant");
    registryObject.SetActive(false);
    auto& registry = registryObject.AddBehaviour<ContentAssistant>();
    AddBoardTemplates(scene, templates, registry);
    AddChipTemplates(scene, templates, registry);
    AddEffectTemplates(scene, templates, registry);
    AddObstacleTemplates(scene, templates, registry);
    registryObject.SetActive(true);

    GameScene game;
    game.content = &registry;
    game.field = &scene.CreateObject("FieldAssistant").AddBehaviour<FieldAssistant>();
    game.session = &scene.CreateObject("SessionAssistant").AddBehaviour<SessionAssistant>();

    // The board lies centred on the origin at depth 0; the camera looks at it from in front, parked
    // above it until a level starts, then frames it between the level screen's bands.
    SceneObject& cameraObject = scene.CreateObject("Camera");
    game.camera = &cameraObject.AddBehaviour<Camera>();
    game.fieldCamera = &cameraObject.AddBehaviour<FieldCamera>();
    game.fieldCamera->boardInsets = FieldLayout::boardInsets;
    SceneObject& background = scene.CreateObject("Background");
    AddSprite(background, "background", "Background");
    background.AddBehaviour<BackgroundScaler>().targetCamera = game.camera;
    game.control = &scene.CreateObject("ControlAssistant").AddBehaviour<ControlAssistant>();
    game.control->controlCamera = game.camera;
    game.animator = &scene.CreateObject("AnimationAssistant").AddBehaviour<AnimationAssistant>();

    SceneObject& sound = scene.CreateObject("AudioAssistant");
    sound.SetActive(false);
    sound.AddBehaviour<AudioChannel>().loop = true;
    sound.AddBehaviour<AudioChannel>();
    game.audio = &sound.AddBehaviour<AudioAssistant>();
    // The bank registers its effects from its arrays as it comes alive, so they are filled first.
    FillSoundBank(*game.audio, options.synthesiseSound);
    sound.SetActive(true);

    AddPages(scene, game);
    // After the pages: the adverts are drawn over them.
    if (options.advertising) AddAdvertising(engine, game, *options.advertising);
    return game;
}

}  // namespace chipfall
