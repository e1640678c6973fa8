// AdSdk: the advertising service as the game uses it — initialise with an app id, a banner view
// for a unit id with a size and a position (load, loaded event, show, hide, destroy) and an
// interstitial for a unit id (load, is-loaded, show, closed event, destroy). The advertising
// manager calls it; a backend or the game installs one in the Engine (the house network offline,
// the hosting page on the web). The one installed at first serves nothing.
//
// Events are plain handlers the caller sets and clears (clearing is unsubscribing). A service
// delivers them between frames' phases, never from inside a call the caller made, so a handler
// may destroy the very ad that raised its event.
#pragma once

#include <functional>
#include <memory>
#include <string_view>

namespace chipfall {

// A new, empty request for each load; the service fills in what it needs.
struct AdRequest {};

// The service's standard banner: 320 × 50 density-independent units.
struct AdSize {
    int width = 320;
    int height = 50;
    static constexpr AdSize Banner() { return {}; }
};

enum class AdPosition { Top, Bottom };

class AdBannerView {
public:
    virtual ~AdBannerView() = default;
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    // Takes the banner off the screen for good; the view loads nothing more.
    virtual void Destroy() = 0;

    std::function<void()> OnAdLoaded;
};

class AdInterstitial {
public:
    virtual ~AdInterstitial() = default;
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    // Over everything until the player closes it; nothing happens unless it is loaded.
    virtual void Show() = 0;
    virtual void Destroy() = 0;

    std::function<void()> OnAdClosed;
};

class AdSdk {
public:
    virtual ~AdSdk() = default;
    virtual void Initialize(std::string_view appId) = 0;
    virtual std::unique_ptr<AdBannerView> CreateBannerView(std::string_view unitId, AdSize size,
                                                           AdPosition position) = 0;
    virtual std::unique_ptr<AdInterstitial> CreateInterstitial(std::string_view unitId) = 0;
};

// No service at all: ads are made, and never load.
class NoAdSdk : public AdSdk {
public:
    void Initialize(std::string_view appId) override;
    std::unique_ptr<AdBannerView> CreateBannerView(std::string_view unitId, AdSize size,
                                                   AdPosition position) override;
    std::unique_ptr<AdInterstitial> CreateInterstitial(std::string_view unitId) override;
};

}  // namespace chipfall
