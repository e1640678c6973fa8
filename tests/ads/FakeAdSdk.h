// FakeAdSdk: an advertising service a test drives by hand. It records what the manager asked of
// it, and loads, closes and fires events only when the test says, between frames as a real
// service delivers them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/AdSdk.h"

namespace chipfall::testing {

struct FakeAd {
    std::string unitId;
    AdPosition position = AdPosition::Bottom;
    int loads = 0;
    bool loaded = false;
    // Banners are on the screen once loaded until hidden, as a service's are.
    bool visible = true;
    int shows = 0;
    int hides = 0;
    bool destroyed = false;
    // Cleared when the handle goes.
    AdBannerView* banner = nullptr;
    AdInterstitial* interstitial = nullptr;
};

class FakeAdSdk : public AdSdk {
public:
    // Interstitials count as loaded as soon as they are asked to load.
    bool loadsAtOnce = true;
    std::vector<std::string> initialisedWith;
    std::vector<std::shared_ptr<FakeAd>> banners;
    std::vector<std::shared_ptr<FakeAd>> interstitials;

    void Initialize(std::string_view appId) override { initialisedWith.emplace_back(appId); }

    std::unique_ptr<AdBannerView> CreateBannerView(std::string_view unitId, AdSize, AdPosition position) override {
        auto ad = std::make_shared<FakeAd>();
        ad->unitId = unitId;
        ad->position = position;
        banners.push_back(ad);
        return std::make_unique<Banner>(ad);
    }
    std::unique_ptr<AdInterstitial> CreateInterstitial(std::string_view unitId) override {
        auto ad = std::make_shared<FakeAd>();
        ad->unitId = unitId;
        interstitials.push_back(ad);
        return std::make_unique<Interstitial>(ad, loadsAtOnce);
    }

    // The latest banner finishes loading: its loaded event fires.
    void LoadBanner() {
        FakeAd& ad = *banners.back();
        ad.loaded = true;
        if (ad.banner) {
            if (const auto handler = ad.banner->OnAdLoaded) handler();
        }
    }
    // The player closes the latest interstitial.
    void CloseInterstitial() {
        FakeAd& ad = *interstitials.back();
        if (ad.interstitial) {
            if (const auto handler = ad.interstitial->OnAdClosed) handler();
        }
    }
    int InterstitialsShown() const {
        int shown = 0;
        for (const auto& ad : interstitials) shown += ad->shows;
        return shown;
    }

private:
    class Banner : public AdBannerView {
    public:
        explicit Banner(std::shared_ptr<FakeAd> ad) : ad_(std::move(ad)) { ad_->banner = this; }
        ~Banner() override { ad_->banner = nullptr; }
        void LoadAd(const AdRequest&) override { ++ad_->loads; }
        void Show() override {
            ++ad_->shows;
            ad_->visible = true;
        }
        void Hide() override {
            ++ad_->hides;
            ad_->visible = false;
        }
        void Destroy() override { ad_->destroyed = true; }

    private:
        std::shared_ptr<FakeAd> ad_;
    };

    class Interstitial : public AdInterstitial {
    public:
        Interstitial(std::shared_ptr<FakeAd> ad, bool loadsAtOnce) : ad_(std::move(ad)), loadsAtOnce_(loadsAtOnce) {
            ad_->interstitial = this;
        }
        ~Interstitial() override { ad_->interstitial = nullptr; }
        void LoadAd(const AdRequest&) override {
            ++ad_->loads;
            if (loadsAtOnce_) ad_->loaded = true;
        }
        bool IsLoaded() const override { return ad_->loaded && !ad_->destroyed; }
        void Show() override {
            ++ad_->shows;
            ad_->loaded = false;
        }
        void Destroy() override { ad_->destroyed = true; }

    private:
        std::shared_ptr<FakeAd> ad_;
        bool loadsAtOnce_;
    };
};

}  // namespace chipfall::testing
