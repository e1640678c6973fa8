/*
 * Hands out real ad objects whose calls do nothing, so a caller needs no null check; nothing here
 * raises OnAdLoaded or OnAdClosed.
 */
#include "platform/AdSdk.h"

namespace chipfall {

namespace {

class UnservedBanner : public AdBannerView {
public:
    void LoadAd(const AdRequest&) override {}
    void Show() override {}
    void Hide() override {}
    void Destroy() override {}
};

class UnservedInterstitial : public AdInterstitial {
public:
    void LoadAd(const AdRequest&) override {}
    // Stays false after LoadAd too, so a caller that asks before Show goes on without an ad.
    bool IsLoaded() const override { return false; }
    void Show() override {}
    void Destroy() override {}
};

}  // namespace

void NoAdSdk::Initialize(std::string_view) {}

std::unique_ptr<AdBannerView> NoAdSdk::CreateBannerView(std::string_view, AdSize, AdPosition) {
    return std::make_unique<UnservedBanner>();
}

std::unique_ptr<AdInterstitial> NoAdSdk::CreateInterstitial(std::string_view) {
    return std::make_unique<UnservedInterstitial>();
}

}  // namespace chipfall
