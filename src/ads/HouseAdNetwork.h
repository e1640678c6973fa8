// HouseAdNetwork: the advertising service the game ships with, offline: it serves the game's own
// creatives (drawn by the content) for its own two test units, after a settable loading delay,
// and never touches the network. Installed in the Engine by the program; the network manager
// talks to it through AdSdk only. A clock object in the scene steps it once a frame on unscaled
// time (a real service loads while the game is paused too) and delivers its events then; the
// adverts are drawn under that object, which comes to the top whenever an interstitial shows.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/AdSdk.h"
#include "platform/Ref.h"

namespace chipfall {

class Engine;
class SceneObject;

// What the house adverts look like: screen objects the content builds under `parent` (the
// network's own object, kept across scene loads). A banner sits in the band at its position;
// `variant` counts the creatives of its kind shown so far, so that they take turns. The
// interstitial covers the whole screen and calls `close` from its close button.
struct HouseCreatives {
    std::function<SceneObject&(SceneObject& parent, AdPosition position, int variant)> buildBanner;
    std::function<SceneObject&(SceneObject& parent, int variant, std::function<void()> close)> buildInterstitial;
};

class HouseAdNetwork : public AdSdk {
public:
    // The house network's own units: the test ids of the settings file.
    static constexpr std::string_view bannerUnit = "house-banner";
    static constexpr std::string_view interstitialUnit = "house-interstitial";
    // What it waits before an advert counts as loaded, unless told.
    static constexpr float defaultLoadDelay = 1.0f;

    HouseAdNetwork(Engine& engine, HouseCreatives creatives, float loadDelay = defaultLoadDelay);
    ~HouseAdNetwork() override;

    void Initialize(std::string_view appId) override;
    std::unique_ptr<AdBannerView> CreateBannerView(std::string_view unitId, AdSize size,
                                                   AdPosition position) override;
    std::unique_ptr<AdInterstitial> CreateInterstitial(std::string_view unitId) override;

    // Called once a frame by the clock object.
    void Tick(float unscaledSeconds);
    float LoadDelay() const { return loadDelay_; }

    // The state of one advert, shared by the handle the caller holds and the network.
    struct Ad;
    // Puts a loaded interstitial on the screen.
    void ShowInterstitial(const std::shared_ptr<Ad>& ad);

private:
    void EnsureClock();
    void Load(Ad& ad);

    Engine& engine_;
    HouseCreatives creatives_;
    float loadDelay_;
    std::vector<std::shared_ptr<Ad>> ads_;
    Ref<SceneObject> clock_;
    int bannersShown_ = 0;
    int interstitialsShown_ = 0;
};

}  // namespace chipfall
