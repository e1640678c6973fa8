/*
 * Sets up the ad service, the network manager and the objects that use them. AddAdNetwork is the
 * shared first step: AddAdvertising builds the session's front on its result, while
 * BuildWaitingScreen ignores the result and draws its page even with ads off.
 */
#include "content/Advertising.h"

#include <memory>

#include "ads/AdNetworkManager.h"
#include "ads/AdSettings.h"
#include "ads/AdsManager.h"
#include "ads/GameAdv.h"
#include "ads/HouseAdNetwork.h"
#include "content/GameScene.h"
#include "content/PageWidgets.h"
#include "platform/Engine.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/UIImage.h"
#include "platform/UIText.h"
#include "screens/CanvasFit.h"
#include "session/SessionAssistant.h"

namespace chipfall {

namespace {
constexpr Color backdrop{0.16f, 0.07f, 0.30f, 1};
}  // namespace

AdNetworkManager* AddAdNetwork(Engine& engine, const AdSettings& settings) {
    // This comes before any change to the engine, so with ads off the installed service stays as
    // it was.
    if (settings.adsOff) return nullptr;
    // A service the program installed (the hosting page of a web build) wins over the house one.
    if (dynamic_cast<NoAdSdk*>(&engine.GetAdSdk()))
        engine.SetAdSdk(std::make_unique<HouseAdNetwork>(engine, MakeHouseCreatives(), settings.houseLoadDelay));

    SceneObject& networkObject = engine.GetScene().CreateObject("AdNetworkManager");
    // The object is held inactive while the manager is attached and configured, so that it wakes
    // with its settings already in place.
    networkObject.SetActive(false);
    AdNetworkManager& network = networkObject.AddBehaviour<AdNetworkManager>();
    network.isDestroyOnLoad = false;
    ApplyAdSettings(settings, network);
    networkObject.SetActive(true);
    // The new manager may have given way to an earlier one on waking, so the shared instance is
    // returned and not the local reference.
    return AdNetworkManager::Instance(engine);
}

void AddAdvertising(Engine& engine, GameScene& game, const AdSettings& settings) {
    game.adNetwork = AddAdNetwork(engine, settings);
    if (!game.adNetwork) return;
    AdsManager& front = engine.GetScene().CreateObject("AdsManager").AddBehaviour<AdsManager>();
    game.ads = &front;
    // A scene without a session still gets the front, reachable through the game's own field.
    if (game.session) game.session->advertising = &front;
}

void BuildWaitingScreen(Engine& engine, const AdSettings& settings, const std::string& nextScene) {
    AddAdNetwork(engine, settings);
    Scene& scene = engine.GetScene();
    SceneObject& root = scene.CreateObject("WaitingScreen");
    root.AddBehaviour<CanvasFit>();
    SceneObject& screen = scene.CreateObject("Backdrop", &root);
    RectTransform& whole = screen.AddBehaviour<RectTransform>();
    whole.Stretch();
    whole.ignoreSafeArea = true;
    screen.AddBehaviour<UIImage>().color = backdrop;
    AddLabel(screen, "Title", "CHIPFALL", {{0.5f, 0.5f}, {1000, 200}, {0, 220}}, TextStyle(150, palette::light).Shadowed());
    UIText& info = AddLabel(screen, "Info", "", {{0.5f, 0.5f}, {1000, 120}, {0, -160}},
                            TextStyle(48, palette::caption));
    GameAdv& waiting = screen.AddBehaviour<GameAdv>();
    waiting.txtInfo = &info;
    waiting.nextLevel = nextScene;
    // The label starts empty and gets its first text here, after txtInfo has been pointed at it.
    waiting.SetText("Waiting...");
}

}  // namespace chipfall
