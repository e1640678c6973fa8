// AdSettings: the publishing configuration of advertising — the unit and app ids, the test
// switch, the banner position and a switch that turns advertising off — read from ads.json in
// the player's data directory, so that no id is built into the program. The program reads it at
// start-up; the content hands it to the network manager it creates.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "ads/HouseAdNetwork.h"
#include "platform/AdSdk.h"

namespace chipfall {

class AdNetworkManager;

struct AdSettings {
    static constexpr const char* fileName = "ads.json";

    // Nothing is requested or shown.
    bool adsOff = false;
    // The test units serve on every platform; they are the house network's own.
    bool IsTest = true;
    AdPosition bannerPosition = AdPosition::Bottom;
    bool isDebug = false;
    std::string TestBanner{HouseAdNetwork::bannerUnit};
    std::string TestInsterstitial{HouseAdNetwork::interstitialUnit};
    std::string Android_AppId, Android_Banner, Android_Interstitial;
    std::string iOS_AppId, iOS_Banner, iOS_Interstitial;
    // Seconds the house network takes to load an advert.
    float houseLoadDelay = HouseAdNetwork::defaultLoadDelay;

    bool operator==(const AdSettings&) const = default;
};

// The settings written as the file holds them, every key present.
std::string WriteAdSettings(const AdSettings& settings);
// The settings of a file's text; keys left out keep their defaults. A reason when the text is not
// a JSON object of the known keys with values of their types.
std::variant<AdSettings, std::string> ParseAdSettings(std::string_view text);

// Reads `dir`/ads.json. A missing file is written with the defaults; one that cannot be read or
// parsed is kept aside as ads.json.broken-<UTC time> (where the directory allows), one line goes
// to `warnings`, and the defaults are used (and written anew). Temporary files of writes that
// were killed half-way are removed first. Never fails.
AdSettings LoadAdSettings(const std::filesystem::path& dir, std::ostream& warnings);
// The settings of the data directory the program uses (see ResolveDataDirectory); the defaults,
// with a warning, when there is none.
AdSettings LoadAdSettings(const std::optional<std::filesystem::path>& overrideDir, std::ostream& warnings);

// Gives the manager its ids, test switch, banner position and debug switch.
void ApplyAdSettings(const AdSettings& settings, AdNetworkManager& manager);

}  // namespace chipfall
