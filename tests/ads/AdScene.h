// AdScene: a headless engine with a FakeAdSdk installed, an advertising network manager made as
// the content makes it, and the front beside it, for the tests of advertising; the log is kept.
#pragma once

#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "ads/AdNetworkManager.h"
#include "ads/AdsManager.h"
#include "backends/headless/HeadlessEngine.h"
#include "platform/SceneObject.h"
#include "ads/FakeAdSdk.h"

namespace chipfall::testing {

class AdScene {
public:
    explicit AdScene(const std::function<void(AdNetworkManager&)>& configure = {}) {
        auto sdk = std::make_unique<FakeAdSdk>();
        fake = sdk.get();
        Engine().SetAdSdk(std::move(sdk));
        Engine().SetLog(&log);
        SceneObject& object = engine.GetScene().CreateObject("AdNetworkManager");
        object.SetActive(false);
        network = &object.AddBehaviour<AdNetworkManager>();
        network->isDebug = true;
        network->IsTest = true;
        network->TestBanner = "test-banner";
        network->TestInsterstitial = "test-interstitial";
        if (configure) configure(*network);
        object.SetActive(true);
        front = &engine.GetScene().CreateObject("AdsManager").AddBehaviour<AdsManager>();
        // Start: the manager initialises and requests.
        engine.StepFrame();
    }

    chipfall::Engine& Engine() { return engine.GetEngine(); }
    // The log's lines that are exactly `line`.
    int LogCount(const std::string& line) const {
        std::istringstream lines(log.str());
        int count = 0;
        for (std::string text; std::getline(lines, text);) count += text == line;
        return count;
    }

    HeadlessEngine engine;
    std::ostringstream log;
    FakeAdSdk* fake = nullptr;
    AdNetworkManager* network = nullptr;
    AdsManager* front = nullptr;
};

}  // namespace chipfall::testing
