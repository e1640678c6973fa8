#include "ads/GameAdv.h"

#include <ostream>

#include "ads/AdNetworkManager.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/UIText.h"

namespace chipfall {

void GameAdv::Start() {
    if (!IsShowAdvFull) return;
    if (AdNetworkManager* network = AdNetworkManager::Instance(GetEngine())) network->RequestInterstitial();
}

void GameAdv::SetText(std::string_view message) {
    UIText* text = txtInfo.Get();
    if (!text) return;
    // A share of the screen's height in pixels, whatever a canvas unit is on this screen.
    const Engine& engine = GetEngine();
    const float pixelsPerUnit = engine.GetCanvas().GetScaleFactor(engine.GetInput());
    text->fontSize = 0.03f * static_cast<float>(engine.GetInput().GetScreenHeight()) /
                     (pixelsPerUnit > 0 ? pixelsPerUnit : 1);
    text->text = std::string(message);
}

bool GameAdv::InterstitialLoaded() const {
    const AdNetworkManager* network = AdNetworkManager::Instance(GetEngine());
    return network && network->interstitialAd && network->interstitialAd->IsLoaded();
}

bool GameAdv::PointerHeld() const {
    // A finger on a touch screen is what the primary button is elsewhere.
    const Input& input = GetEngine().GetInput();
    return input.GetMouseButton(0) || input.GetTouchCount() > 0;
}

void GameAdv::Update() {
    if (!IsShowAdvFull) return;
    Engine& engine = GetEngine();
    if (_isLoading) {
        if (GetTime().GetTime() >= timeWaiting) {
            engine.GetLog() << "Timeout...\n";
            SetText("TOUCH TO CONTINUE");
            _isLoading = false;
        }
        if (InterstitialLoaded()) {
            engine.GetLog() << "Adv Loaded...\n";
            SetText("TOUCH TO CONTINUE");
            _isLoading = false;
        }
        return;
    }
    if (!PointerHeld()) return;
    IsShowAdvFull = false;
    SetText("Waiting...");
    if (nextLevel.empty()) {
        SetText("Fail!");
    } else if (!engine.GetSceneLoader().Load(nextLevel)) {
        // A name no scene answers to is content gone wrong: said, and the screen stays.
        engine.GetLog() << "no scene \"" << nextLevel << "\" to load\n";
        SetText("Fail!");
    }
    if (AdNetworkManager* network = AdNetworkManager::Instance(engine)) network->RequestInterstitial();
}

}  // namespace chipfall
