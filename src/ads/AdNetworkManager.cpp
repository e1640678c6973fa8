/*
 * Takes one banner and one interstitial through request, load, show and close on the engine's
 * advertising service. Initialize has to run before either request, because it picks the ids they
 * pass on and clears the flag that blocks a second banner request. Load and close events come back
 * through handlers that capture the manager, and a few flags carry the state between them and the
 * show and hide calls. Update puts that state on the overlay.
 */
#include "ads/AdNetworkManager.h"

#include <ostream>

#include "platform/Engine.h"
#include "platform/OverlaySink.h"

namespace chipfall {

// Apple compilers define the second macro when the target is iOS, so a macOS build falls through
// to Other.
AdPlatform BuildAdPlatform() {
#if defined(__ANDROID__)
    return AdPlatform::Android;
#elif defined(__APPLE__) && defined(__ENVIRONMENT_IPHONE_OS_VERSION_MIN_REQUIRED__)
    return AdPlatform::IOS;
#else
    return AdPlatform::Other;
#endif
}

// Only configuration is copied. The requested, loaded and shown flags and the call counts keep
// their initial values, so the copy makes its own requests.
AdNetworkManager::AdNetworkManager(const AdNetworkManager& other)
    : BehaviourOf(other),
      isRequestBannerOnStart(other.isRequestBannerOnStart),
      isShowBannerAfterLoaded(other.isShowBannerAfterLoaded),
      bannerPosition(other.bannerPosition),
      isDebug(other.isDebug),
      appId(other.appId),
      bannerId(other.bannerId),
      interstitialId(other.interstitialId),
      IsTest(other.IsTest),
      TestBanner(other.TestBanner),
      TestInsterstitial(other.TestInsterstitial),
      Android_AppId(other.Android_AppId),
      Android_Banner(other.Android_Banner),
      Android_Interstitial(other.Android_Interstitial),
      iOS_AppId(other.iOS_AppId),
      iOS_Banner(other.iOS_Banner),
      iOS_Interstitial(other.iOS_Interstitial),
      platform(other.platform) {
    // An inherited member cannot be named in the initialiser list, so it is assigned here.
    isDestroyOnLoad = other.isDestroyOnLoad;
}

void AdNetworkManager::Start() {
    Initialize();
    if (isRequestBannerOnStart) RequestBanner();
    RequestInterstitial();
}

void AdNetworkManager::OnDestroy() {
    DestroyBanner();
    if (interstitialAd) interstitialAd->Destroy();
    interstitialAd.reset();
}

// IsTest wins over the platform and leaves appId as it was. On AdPlatform::Other without IsTest,
// all three ids keep the values they already had.
void AdNetworkManager::Initialize() {
    if (IsTest) {
        bannerId = TestBanner;
        interstitialId = TestInsterstitial;
    } else if (platform == AdPlatform::Android) {
        appId = Android_AppId;
        bannerId = Android_Banner;
        interstitialId = Android_Interstitial;
    } else if (platform == AdPlatform::IOS) {
        appId = iOS_AppId;
        bannerId = iOS_Banner;
        interstitialId = iOS_Interstitial;
    } else {
        ShowDebug("Platform not support");
    }
    GetEngine().GetAdSdk().Initialize(appId);
    isBannerRequested = false;
    showBanner = isShowBannerAfterLoaded;
}

// Once a banner has been requested, further calls only write the debug line until Initialize
// clears the flag.
void AdNetworkManager::RequestBanner() {
    if (isBannerRequested) {
        ShowDebug("banner is requested");
        return;
    }
    if (bannerView) bannerView->Destroy();
    bannerView = GetEngine().GetAdSdk().CreateBannerView(bannerId, AdSize::Banner(), bannerPosition);
    bannerView->LoadAd(AdRequest{});
    bannerView->OnAdLoaded = [this] { HandleOnBannerAdLoaded(); };
    ++calls_.bannerRequests;
    isBannerRequested = true;
    isBannerLoaded = isShowBannerAfterLoaded;
}

void AdNetworkManager::HandleOnBannerAdLoaded() {
    isBannerLoaded = true;
    // A banner nobody has asked to see, or one hidden while it was loading, must not appear when
    // its load ends.
    if (!showBanner && bannerView) bannerView->Hide();
    // The service calls a copy of the handler, so it may clear itself here.
    if (bannerView) bannerView->OnAdLoaded = nullptr;
}

// The wish is recorded even when nothing is loaded yet: showBanner becomes true, the debug line is
// written, and the load handler later skips its Hide. The counter counts calls, not banners that
// appeared.
void AdNetworkManager::ShowBanner() {
    showBanner = true;
    ++calls_.bannerShows;
    if (isBannerLoaded && bannerView) {
        bannerView->Show();
    } else {
        ShowDebug("banner not loaded");
    }
}

void AdNetworkManager::HideBanner() {
    showBanner = false;
    ++calls_.bannerHides;
    if (isBannerLoaded && bannerView) {
        bannerView->Hide();
    } else {
        ShowDebug("banner not loaded");
    }
}

void AdNetworkManager::DestroyBanner() {
    if (!bannerView) return;
    bannerView->Destroy();
    bannerView.reset();
}

void AdNetworkManager::RequestInterstitial() {
    // Replacing the interstitial on the screen would take it away under the player without its
    // closed event; its closing requests a fresh one anyway.
    if (interstitialShowing_ && interstitialAd) return;
    if (interstitialAd) interstitialAd->Destroy();
    interstitialAd = GetEngine().GetAdSdk().CreateInterstitial(interstitialId);
    interstitialAd->LoadAd(AdRequest{});
    interstitialAd->OnAdClosed = [this] { HandleOnInterstitialAdClosed(); };
    ++calls_.interstitialRequests;
}

// Nothing is queued when the advert is not loaded; the caller has to ask again. Once shown,
// interstitialShowing_ keeps RequestInterstitial from replacing the advert until it closes.
void AdNetworkManager::ShowInterstitial() {
    if (interstitialAd && interstitialAd->IsLoaded()) {
        interstitialAd->Show();
        interstitialShowing_ = true;
        ++calls_.interstitialsShown;
    } else {
        ShowDebug("Interstitial not loaded");
    }
}

void AdNetworkManager::HandleOnInterstitialAdClosed() {
    interstitialShowing_ = false;
    ++calls_.interstitialsClosed;
    if (interstitialAd) {
        // With the handler cleared first, destroying the advert cannot lead back into this method.
        interstitialAd->OnAdClosed = nullptr;
        interstitialAd->Destroy();
        interstitialAd.reset();
    }
    RequestInterstitial();
}

void AdNetworkManager::ShowDebug(std::string_view s) {
    if (isDebug) GetEngine().GetLog() << s << '\n';
}

void AdNetworkManager::Update() {
    // The service loads in its own time, so the overlay's lines are refreshed every frame.
    Publish();
}

void AdNetworkManager::Publish() {
    OverlaySink& overlay = GetEngine().GetOverlay();
    std::string_view banner = "not requested";
    // Checked in order: a banner requested but not loaded reads "loading" whatever showBanner
    // says; a loaded one reads "shown" or "hidden" by that flag.
    if (isBannerRequested) banner = !isBannerLoaded ? "loading" : showBanner ? "shown" : "hidden";
    overlay.Publish("Ads", "Banner", banner);
    std::string_view interstitial = "none";
    if (interstitialShowing_) {
        interstitial = "showing";
    } else if (interstitialAd) {
        interstitial = interstitialAd->IsLoaded() ? "loaded" : "loading";
    }
    overlay.Publish("Ads", "Interstitial", interstitial);
    overlay.Publish("Ads", "Interstitials shown", calls_.interstitialsShown);
    overlay.Publish("Ads", "Requests", calls_.bannerRequests + calls_.interstitialRequests);
}

}  // namespace chipfall
