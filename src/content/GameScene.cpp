#include "content/GameScene.h"

#include "audio/AudioAssistant.h"
#include "board/ContentAssistant.h"
#include "board/FieldAssistant.h"
#include "content/Sprites.h"
#include "content/Templates.h"
#include "content/sound/SoundBank.h"
#include "platform/AudioChannel.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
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

    // The board lies centred on the origin at depth 0; the camera looks at it from in front.
    SceneObject& cameraObject = scene.CreateObject("Camera");
    cameraObject.SetLocalPosition({0, 0, -10});
    game.camera = &cameraObject.AddBehaviour<Camera>();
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
    return game;
}

}  // namespace chipfall
