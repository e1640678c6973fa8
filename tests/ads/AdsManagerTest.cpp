/*
 * Checks the timing of AdsManager, the front that shows adverts, by stepping engine time and
 * counting what the FakeAdSdk was asked. ShowAds shows the banner and, unless isLoadingAds is set,
 * an interstitial; the flag then holds for nine seconds, with one more interstitial requested
 * after four. DelayShowBanner requests a banner at once and shows it about three seconds later,
 * unless play has been pressed.
 */
#include <gtest/gtest.h>

#include "ads/AdScene.h"
#include "ads/AdsManager.h"
#include "platform/SceneObject.h"

namespace chipfall {
namespace {

using testing::AdScene;

TEST(AdsManager, StartsAsTheInstance) {
    AdScene ads;
    EXPECT_EQ(AdsManager::instance, ads.front);
}

TEST(AdsManager, TwoCallsWithinNineSecondsShowOneInterstitialAndTheBannerTwice) {
    AdScene ads;
    ads.fake->LoadBanner();
    ads.front->ShowAds();
    ads.engine.StepSeconds(1);
    ads.fake->CloseInterstitial();
    // Seven seconds after the first call the flag still holds; the 2.1 further down make it 9.1.
    ads.engine.StepSeconds(6);
    ads.front->ShowAds();
    EXPECT_EQ(ads.fake->InterstitialsShown(), 1);
    EXPECT_EQ(ads.network->GetCalls().bannerShows, 2);
    EXPECT_EQ(ads.fake->banners[0]->shows, 2);
    EXPECT_EQ(ads.LogCount("Load ads"), 1);
    // Nine seconds after the first, the next call shows one again.
    ads.engine.StepSeconds(2.1);
    EXPECT_FALSE(ads.front->isLoadingAds);
    ads.front->ShowAds();
    EXPECT_EQ(ads.fake->InterstitialsShown(), 2);
    EXPECT_EQ(ads.LogCount("Load ads"), 2);
}

TEST(AdsManager, LoadAdsRequestsOneMoreInterstitialAfterFourSeconds) {
    AdScene ads;
    ads.front->ShowAds();
    ads.fake->CloseInterstitial();
    // One from the start and one from closing; the routine's own request makes the third, between
    // 3.9 and 4.1 seconds.
    ASSERT_EQ(ads.fake->interstitials.size(), 2u);
    ads.engine.StepSeconds(3.9);
    EXPECT_EQ(ads.fake->interstitials.size(), 2u);
    ads.engine.StepSeconds(0.2);
    EXPECT_EQ(ads.fake->interstitials.size(), 3u);
    EXPECT_TRUE(ads.front->isLoadingAds);
    ads.engine.StepSeconds(5);
    EXPECT_FALSE(ads.front->isLoadingAds);
}

TEST(AdsManager, WithoutANetworkManagerThereIsNoAdvertAndTheCallerGoesOn) {
    AdScene ads;
    ads.network->Object().Destroy();
    ads.engine.StepFrame();
    ads.front->ShowAds();
    ads.front->HidenBanner();
    EXPECT_GE(ads.LogCount("AdNetworkManager cannot be found"), 1);
    ads.engine.StepSeconds(10);
    EXPECT_FALSE(ads.front->isLoadingAds);
}

// Its object switched off in the middle of LoadAds ends the routine: the nine seconds end too.
TEST(AdsManager, ASwitchedOffFrontDoesNotStayLoadingForEver) {
    AdScene ads;
    ads.front->ShowAds();
    ads.front->Object().SetActive(false);
    ads.front->Object().SetActive(true);
    EXPECT_FALSE(ads.front->isLoadingAds);
    // No engine time has passed since the first call, so the second showing proves that the
    // switching cleared the flag, not the wait.
    ads.fake->CloseInterstitial();
    ads.front->ShowAds();
    EXPECT_EQ(ads.fake->InterstitialsShown(), 2);
}

TEST(AdsManager, ThePlayButtonHidesTheBannerAndKeepsTheDelayedOneAway) {
    AdScene ads([](AdNetworkManager& network) { network.isRequestBannerOnStart = false; });
    ads.front->StartRoutine(ads.front->DelayShowBanner());
    ASSERT_EQ(ads.fake->banners.size(), 1u);
    ads.fake->LoadBanner();
    EXPECT_FALSE(ads.fake->banners[0]->visible) << "not wanted yet";
    ads.engine.StepSeconds(3.1);
    EXPECT_TRUE(ads.network->showBanner);
    EXPECT_TRUE(ads.fake->banners[0]->visible);

    ads.front->BtnPlayClickHiddenAds();
    EXPECT_TRUE(ads.front->isClickedPlay);
    EXPECT_FALSE(ads.fake->banners[0]->visible);
    // The second run finds a banner already requested, hence the log line, and leaves it hidden
    // because isClickedPlay is set.
    ads.front->StartRoutine(ads.front->DelayShowBanner());
    ads.engine.StepSeconds(3.1);
    EXPECT_FALSE(ads.fake->banners[0]->visible);
    EXPECT_EQ(ads.LogCount("banner is requested"), 1);
}

}  // namespace
}  // namespace chipfall
