/*
 * Serves the game's own adverts after a simulated loading delay. The caller's handle and the
 * network's list share one Ad record: the handles write requests into it, such as a countdown or a
 * destroyed mark, and Tick, run once a frame by a behaviour on the clock object, turns them into
 * views and events. Loaded and closed events therefore come out of Tick, not from inside LoadAd or
 * the close button. Each side clears its own pointer in the record when it is destroyed, so handle
 * and network may go in either order.
 */
#include "ads/HouseAdNetwork.h"

#include <algorithm>
#include <ostream>
#include <utility>

#include "platform/Engine.h"
#include "platform/SceneObject.h"

namespace chipfall {

struct HouseAdNetwork::Ad {
    bool banner = false;
    // False for a unit the house network does not serve: it never loads.
    bool served = false;
    AdPosition position = AdPosition::Bottom;
    // Seconds left until loaded; below 0 while not loading.
    float loadLeft = -1;
    bool loaded = false;
    // Banners: on the screen once loaded, as a service's banner is, until hidden.
    bool visible = true;
    // Interstitials: shown and not closed yet; the close button asked to close.
    bool showing = false;
    bool closePending = false;
    bool destroyed = false;
    Ref<SceneObject> view;
    // Null once the network has been destroyed; the handles check it before they use it.
    HouseAdNetwork* network = nullptr;
    // Points back to the handle that holds this record, which clears it in its destructor. The
    // record can stay listed until the end of the next Tick, and no event may reach a handle that
    // has gone.
    AdBannerView* bannerOwner = nullptr;
    AdInterstitial* interstitialOwner = nullptr;

    void DestroyView() {
        if (SceneObject* object = view.Get()) object->Destroy();
        view = nullptr;
    }
    // Applies `visible` to whatever view exists. A Hide before the banner has loaded finds no
    // view, but the flag stays and takes effect when Tick builds one.
    void ShowView() {
        if (SceneObject* object = view.Get()) object->SetActive(visible);
    }
};

namespace {

// Steps the network it belongs to once a frame.
class HouseAdClock : public BehaviourOf<HouseAdClock> {
public:
    HouseAdNetwork* network = nullptr;

protected:
    void Update() override {
        if (network) network->Tick(GetTime().GetUnscaledDeltaTime());
    }
};

class HouseBanner : public AdBannerView {
public:
    explicit HouseBanner(std::shared_ptr<HouseAdNetwork::Ad> ad) : ad_(std::move(ad)) { ad_->bannerOwner = this; }
    ~HouseBanner() override {
        ad_->bannerOwner = nullptr;
        Destroy();
    }

    void LoadAd(const AdRequest&) override {
        // Starts the full delay again if a load is already running. A delay of 0 still counts as
        // loading, so even then the advert arrives in a Tick and not inside this call.
        if (!ad_->destroyed && ad_->served && ad_->network) ad_->loadLeft = ad_->network->LoadDelay();
    }
    void Show() override {
        ad_->visible = true;
        ad_->ShowView();
    }
    void Hide() override {
        ad_->visible = false;
        ad_->ShowView();
    }
    void Destroy() override {
        ad_->destroyed = true;
        ad_->DestroyView();
    }

private:
    std::shared_ptr<HouseAdNetwork::Ad> ad_;
};

class HouseInterstitial : public AdInterstitial {
public:
    explicit HouseInterstitial(std::shared_ptr<HouseAdNetwork::Ad> ad) : ad_(std::move(ad)) {
        ad_->interstitialOwner = this;
    }
    ~HouseInterstitial() override {
        ad_->interstitialOwner = nullptr;
        Destroy();
    }

    void LoadAd(const AdRequest&) override {
        // Refused while the advert is on the screen; Tick clears `showing` before it reports the
        // close, so a close handler can ask for the next load.
        if (!ad_->destroyed && ad_->served && ad_->network && !ad_->showing) ad_->loadLeft = ad_->network->LoadDelay();
    }
    bool IsLoaded() const override { return ad_->loaded && !ad_->destroyed; }
    void Show() override {
        if (!IsLoaded() || ad_->showing || !ad_->network) return;
        ad_->network->ShowInterstitial(ad_);
    }
    void Destroy() override {
        // Only marks the record; Tick skips it from now on and drops it from the list at the end
        // of its pass.
        ad_->destroyed = true;
        ad_->showing = false;
        ad_->DestroyView();
    }

private:
    std::shared_ptr<HouseAdNetwork::Ad> ad_;
};

}  // namespace

// A negative delay is raised to 0, because a `loadLeft` below 0 means that nothing is loading and
// the advert would never arrive.
HouseAdNetwork::HouseAdNetwork(Engine& engine, HouseCreatives creatives, float loadDelay)
    : engine_(engine), creatives_(std::move(creatives)), loadDelay_(std::max(0.0f, loadDelay)) {}

HouseAdNetwork::~HouseAdNetwork() {
    for (const auto& ad : ads_) ad->network = nullptr;
    if (auto* clock = clock_.Get()) {
        // The clock object belongs to the scene and may still be stepped after the network has
        // gone.
        if (auto* behaviour = clock->GetBehaviour<HouseAdClock>()) behaviour->network = nullptr;
    }
}

void HouseAdNetwork::Initialize(std::string_view) {
    EnsureClock();
}

std::unique_ptr<AdBannerView> HouseAdNetwork::CreateBannerView(std::string_view unitId, AdSize,
                                                               AdPosition position) {
    EnsureClock();
    auto ad = std::make_shared<Ad>();
    ad->banner = true;
    // An unknown unit still gets a handle, so the caller needs no special case: LoadAd on it
    // starts nothing.
    ad->served = unitId == bannerUnit;
    ad->position = position;
    ad->network = this;
    if (!ad->served) engine_.GetLog() << "house ads: no banner for the unit \"" << unitId << "\"\n";
    ads_.push_back(ad);
    return std::make_unique<HouseBanner>(std::move(ad));
}

std::unique_ptr<AdInterstitial> HouseAdNetwork::CreateInterstitial(std::string_view unitId) {
    EnsureClock();
    auto ad = std::make_shared<Ad>();
    ad->served = unitId == interstitialUnit;
    ad->network = this;
    if (!ad->served) engine_.GetLog() << "house ads: no interstitial for the unit \"" << unitId << "\"\n";
    ads_.push_back(ad);
    return std::make_unique<HouseInterstitial>(std::move(ad));
}

void HouseAdNetwork::ShowInterstitial(const std::shared_ptr<Ad>& ad) {
    // One load pays for one showing: IsLoaded is false from here until another load completes.
    ad->loaded = false;
    ad->showing = true;
    ad->DestroyView();
    EnsureClock();
    SceneObject& parent = *clock_.Get();
    // Over everything on the screen now, whatever was made since the network started.
    parent.SetSiblingIndex(engine_.GetScene().GetRootCount());
    if (!creatives_.buildInterstitial) return;
    // The close button holds only a weak reference, so it does not keep the record alive. It sets
    // a flag and leaves the rest to Tick, so the view is not destroyed from within its own
    // button's call.
    std::weak_ptr<Ad> weak = ad;
    ad->view = creatives_.buildInterstitial(parent, interstitialsShown_++, [weak] {
        if (auto closing = weak.lock(); closing && closing->showing) closing->closePending = true;
    });
}

void HouseAdNetwork::Tick(float unscaledSeconds) {
    // By index: a handler may ask for a new advert, which joins the list.
    for (size_t i = 0; i < ads_.size(); ++i) {
        // A copy of the pointer, since a handler that creates an advert can make the vector
        // reallocate.
        const std::shared_ptr<Ad> ad = ads_[i];
        if (ad->destroyed) continue;
        if (ad->loadLeft >= 0) {
            // With a delay of 1 and frames of 0.4 seconds, 0.6 and 0.2 are left after two frames,
            // and the third takes it to -0.2 and loads the advert.
            ad->loadLeft -= unscaledSeconds;
            if (ad->loadLeft <= 0) {
                ad->loadLeft = -1;
                ad->loaded = true;
                if (ad->banner) {
                    // A repeated load replaces the banner's earlier view.
                    ad->DestroyView();
                    EnsureClock();
                    if (creatives_.buildBanner)
                        ad->view = creatives_.buildBanner(*clock_.Get(), ad->position, bannersShown_++);
                    ad->ShowView();
                    // A copy: the handler may unsubscribe, or destroy the banner.
                    if (ad->bannerOwner) {
                        if (const auto handler = ad->bannerOwner->OnAdLoaded) handler();
                    }
                }
            }
        }
        if (!ad->destroyed && ad->closePending) {
            ad->closePending = false;
            ad->showing = false;
            ad->DestroyView();
            if (ad->interstitialOwner) {
                if (const auto handler = ad->interstitialOwner->OnAdClosed) handler();
            }
        }
    }
    // Removal waits until the loop is over, so that the indices hold while handlers run.
    std::erase_if(ads_, [](const std::shared_ptr<Ad>& ad) { return ad->destroyed; });
}

// Called before each use of `clock_`, so there is an object to build under; it does nothing while
// one exists.
void HouseAdNetwork::EnsureClock() {
    if (clock_) return;
    SceneObject& clock = engine_.GetScene().CreateObject("HouseAds");
    clock.AddBehaviour<HouseAdClock>().network = this;
    engine_.GetSceneLoader().KeepAcrossLoads(clock);
    clock_ = &clock;
}

}  // namespace chipfall
