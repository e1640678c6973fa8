#include "content/GameScene.h"

#include "audio/AudioAssistant.h"
#include "board/ContentAssistant.h"
#include "board/FieldAssistant.h"
#include "content/Sprites.h"
#include "content/Templates.h"
#include "platform/AudioChannel.h"
#include "platform/Engine.h"
#include "session/SessionAssistant.h"

namespace chipfall {

GameScene BuildGameScene(Engine& engine) {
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
    registryObject.SetActive(true);

    GameScene game;
    game.content = &registry;
    game.field = &scene.CreateObject("FieldAssistant").AddBehaviour<FieldAssistant>();
    game.session = &scene.CreateObject("SessionAssistant").AddBehaviour<SessionAssistant>();

    SceneObject& sound = scene.CreateObject("AudioAssistant");
    sound.SetActive(false);
    sound.AddBehaviour<AudioChannel>().loop = true;
    sound.AddBehaviour<AudioChannel>();
    game.audio = &sound.AddBehaviour<AudioAssistant>();
    sound.SetActive(true);
    return game;
}

}  // namespace chipfall
