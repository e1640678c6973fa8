/*
 * Drives an AdNetworkManager in a headless engine whose advertising service is a FakeAdSdk, which
 * records what it is asked and fires loaded and closed events when a test says so. An AdScene
 * steps the first frame in its constructor, so initialisation and the requests made on start lie
 * behind a test when its body begins. Settings that must count by then go through the callback,
 * which runs while the object is still inactive. The SingletonBehaviour cases use the same manager
 * to check one instance per engine, second copies and scene loads.
 */
#include <gtest/gtest.h>

#include <string>

#include "ads/AdNetworkManager.h"
#include "ads/AdScene.h"
#include "platform/SceneLoader.h"

namespace chipfall {
namespace {

using testing::AdScene;

// Six different values, so that an id taken from the wrong platform or put in the wrong slot fails
// the comparison instead of passing by chance.
void PhoneIds(AdNetworkManager& network) {
    network.Android_AppId = "android-app";
    network.Android_Banner = "android-banner";
    network.Android_Interstitial = "android-interstitial";
    network.iOS_AppId = "ios-app";
    network.iOS_Banner = "ios-banner";
    network.iOS_Interstitial = "ios-interstitial";
}

struct IdCase {
    AdPlatform platform;
    bool test;
    const char* appId;
    const char* bannerId;
    const char* interstitialId;
    bool unsupported;
};

// IsTest wins over the platform: Other with it gets the test units and no complaint, while Other
// without it ends with three empty ids and one "Platform not support" line. Even with empty ids
// the manager goes on to initialise the service and to request a banner and an interstitial.
TEST(AdNetworkManager, InitializeTakesTheTestIdsOnEveryPlatformAndOtherwiseThePlatformsOwn) {
    const IdCase cases[] = {
        {AdPlatform::Android, true, "", "test-banner", "test-interstitial", false},
        {AdPlatform::IOS, true, "", "test-banner", "test-interstitial", false},
        {AdPlatform::Other, true, "", "test-banner", "test-interstitial", false},
        {AdPlatform::Android, false, "android-app", "android-banner", "android-interstitial", false},
        {AdPlatform::IOS, false, "ios-app", "ios-banner", "ios-interstitial", false},
        {AdPlatform::Other, false, "", "", "", true},
    };
    for (const IdCase& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.platform)) + (c.test ? " test" : ""));
        // AdScene sets IsTest to true before calling this, so the false cases must be written
        // here; once the constructor returns, the ids are already chosen.
        AdScene ads([&](AdNetworkManager& network) {
            PhoneIds(network);
            network.platform = c.platform;
            network.IsTest = c.test;
        });
        EXPECT_EQ(ads.network->appId, c.appId);
        EXPECT_EQ(ads.network->bannerId, c.bannerId);
        EXPECT_EQ(ads.network->interstitialId, c.interstitialId);
        EXPECT_EQ(ads.LogCount("Platform not support"), c.unsupported ? 1 : 0);
        EXPECT_EQ(ads.fake->initialisedWith, std::vector<std::string>{c.appId});
        ASSERT_EQ(ads.fake->banners.size(), 1u);
        EXPECT_EQ(ads.fake->banners[0]->unitId, c.bannerId);
        ASSERT_EQ(ads.fake->interstitials.size(), 1u);
        EXPECT_EQ(ads.fake->interstitials[0]->unitId, c.interstitialId);
    }
}

// Three things that are logged when isDebug is on happen here: an unsupported platform at start, a
// second banner request and a show before loading. One empty log covers them together.
TEST(AdNetworkManager, ItsMessagesGoToTheLogOnlyInDebug) {
    AdScene ads([](AdNetworkManager& network) {
        network.isDebug = false;
        network.IsTest = false;
        network.platform = AdPlatform::Other;
    });
    ads.network->RequestBanner();
    ads.network->ShowBanner();
    EXPECT_EQ(ads.log.str(), "");
}

TEST(AdNetworkManager, ASecondBannerRequestRequestsNothingAndSaysSo) {
    AdScene ads;
    EXPECT_TRUE(ads.network->isBannerRequested);
    ads.network->RequestBanner();
    EXPECT_EQ(ads.fake->banners.size(), 1u);
    EXPECT_EQ(ads.fake->banners[0]->loads, 1);
    EXPECT_EQ(ads.LogCount("banner is requested"), 1);
    EXPECT_EQ(ads.network->GetCalls().bannerRequests, 1);
}

// A hide before loading is logged and remembered, and the loaded handler applies it. The fake's
// banner starts out visible, so false at the end proves that the handler hid it.
TEST(AdNetworkManager, AHiddenBannerThatLoadsStaysHidden) {
    AdScene ads;
    ads.network->HideBanner();
    EXPECT_EQ(ads.LogCount("banner not loaded"), 1);
    ads.fake->LoadBanner();
    EXPECT_TRUE(ads.network->isBannerLoaded);
    EXPECT_FALSE(ads.fake->banners[0]->visible);
    EXPECT_FALSE(ads.network->bannerView->OnAdLoaded) << "the handler unsubscribed itself";
}

// Loading calls neither Show nor Hide on the view here, because a loaded banner is on the screen
// by itself. The single show counted at the end comes from the ShowBanner after loading, which
// goes straight to the view.
TEST(AdNetworkManager, ABannerAskedForBeforeItLoadedShowsWhenItLoads) {
    AdScene ads;
    ads.network->ShowBanner();
    EXPECT_EQ(ads.LogCount("banner not loaded"), 1);
    EXPECT_EQ(ads.fake->banners[0]->shows, 0);
    ads.fake->LoadBanner();
    EXPECT_TRUE(ads.fake->banners[0]->visible);
    EXPECT_EQ(ads.fake->banners[0]->hides, 0);
    // Loaded, it is shown and hidden at once.
    ads.network->HideBanner();
    ads.network->ShowBanner();
    EXPECT_EQ(ads.fake->banners[0]->hides, 1);
    EXPECT_EQ(ads.fake->banners[0]->shows, 1);
    EXPECT_EQ(ads.LogCount("banner not loaded"), 1);
}

// Both flags are true after the start frame although the fake has fired no loaded event, so
// HideBanner reaches the view at once instead of logging that nothing is loaded.
TEST(AdNetworkManager, ABannerShownAfterLoadingIsTakenAsLoadedAtOnce) {
    AdScene ads([](AdNetworkManager& network) { network.isShowBannerAfterLoaded = true; });
    EXPECT_TRUE(ads.network->showBanner);
    EXPECT_TRUE(ads.network->isBannerLoaded);
    ads.network->HideBanner();
    EXPECT_EQ(ads.fake->banners[0]->hides, 1);
    EXPECT_EQ(ads.LogCount("banner not loaded"), 0);
}

TEST(AdNetworkManager, NoBannerIsRequestedOnStartWhenNotAsked) {
    AdScene ads([](AdNetworkManager& network) { network.isRequestBannerOnStart = false; });
    EXPECT_TRUE(ads.fake->banners.empty());
    EXPECT_FALSE(ads.network->isBannerRequested);
    ads.network->DestroyBanner();
    ads.network->RequestBanner();
    ASSERT_EQ(ads.fake->banners.size(), 1u);
    ads.network->DestroyBanner();
    EXPECT_TRUE(ads.fake->banners[0]->destroyed);
    EXPECT_EQ(ads.network->bannerView, nullptr);
}

TEST(AdNetworkManager, EveryCloseDestroysTheInterstitialAndRequestsAFreshOne) {
    AdScene ads;
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE(round);
        ads.network->ShowInterstitial();
        EXPECT_EQ(ads.fake->InterstitialsShown(), round);
        EXPECT_TRUE(ads.network->IsInterstitialShowing());
        ads.fake->CloseInterstitial();
        // The list grows by one per round: in round 1 index 0 is closed and index 1 is fresh, in
        // round 3 these are indexes 2 and 3. The fresh one is what the next round shows.
        ASSERT_EQ(ads.fake->interstitials.size(), static_cast<size_t>(round + 1));
        const auto& closed = ads.fake->interstitials[round - 1];
        EXPECT_TRUE(closed->destroyed);
        EXPECT_EQ(closed->interstitial, nullptr) << "its handle is gone";
        const auto& fresh = ads.fake->interstitials[round];
        EXPECT_FALSE(fresh->destroyed);
        EXPECT_EQ(fresh->loads, 1);
        EXPECT_FALSE(ads.network->IsInterstitialShowing());
    }
}

TEST(AdNetworkManager, AnInterstitialThatHasNotLoadedIsNotShown) {
    AdScene ads;
    ads.fake->interstitials[0]->loaded = false;
    ads.network->ShowInterstitial();
    EXPECT_EQ(ads.fake->InterstitialsShown(), 0);
    EXPECT_EQ(ads.LogCount("Interstitial not loaded"), 1);
    // Shown once, it is spent until the next one loads.
    ads.fake->interstitials[0]->loaded = true;
    ads.network->ShowInterstitial();
    // The show before cleared the loaded flag and no close has brought a fresh interstitial, so
    // this call ends in the second log line.
    ads.network->ShowInterstitial();
    EXPECT_EQ(ads.fake->InterstitialsShown(), 1);
    EXPECT_EQ(ads.LogCount("Interstitial not loaded"), 2);
}

// A new request while the player still looks at the interstitial would take it off the screen
// without its closed event; its closing requests the fresh one instead.
TEST(AdNetworkManager, ARequestWhileAnInterstitialIsOnTheScreenLeavesItThere) {
    AdScene ads;
    ads.network->ShowInterstitial();
    ads.network->RequestInterstitial();
    ASSERT_EQ(ads.fake->interstitials.size(), 1u);
    EXPECT_FALSE(ads.fake->interstitials[0]->destroyed);
    ads.fake->CloseInterstitial();
    EXPECT_EQ(ads.fake->interstitials.size(), 2u);
    ads.network->RequestInterstitial();
    ASSERT_EQ(ads.fake->interstitials.size(), 3u);
    EXPECT_TRUE(ads.fake->interstitials[1]->destroyed) << "one not on the screen is replaced";
}

TEST(SingletonBehaviour, ASecondCopyRemovesItselfBeforeItStarts) {
    AdScene ads;
    SceneObject& second = ads.engine.GetScene().CreateObject("SecondNetwork");
    AdNetworkManager& copy = second.AddBehaviour<AdNetworkManager>();
    // Joining an active object runs the duplicate check inside AddBehaviour, so the object is
    // marked before a frame has passed. The removal itself comes with StepFrame, after which
    // `second` and `copy` must not be used.
    EXPECT_TRUE(second.IsDestroying());
    EXPECT_FALSE(copy.IsEnabled());
    ads.engine.StepFrame();
    EXPECT_EQ(ads.engine.GetScene().Find("SecondNetwork"), nullptr);
    EXPECT_EQ(AdNetworkManager::Instance(ads.Engine()), ads.network);
    EXPECT_EQ(ads.fake->initialisedWith.size(), 1u) << "the copy never started";
    EXPECT_EQ(ads.fake->banners.size(), 1u);
}

// Built before the first frame, as the game scene is: the copy still must not start.
TEST(SingletonBehaviour, ACopyMadeBeforeTheFirstFrameNeverStarts) {
    // AdScene would step a frame before a second copy could be added, so the scene is put together
    // by hand.
    HeadlessEngine engine;
    std::ostringstream log;
    engine.GetEngine().SetLog(&log);
    auto sdk = std::make_unique<testing::FakeAdSdk>();
    testing::FakeAdSdk& fake = *sdk;
    engine.GetEngine().SetAdSdk(std::move(sdk));
    AdNetworkManager& first = engine.GetScene().CreateObject("A").AddBehaviour<AdNetworkManager>();
    engine.GetScene().CreateObject("B").AddBehaviour<AdNetworkManager>();
    engine.StepFrame();
    EXPECT_EQ(fake.initialisedWith.size(), 1u);
    EXPECT_EQ(AdNetworkManager::Instance(engine.GetEngine()), &first);
    EXPECT_EQ(engine.GetScene().Find("B"), nullptr);
}

// The instance belongs to an engine, not to the process: two scenes alive at once must each find
// their own manager.
TEST(SingletonBehaviour, NoneInTheSceneIsLoggedAndEachEngineHasItsOwn) {
    HeadlessEngine empty;
    std::ostringstream log;
    empty.GetEngine().SetLog(&log);
    EXPECT_EQ(AdNetworkManager::Instance(empty.GetEngine()), nullptr);
    EXPECT_EQ(log.str(), "AdNetworkManager cannot be found\n");

    AdScene one;
    AdScene two;
    EXPECT_EQ(AdNetworkManager::Instance(one.Engine()), one.network);
    EXPECT_EQ(AdNetworkManager::Instance(two.Engine()), two.network);
    // A destroyed instance is none: the next one found takes its place.
    one.network->Object().Destroy();
    one.engine.StepFrame();
    SceneObject& next = one.engine.GetScene().CreateObject("Next");
    AdNetworkManager& replacement = next.AddBehaviour<AdNetworkManager>();
    EXPECT_FALSE(next.IsDestroying());
    EXPECT_EQ(AdNetworkManager::Instance(one.Engine()), &replacement);
}

// AdsManager is gone after either round, which shows that the load did clear the scene and that
// the manager stayed because isDestroyOnLoad was false.
TEST(SingletonBehaviour, OnlyAnInstanceNotDestroyedOnLoadSurvivesASceneLoad) {
    for (const bool destroyOnLoad : {true, false}) {
        SCOPED_TRACE(destroyOnLoad);
        AdScene ads([&](AdNetworkManager& network) { network.isDestroyOnLoad = destroyOnLoad; });
        SceneLoader& loader = ads.Engine().GetSceneLoader();
        loader.Register("Next", [](Engine& engine) { engine.GetScene().CreateObject("NextScene"); });
        EXPECT_FALSE(loader.Load("Nowhere"));
        EXPECT_TRUE(loader.Load("Next"));
        ads.engine.StepFrame();
        EXPECT_NE(ads.engine.GetScene().Find("NextScene"), nullptr);
        EXPECT_EQ(ads.engine.GetScene().Find("AdsManager"), nullptr);
        EXPECT_EQ(ads.engine.GetScene().Find("AdNetworkManager") != nullptr, !destroyOnLoad);
    }
}

}  // namespace
}  // namespace chipfall
