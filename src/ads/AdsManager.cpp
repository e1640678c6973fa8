/*
 * Passes advertising requests on to the network manager, looked up anew for each call, and uses
 * isLoadingAds to space out full-screen adverts.
 */
#include "ads/AdsManager.h"

#include <ostream>

#include "ads/AdNetworkManager.h"
#include "platform/Engine.h"

namespace chipfall {

void AdsManager::Start() {
    instance = this;
}

void AdsManager::OnDisable() {
    // Its object going inactive ends LoadAds half-way; the nine seconds end with it, or no
    // full-screen advert would ever show again.
    isLoadingAds = false;
}

void AdsManager::OnDestroy() {
    // A newer front may have taken over the pointer, which then must stay.
    if (instance == this) instance = nullptr;
}

AdNetworkManager* AdsManager::Network() const {
    return AdNetworkManager::Instance(GetEngine());
}

void AdsManager::ShowAds() {
    ++showAdsCalls_;
    GetEngine().GetOverlay().Publish("Ads", "ShowAds calls", showAdsCalls_);
    ShowBanner();
    if (isLoadingAds) return;
    if (AdNetworkManager* network = Network()) network->ShowInterstitial();
    StartRoutine(LoadAds());
}

void AdsManager::ShowBanner() {
    if (AdNetworkManager* network = Network()) network->ShowBanner();
}

void AdsManager::HidenBanner() {
    if (AdNetworkManager* network = Network()) network->HideBanner();
}

void AdsManager::BtnPlayClickHiddenAds() {
    isClickedPlay = true;
    HidenBanner();
}

Routine AdsManager::DelayShowBanner() {
    if (AdNetworkManager* network = Network()) network->RequestBanner();
    co_await WaitSeconds(3);
    // A play click during the three seconds keeps the banner hidden.
    if (!isClickedPlay) ShowBanner();
}

// The flag is held for 4 + 5 = 9 seconds: a ShowAds call six seconds in shows only the banner. An
// interstitial still on screen after four seconds is kept by RequestInterstitial.
Routine AdsManager::LoadAds() {
    GetEngine().GetLog() << "Load ads\n";
    isLoadingAds = true;
    co_await WaitSeconds(4);
    if (AdNetworkManager* network = Network()) network->RequestInterstitial();
    co_await WaitSeconds(5);
    isLoadingAds = false;
}

}  // namespace chipfall
