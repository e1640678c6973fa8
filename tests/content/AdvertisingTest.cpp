// The game's advertising end to end: the session asking on a win and on an offer, the house
// network drawing over the pages, the settings switching it off, and the run's report of it.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "ads/AdNetworkManager.h"
#include "ads/AdSettings.h"
#include "ads/AdsManager.h"
#include "ads/GameAdv.h"
#include "backends/headless/ScriptedInput.h"
#include "content/Advertising.h"
#include "content/GameScene.h"
#include "content/HeadlessGame.h"
#include "content/LevelFile.h"
#include "content/Scenario.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/SceneLoader.h"
#include "platform/UIButton.h"
#include "platform/UIText.h"
#include "screens/UIServer.h"
#include "session/SessionAssistant.h"

namespace chipfall {
namespace {

const std::filesystem::path levels = std::filesystem::path(CHIPFALL_FIXTURES_DIR) / "levels";

// Won by its one swap; lost when two seconds run out.
const std::filesystem::path wonBySwap = levels / "end_score_moves.json";
const SwapRequest winningSwap{2, 0, Side::Right};
const std::filesystem::path outOfTime = levels / "end_score_time.json";

// Gives a test a headless game together with a log of its own, built from a level path and advert
// settings that default to a plain AdSettings. Tests reach the ads, the network and the session
// through run->GetGame(), and look up the drawn objects by name with Find.
class AdvertisedGame {
public:
    explicit AdvertisedGame(const std::filesystem::path& level, AdSettings settings = {}) {
        HeadlessGameOptions options;
        options.advertising = settings;
        run = std::make_unique<HeadlessGame>(LoadLevelFile(level), options);
        run->GetEngine().GetEngine().SetLog(&log);
    }
    Scene& GetScene() { return run->GetEngine().GetScene(); }
    SceneObject* Find(const char* name) { return GetScene().Find(name); }
    bool PlayToResult() {
        int64_t frames = 20000;
        return run->PlayToResult(frames);
    }

    // Declared before run because members are destroyed in reverse order: the game, whose engine
    // was handed a pointer to this stream, goes first. With the two swapped, the engine would
    // point at a dead stream while it is torn down.
    std::ostringstream log;
    std::unique_ptr<HeadlessGame> run;
};

TEST(Advertising, AWinShowsTheHouseInterstitialOverTheWinPageAndTheBanner) {
    AdvertisedGame play(wonBySwap);
    int64_t frames = 5000;
    // The board must be at rest before the swap. The frames stepped here also give the network
    // time to load, so the two null checks show that loading by itself puts nothing on the screen.
    ASSERT_TRUE(play.run->Settle(frames));
    EXPECT_EQ(play.Find("HouseInterstitial"), nullptr);
    EXPECT_EQ(play.Find("HouseBanner"), nullptr) << "loaded, but not wanted before the session asks";
    play.run->Swap(winningSwap);
    ASSERT_TRUE(play.PlayToResult());
    ASSERT_EQ(play.run->Outcome(), "won");
    ASSERT_NE(play.Find("HouseInterstitial"), nullptr);
    ASSERT_NE(play.Find("HouseBanner"), nullptr);
    EXPECT_EQ(play.run->GetGame().ads->GetShowAdsCalls(), 1);

    // Nothing of the win page can be pressed through the card; its close button closes it.
    const Vector2 screen = play.run->GetScreenSize();
    SceneObject* hit = play.run->GetEngine().GetEngine().GetCanvas().Raycast(play.GetScene(), screen * 0.5f);
    ASSERT_NE(hit, nullptr);
    bool underCard = false;
    // The ray may hit a child of the card, so the walk goes up through the parents and is
    // satisfied when the card is the hit object or one of its ancestors.
    for (SceneObject* at = hit; at; at = at->GetParent()) underCard |= at->GetName() == "HouseInterstitial";
    EXPECT_TRUE(underCard) << hit->GetName();
    SceneObject* close = play.Find("Close");
    ASSERT_NE(close, nullptr);
    close->GetBehaviour<UIButton>()->Click();
    // Click calls the button directly, without pointer input; these frames let the close take
    // effect before the card is looked up again.
    play.run->GetEngine().StepFrames(2);
    EXPECT_EQ(play.Find("HouseInterstitial"), nullptr);
    EXPECT_EQ(play.run->GetGame().adNetwork->GetCalls().interstitialsClosed, 1);
    EXPECT_EQ(play.run->GetGame().adNetwork->GetCalls().interstitialRequests, 2) << "a fresh one after the close";
    EXPECT_NE(play.Find("HouseBanner"), nullptr) << "the banner stays";
}

TEST(Advertising, TheBannerSitsInItsBandAtTheEdgeItIsSetTo) {
    for (const AdPosition position : {AdPosition::Bottom, AdPosition::Top}) {
        AdSettings settings;
        settings.bannerPosition = position;
        AdvertisedGame play(wonBySwap, settings);
        play.run->GetEngine().StepSeconds(2);
        // The banner is asked for straight from the ads manager, so no win is needed. The two
        // seconds before leave time for it to load, and the frame after lets it appear before its
        // rectangle is read.
        play.run->GetGame().ads->ShowBanner();
        play.run->GetEngine().StepFrame();
        SceneObject* banner = play.Find("HouseBanner");
        ASSERT_NE(banner, nullptr);
        const Rect rect = banner->GetBehaviour<RectTransform>()->GetScreenRect();
        const Vector2 screen = play.run->GetScreenSize();
        EXPECT_GT(rect.width, screen.x * 0.8f);
        EXPECT_LT(rect.height, screen.y * 0.1f);
        // Screen y grows upwards: on a screen 1920 high, a bottom banner must start below 38.4 and
        // a top one must end above 1881.6, and either must be less than 192 high.
        if (position == AdPosition::Bottom) {
            EXPECT_LT(rect.y, screen.y * 0.02f);
        } else {
            EXPECT_GT(rect.y + rect.height, screen.y * 0.98f);
        }
    }
}

TEST(Advertising, AnOfferAsksForAdvertsAsTheLimitRunsOut) {
    AdvertisedGame play(outOfTime);
    // No swap is made, so the time limit runs out by itself. Stepping stops at the first frame
    // where the session waits, with the offer still unanswered, and the test fails if 2000 frames
    // do not get there.
    ASSERT_TRUE(play.run->GetEngine().StepUntil([&] { return play.run->GetGame().session->wait; }, 2000));
    EXPECT_EQ(play.run->GetGame().ads->GetShowAdsCalls(), 1);
    EXPECT_NE(play.Find("HouseInterstitial"), nullptr);
    EXPECT_NE(play.Find("HouseBanner"), nullptr);
}

TEST(Advertising, WithAdsOffNothingIsMadeRequestedOrShown) {
    AdSettings settings;
    settings.adsOff = true;
    AdvertisedGame play(wonBySwap, settings);
    // With no ads manager the session's own pointer is null as well; the win played further down
    // shows that the session still gets to its result that way.
    EXPECT_EQ(play.run->GetGame().ads, nullptr);
    EXPECT_EQ(play.run->GetGame().session->advertising, nullptr);
    EXPECT_NE(dynamic_cast<NoAdSdk*>(&play.run->GetEngine().GetEngine().GetAdSdk()), nullptr);
    int64_t frames = 5000;
    ASSERT_TRUE(play.run->Settle(frames));
    play.run->Swap(winningSwap);
    ASSERT_TRUE(play.PlayToResult());
    EXPECT_EQ(play.run->Outcome(), "won");
    EXPECT_EQ(play.Find("HouseAds"), nullptr);
    EXPECT_EQ(play.Find("AdNetworkManager"), nullptr);
    EXPECT_EQ(play.log.str().find("Load ads"), std::string::npos);
}

TEST(Advertising, TheRunReportsTheAdCallsTheSameEveryTime) {
    ScenarioOptions options;
    options.level = wonBySwap;
    options.actions = {winningSwap};
    options.untilEnd = true;
    options.advertising = AdSettings{};
    const ScenarioResult first = RunScenario(options);
    ASSERT_TRUE(first.ended);
    const auto& ads = first.report["ads"];
    EXPECT_EQ(ads["on"], true);
    EXPECT_EQ(ads["showAds"], 1);
    EXPECT_EQ(ads["bannerShown"], 1);
    EXPECT_EQ(ads["interstitialsShown"], 1);
    EXPECT_EQ(ads["requests"]["banner"], 1);
    // One request here against two in the win test: nothing closes the card in this scenario, so
    // no fresh one is asked for.
    EXPECT_EQ(ads["requests"]["interstitial"], 1);
    // Whole reports are compared and both runs share one process, so state left behind by the
    // first run would show up as a difference in the second.
    EXPECT_EQ(RunScenario(options).report, first.report);

    options.advertising = std::nullopt;
    EXPECT_EQ(RunScenario(options).report["ads"], (nlohmann::ordered_json{{"on", false}}));
}

// The waiting screen first, then the game loaded by name: the game's advertising is the one
// network manager made before it, kept across the load.
TEST(Advertising, TheWaitingScreenLoadsTheGameWhichKeepsItsNetworkManager) {
    // These two flags are static and outlive the engine, so they are set before the waiting screen
    // is built and set again at the end for the tests that follow in the same process.
    GameAdv::IsShowAdvFull = true;
    GameAdv::_isLoading = true;
    HeadlessEngine engine;
    std::ostringstream log;
    engine.GetEngine().SetLog(&log);
    ScriptedInput input(engine.GetEngine());
    const AdSettings settings;
    std::optional<GameScene> game;
    // The loader calls this when the name is loaded, so it has to be registered before the touch.
    // It captures game and settings by reference, and both live to the end of the test; game stays
    // empty until the load, which is what has_value checks later.
    engine.GetEngine().GetSceneLoader().Register("Game", [&](Engine& into) {
        GameSceneOptions options;
        options.synthesiseSound = false;
        options.advertising = settings;
        game = BuildGameScene(into, options);
    });
    BuildWaitingScreen(engine.GetEngine(), settings, "Game");
    AdNetworkManager* network = AdNetworkManager::Instance(engine.GetEngine());
    ASSERT_NE(network, nullptr);
    engine.StepSeconds(1.5);
    EXPECT_EQ(engine.GetScene().Find("Info")->GetBehaviour<UIText>()->text, "TOUCH TO CONTINUE");
    input.Press({540, 960}).Wait(2).Release();
    engine.StepFrames(4);
    ASSERT_TRUE(game.has_value());
    EXPECT_EQ(game->adNetwork, network);
    EXPECT_EQ(game->session->advertising, game->ads);
    EXPECT_EQ(engine.GetScene().FindAll("AdNetworkManager").size(), 1u) << "the game's copy removed itself";
    EXPECT_EQ(engine.GetScene().Find("WaitingScreen"), nullptr);
    EXPECT_NE(engine.GetScene().Find("HouseAds"), nullptr);
    EXPECT_EQ(engine.GetEngine().GetSceneLoader().GetCurrentName(), "Game");
    GameAdv::IsShowAdvFull = true;
    GameAdv::_isLoading = true;
}

}  // namespace
}  // namespace chipfall
