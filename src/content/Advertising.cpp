#include "content/Advertising.h"

#include <memory>

#include "ads/AdNetworkManager.h"
#include "ads/AdSettings.h"
#include "ads/AdsManager.h"
#include "ads/HouseAdNetwork.h"
#include "content/GameScene.h"
#include "platform/Engine.h"
#include "platform/SceneObject.h"
#include "session/SessionAssistant.h"

namespace chipfall {

void AddAdvertising(Engine& engine, GameScene& game, const AdSettings& settings) {
    if (settings.adsOff) return;
    // A service the program installed (the hosting page of a web build) wins over the house one.
    if (dynamic_cast<NoAdSdk*>(&engine.GetAdSdk()))
        engine.SetAdSdk(std::make_unique<HouseAdNetwork>(engine, MakeHouseCreatives(), settings.houseLoadDelay));

    Scene& scene = engine.GetScene();
    SceneObject& networkObject = scene.CreateObject("AdNetworkManager");
    networkObject.SetActive(false);
    AdNetworkManager& network = networkObject.AddBehaviour<AdNetworkManager>();
    network.isDestroyOnLoad = false;
    ApplyAdSettings(settings, network);
    networkObject.SetActive(true);

    AdsManager& front = scene.CreateObject("AdsManager").AddBehaviour<AdsManager>();
    game.adNetwork = &network;
    game.ads = &front;
    if (game.session) game.session->advertising = &front;
}

}  // namespace chipfall
