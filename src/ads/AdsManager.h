// AdsManager: the advertising front the session calls on a win and when the moves or time run
// out (ShowAds). It shows the banner each time and a full-screen advert at most once in nine
// seconds, and forwards to the network manager. Reached through `instance`, set when it starts.
#pragma once

#include "ads/AdvertisingFront.h"
#include "platform/Behaviour.h"

namespace chipfall {

class AdNetworkManager;

class AdsManager : public BehaviourOf<AdsManager>, public AdvertisingFront {
public:
    static inline AdsManager* instance = nullptr;

    bool isLoadingAds = false;
    bool isClickedPlay = false;

    void ShowAds() override;
    void ShowBanner();
    void HidenBanner();
    void BtnPlayClickHiddenAds();
    Routine DelayShowBanner();

    // How often the session asked, for the run's report.
    int GetShowAdsCalls() const { return showAdsCalls_; }

protected:
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Routine LoadAds();
    // None when the scene has no network manager: then there is simply no advert.
    AdNetworkManager* Network() const;

    int showAdsCalls_ = 0;
};

}  // namespace chipfall
