// AdNetworkManager: owns the advertising service's banner view and interstitial and the ids they
// are made for. It requests both when it starts, shows and hides the banner, shows the
// interstitial and makes a fresh one after every close. The advertising front (AdsManager) and
// the waiting screen (GameAdv) reach it through Instance.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "ads/SingletonBehaviour.h"
#include "platform/AdSdk.h"

namespace chipfall {

// The phone platform a build is for; the ids in use are chosen by it.
enum class AdPlatform { Android, IOS, Other };
AdPlatform BuildAdPlatform();

class AdNetworkManager : public BehaviourOf<AdNetworkManager, SingletonBehaviour<AdNetworkManager>> {
public:
    static constexpr std::string_view className = "AdNetworkManager";

    bool isRequestBannerOnStart = true;
    bool isShowBannerAfterLoaded = false;
    AdPosition bannerPosition = AdPosition::Bottom;
    bool isDebug = false;
    bool isBannerRequested = false;
    bool isBannerLoaded = false;
    bool showBanner = false;
    std::string appId, bannerId, interstitialId;
    std::unique_ptr<AdBannerView> bannerView;
    std::unique_ptr<AdInterstitial> interstitialAd;
    bool IsTest = false;
    std::string TestBanner, TestInsterstitial;
    std::string Android_AppId, Android_Banner, Android_Interstitial;
    std::string iOS_AppId, iOS_Banner, iOS_Interstitial;

    // Which platform's ids Initialize takes: the build's, unless a test says otherwise.
    AdPlatform platform = BuildAdPlatform();

    // What was asked of the service, for the run's report and the overlay.
    struct Calls {
        int bannerRequests = 0;
        int interstitialRequests = 0;
        int bannerShows = 0;
        int bannerHides = 0;
        int interstitialsShown = 0;
        int interstitialsClosed = 0;
    };
    const Calls& GetCalls() const { return calls_; }
    // The interstitial last shown has not been closed yet.
    bool IsInterstitialShowing() const { return interstitialShowing_; }

    AdNetworkManager() = default;
    // The service's objects belong to the one manager that made them: a copy starts without.
    AdNetworkManager(const AdNetworkManager& other);

    void Initialize();
    void RequestBanner();
    void HandleOnBannerAdLoaded();
    void ShowBanner();
    void HideBanner();
    void DestroyBanner();
    void RequestInterstitial();
    void ShowInterstitial();
    void HandleOnInterstitialAdClosed();
    void ShowDebug(std::string_view s);

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Publish();

    Calls calls_;
    bool interstitialShowing_ = false;
};

}  // namespace chipfall
