/*
 * Converts the advertising settings to JSON text and back, and looks after the file that holds
 * them. Tables pair key names with pointers to members, so the writer and the reader work from the
 * same list. Loading goes from the directory to the file's bytes to parsed settings, and a problem
 * on the way ends in defaults and a warning instead of an exception from the parser.
 * ApplyAdSettings then passes the manager its share.
 */
#include "ads/AdSettings.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <ostream>
#include <stdexcept>
#include <utility>

#include "ads/AdNetworkManager.h"
#include "platform/DataDirectory.h"
#include "platform/PreferenceFile.h"

namespace chipfall {

namespace {

using Json = nlohmann::ordered_json;

// Pairs a key in the file with the member it fills; settings.*entry.field reaches that member in
// whichever settings object is at hand.
struct BoolKey {
    const char* name;
    bool AdSettings::*field;
};
struct TextKey {
    const char* name;
    std::string AdSettings::*field;
};

// A row here is enough for a switch to be both written and read; the same goes for the texts
// below.
constexpr BoolKey boolKeys[] = {
    {"adsOff", &AdSettings::adsOff},
    {"IsTest", &AdSettings::IsTest},
    {"isDebug", &AdSettings::isDebug},
};
constexpr TextKey textKeys[] = {
    {"TestBanner", &AdSettings::TestBanner},
    {"TestInsterstitial", &AdSettings::TestInsterstitial},
    {"Android_AppId", &AdSettings::Android_AppId},
    {"Android_Banner", &AdSettings::Android_Banner},
    {"Android_Interstitial", &AdSettings::Android_Interstitial},
    {"iOS_AppId", &AdSettings::iOS_AppId},
    {"iOS_Banner", &AdSettings::iOS_Banner},
    {"iOS_Interstitial", &AdSettings::iOS_Interstitial},
};
// These two keys need checks of their own, so they are handled by hand in ReadKey and
// WriteAdSettings, not through a table.
constexpr const char* positionKey = "bannerPosition";
constexpr const char* delayKey = "houseLoadDelay";
// Longer than anyone would wait for an advert: a typo rather than a choice.
constexpr double maxLoadDelay = 600;

// Any value but Top is written as "Bottom", so the name is one that ReadKey accepts.
std::string_view PositionName(AdPosition position) {
    return position == AdPosition::Top ? "Top" : "Bottom";
}

std::string Quoted(std::string_view key) {
    return "\"" + std::string(key) + "\"";
}

// Stores one key's value and returns nothing, or returns the reason it was refused. Types are
// checked before get, which throws on a mismatch. The reasons are worded to fit inside the
// brackets of the loader's warning.
std::optional<std::string> ReadKey(AdSettings& settings, const std::string& key, const nlohmann::json& value) {
    for (const BoolKey& entry : boolKeys) {
        if (key != entry.name) continue;
        if (!value.is_boolean()) return Quoted(key) + " is not true or false";
        settings.*entry.field = value.get<bool>();
        return std::nullopt;
    }
    for (const TextKey& entry : textKeys) {
        if (key != entry.name) continue;
        if (!value.is_string()) return Quoted(key) + " is not a string";
        settings.*entry.field = value.get<std::string>();
        return std::nullopt;
    }
    if (key == positionKey) {
        if (value == "Top") {
            settings.bannerPosition = AdPosition::Top;
        } else if (value == "Bottom") {
            settings.bannerPosition = AdPosition::Bottom;
        } else {
            return Quoted(key) + " is not \"Top\" or \"Bottom\"";
        }
        return std::nullopt;
    }
    if (key == delayKey) {
        // is_number comes first because get<double> throws on other types. Both ends are allowed:
        // 0 and 600 pass, 600.5 is refused.
        if (!value.is_number() || !std::isfinite(value.get<double>()) || value.get<double>() < 0 ||
            value.get<double>() > maxLoadDelay)
            return Quoted(key) + " is not a number of seconds from 0 to " + std::to_string(int(maxLoadDelay));
        settings.houseLoadDelay = value.get<float>();
        return std::nullopt;
    }
    // Dumping the key as JSON quotes it and escapes control and non-ASCII characters, so a key
    // containing a newline still leaves the warning on one line.
    return "it has an unknown key " + nlohmann::json(key).dump(-1, ' ', true, nlohmann::json::error_handler_t::replace);
}

// A failed write costs only a warning: the caller already holds the settings and goes on with
// them.
void Write(const std::filesystem::path& path, const AdSettings& settings, std::ostream& warnings) {
    try {
        preference_file::WriteAtomically(path, WriteAdSettings(settings), PreferenceStore::FileSystem::Real(),
                                         "the advertising settings");
    } catch (const std::runtime_error& error) {
        warnings << "warning: " << error.what() << '\n' << std::flush;
    }
}

}  // namespace

std::string WriteAdSettings(const AdSettings& settings) {
    // The ordered JSON type keeps keys as inserted: the switches, the position, the texts, then
    // the delay.
    Json document;
    for (const BoolKey& entry : boolKeys) document[entry.name] = settings.*entry.field;
    document[positionKey] = PositionName(settings.bannerPosition);
    for (const TextKey& entry : textKeys) document[entry.name] = settings.*entry.field;
    document[delayKey] = settings.houseLoadDelay;
    return document.dump(2) + "\n";
}

std::variant<AdSettings, std::string> ParseAdSettings(std::string_view text) {
    // With exceptions turned off, bad text, an empty file included, gives a discarded value that
    // the next line tests for.
    const nlohmann::json document = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (document.is_discarded()) return std::string("it is not valid JSON");
    if (!document.is_object()) return std::string("it is not a JSON object");
    AdSettings settings;
    for (const auto& [key, value] : document.items()) {
        // The first bad key rejects the whole text, and values already read are dropped with it.
        // An empty object passes and gives the defaults.
        if (auto reason = ReadKey(settings, key, value)) return std::move(*reason);
    }
    return settings;
}

AdSettings LoadAdSettings(const std::filesystem::path& dir, std::ostream& warnings) {
    const std::filesystem::path path = dir / AdSettings::fileName;
    const PreferenceStore::FileSystem fileSystem = PreferenceStore::FileSystem::Real();
    // A write killed half-way leaves its temporary file beside the settings, as a save does.
    preference_file::RemoveStaleTemporaries(dir, AdSettings::fileName);
    preference_file::Contents contents = preference_file::Read(path, fileSystem);
    if (std::holds_alternative<preference_file::NoFile>(contents)) {
        const AdSettings defaults;
        Write(path, defaults, warnings);
        return defaults;
    }
    std::string reason;
    if (auto* bytes = std::get_if<std::string>(&contents)) {
        auto parsed = ParseAdSettings(*bytes);
        if (auto* settings = std::get_if<AdSettings>(&parsed)) return std::move(*settings);
        reason = std::get<std::string>(parsed);
    } else {
        reason = std::get<preference_file::Unusable>(contents).reason;
    }
    // The unusable file is moved away before the defaults are written, so the player's text is not
    // overwritten.
    const std::filesystem::path aside = preference_file::BrokenName(path, fileSystem.now());
    std::error_code error;
    std::filesystem::rename(path, aside, error);
    if (error) {
        warnings << "warning: the advertising settings " << preference_file::Quoted(path) << " cannot be read ("
                 << reason << ") nor moved to " << preference_file::Quoted(aside) << " (" << error.message()
                 << "); using the defaults\n"
                 << std::flush;
        // The old file is still in place here, so nothing is written over it.
        return AdSettings{};
    }
    warnings << "warning: the advertising settings " << preference_file::Quoted(path) << " cannot be read ("
             << reason << "); kept them as " << preference_file::Quoted(aside) << " and using the defaults\n"
             << std::flush;
    const AdSettings defaults;
    Write(path, defaults, warnings);
    return defaults;
}

AdSettings LoadAdSettings(const std::optional<std::filesystem::path>& overrideDir, std::ostream& warnings) {
    std::filesystem::path dir;
    try {
        dir = ResolveDataDirectory(overrideDir);
        CreateDataDirectory(dir);
    } catch (const std::runtime_error& error) {
        warnings << "warning: " << error.what() << "; advertising uses its default settings\n" << std::flush;
        return AdSettings{};
    }
    // dir is a plain path, so this picks the overload above and does not call itself.
    return LoadAdSettings(dir, warnings);
}

// Call this before the manager starts, since Initialize copies the ids in use from these fields.
// adsOff and houseLoadDelay have no counterpart in the manager and are left to the caller.
void ApplyAdSettings(const AdSettings& settings, AdNetworkManager& manager) {
    manager.IsTest = settings.IsTest;
    manager.bannerPosition = settings.bannerPosition;
    manager.isDebug = settings.isDebug;
    manager.TestBanner = settings.TestBanner;
    manager.TestInsterstitial = settings.TestInsterstitial;
    manager.Android_AppId = settings.Android_AppId;
    manager.Android_Banner = settings.Android_Banner;
    manager.Android_Interstitial = settings.Android_Interstitial;
    manager.iOS_AppId = settings.iOS_AppId;
    manager.iOS_Banner = settings.iOS_Banner;
    manager.iOS_Interstitial = settings.iOS_Interstitial;
}

}  // namespace chipfall
