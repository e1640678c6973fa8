/*
 * Runs the HouseAdNetwork with creatives that are plain named objects, so a test can look for
 * "TopBanner0" or "Card2" to see what is on the screen. Loads take 0.5 seconds of engine time and
 * finish while frames are stepped. A loaded interstitial is drawn under the root "HouseAds" when
 * shown; its builder hands the test the function behind the close button, and the closed event
 * follows in a frame after that call.
 */
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "ads/HouseAdNetwork.h"
#include "backends/headless/HeadlessEngine.h"
#include "platform/Scene.h"
#include "platform/SceneLoader.h"
#include "platform/SceneObject.h"

namespace chipfall {
namespace {

// Creatives that are plain named objects, numbered by their turn.
HouseCreatives PlainCreatives(std::function<void()>* closeButton) {
    // The pointer's target must outlive the creatives. Each interstitial built overwrites it, so
    // it closes the latest card.
    HouseCreatives creatives;
    creatives.buildBanner = [](SceneObject& parent, AdPosition position, int variant) -> SceneObject& {
        return parent.GetScene().CreateObject(
            std::string(position == AdPosition::Top ? "TopBanner" : "BottomBanner") + std::to_string(variant), &parent);
    };
    creatives.buildInterstitial = [closeButton](SceneObject& parent, int variant,
                                                std::function<void()> close) -> SceneObject& {
        *closeButton = std::move(close);
        return parent.GetScene().CreateObject("Card" + std::to_string(variant), &parent);
    };
    return creatives;
}

class HouseNetwork : public ::testing::Test {
protected:
    HouseNetwork() : network(engine.GetEngine(), PlainCreatives(&close), 0.5f) {
        engine.GetEngine().SetLog(&log);
        network.Initialize("");
    }
    // Gives null for a hidden banner as well, so null alone does not prove that an object was
    // destroyed.
    SceneObject* Find(const std::string& name) { return engine.GetScene().Find(name); }

    HeadlessEngine engine;
    std::ostringstream log;
    std::function<void()> close;
    // Declared last: it is built from the engine and the address of `close`, and goes before them
    // when the fixture ends.
    HouseAdNetwork network;
};

TEST_F(HouseNetwork, ABannerLoadsAfterTheDelayAtItsPositionAndFiresItsEventOnce) {
    auto banner = network.CreateBannerView(HouseAdNetwork::bannerUnit, AdSize::Banner(), AdPosition::Top);
    int loaded = 0;
    banner->OnAdLoaded = [&] { ++loaded; };
    banner->LoadAd(AdRequest{});
    // 0.45 seconds fall just short of the delay of 0.5, and the 0.1 further down takes the total
    // to 0.55.
    engine.StepSeconds(0.45);
    EXPECT_EQ(loaded, 0);
    EXPECT_EQ(Find("TopBanner0"), nullptr);
    engine.StepSeconds(0.1);
    EXPECT_EQ(loaded, 1);
    ASSERT_NE(Find("TopBanner0"), nullptr) << "on the screen once loaded";
    banner->Hide();
    EXPECT_EQ(Find("TopBanner0"), nullptr);
    banner->Show();
    EXPECT_NE(Find("TopBanner0"), nullptr);
    engine.StepSeconds(1);
    EXPECT_EQ(loaded, 1);
    banner->Destroy();
    engine.StepFrame();
    EXPECT_TRUE(engine.GetScene().FindAll("TopBanner0").empty());
}

TEST_F(HouseNetwork, ItServesNoUnitButItsOwn) {
    auto banner = network.CreateBannerView("ca-app-pub-0000000000000000/0000000000", AdSize::Banner(),
                                           AdPosition::Bottom);
    auto interstitial = network.CreateInterstitial("");
    bool loaded = false;
    banner->OnAdLoaded = [&] { loaded = true; };
    banner->LoadAd(AdRequest{});
    interstitial->LoadAd(AdRequest{});
    // Ten times the delay, so a load that was merely late would show.
    engine.StepSeconds(5);
    EXPECT_FALSE(loaded);
    EXPECT_FALSE(interstitial->IsLoaded());
    interstitial->Show();
    EXPECT_EQ(Find("Card0"), nullptr);
    EXPECT_NE(log.str().find("no banner for the unit \"ca-app-pub-0000000000000000/0000000000\""), std::string::npos);
    EXPECT_NE(log.str().find("no interstitial for the unit \"\""), std::string::npos);
}

TEST_F(HouseNetwork, AnInterstitialShowsOverEverythingUntilClosedAndMayBeDestroyedByItsClosedEvent) {
    auto interstitial = network.CreateInterstitial(HouseAdNetwork::interstitialUnit);
    interstitial->LoadAd(AdRequest{});
    interstitial->Show();
    EXPECT_EQ(Find("Card0"), nullptr) << "not loaded yet";
    engine.StepSeconds(0.55);
    ASSERT_TRUE(interstitial->IsLoaded());
    // Something made after the network started must still lie under the card.
    engine.GetScene().CreateObject("LaterPage");
    interstitial->Show();
    EXPECT_FALSE(interstitial->IsLoaded()) << "spent by its showing";
    ASSERT_NE(Find("Card0"), nullptr);
    Scene& scene = engine.GetScene();
    EXPECT_EQ(scene.GetRoot(scene.GetRootCount() - 1).GetName(), "HouseAds");

    int closed = 0;
    // The handler frees the interstitial whose event is being delivered, so the network must not
    // touch that object after the call. AdNetworkManager does the like when a close makes it
    // replace its interstitial.
    interstitial->OnAdClosed = [&] {
        ++closed;
        interstitial.reset();
    };
    // Two presses before a frame must still give one event.
    close();
    close();
    EXPECT_EQ(closed, 0) << "delivered between frames, not inside the button's call";
    engine.StepFrame();
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(interstitial, nullptr);
    engine.StepFrames(3);
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(scene.FindAll("Card0").empty());
}

TEST_F(HouseNetwork, CreativesTakeTurnsAndTheNetworkOutlivesNothingItDraws) {
    for (int turn = 0; turn < 3; ++turn) {
        auto interstitial = network.CreateInterstitial(HouseAdNetwork::interstitialUnit);
        interstitial->LoadAd(AdRequest{});
        engine.StepSeconds(0.6);
        interstitial->Show();
        // The variant counts up over the interstitials, 0, 1, 2, though each is freed at the end
        // of its round without having been closed.
        EXPECT_NE(Find("Card" + std::to_string(turn)), nullptr);
    }
    // Kept across scene loads, with what it draws.
    engine.GetEngine().GetSceneLoader().Register("Empty", [](Engine&) {});
    engine.GetEngine().GetSceneLoader().Load("Empty");
    // The registered scene builds nothing, so a HouseAds found after this frame has survived the
    // load.
    engine.StepFrame();
    EXPECT_NE(Find("HouseAds"), nullptr);
}

}  // namespace
}  // namespace chipfall
