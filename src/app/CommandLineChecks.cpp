/*
 * Builds the checks that CLI11 runs on option values. Each one tries the text with a strict parser
 * and returns an empty string to accept it, or the usage message to refuse it. The text itself is
 * left as it was, so the check and the later conversion see the same value.
 */
#include "CommandLineChecks.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <system_error>

#include "content/HeadlessGame.h"
#include "platform/ItemInventory.h"

namespace chipfall {

namespace {

// Decimal digits only, with a leading minus where the type has one: no sign "+", no spaces, no
// "0x", nothing after the number, and no value the type cannot hold.
template <class Integer>
std::optional<Integer> ParseDecimal(const std::string& text) {
    Integer value{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // Both tests are needed: "12x" parses as 12 without an error but stops before the end, while a
    // number too large for the type is read to its end and reports an error.
    if (error != std::errc() || stop != end) return std::nullopt;
    return value;
}

}  // namespace

CLI::Validator SeedNumber() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            // The unsigned type makes "-1" fail here, since a minus is accepted for signed types
            // only.
            if (ParseDecimal<uint64_t>(text)) return {};
            return "expected a seed from 0 to 18446744073709551615, not " + text;
        },
        "SEED");
}

CLI::Validator WholeNumberFrom(int64_t min) {
    return CLI::Validator(
        [min](std::string& text) -> std::string {
            // With a `min` of 1, "0" parses but is refused by the comparison.
            if (const auto value = ParseDecimal<int64_t>(text); value && *value >= min) return {};
            return "expected a whole number from " + std::to_string(min) + " to 9223372036854775807, not " +
                   text;
        },
        "N>=" + std::to_string(min));
}

CLI::Validator PositiveSeconds() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            // strtod reads what a user may write (0.5, 1e-2, 1/60 is not a number); from_chars for
            // doubles is not in every standard library the game is built with.
            char* stop = nullptr;
            const double seconds = std::strtod(text.c_str(), &stop);
            // An empty text stops at its own end, so it needs its own test. "2s" stops early, and
            // "inf", "nan" and an overflowing "1e999" are not finite.
            if (!text.empty() && stop == text.c_str() + text.size() && std::isfinite(seconds) && seconds > 0)
                return {};
            return "expected a number of seconds above 0, not " + text;
        },
        "SECONDS>0");
}

CLI::Validator SwapText() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            if (ParseSwap(text)) return {};
            return "expected X,Y,SIDE with SIDE Top, Bottom, Right or Left, such as 3,4,Right, not " + text;
        },
        "X,Y,SIDE");
}

// Splits at the first '=': "cut=5" gives "cut" and 5, while "cut=5=6" leaves "5=6" as the count
// and is refused. The item name must match exactly, including case.
std::optional<std::pair<std::string, int>> ParseGrant(const std::string& text) {
    const size_t equals = text.find('=');
    if (equals == std::string::npos) return std::nullopt;
    const std::string item = text.substr(0, equals);
    const auto count = ParseDecimal<int>(text.substr(equals + 1));
    const auto& items = ItemInventory::startingItems;
    if (std::find(items.begin(), items.end(), item) == items.end()) return std::nullopt;
    if (!count || *count < 1 || *count > maxGrant) return std::nullopt;
    return std::pair{item, *count};
}

CLI::Validator GrantText() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            if (ParseGrant(text)) return {};
            return "expected ITEM=N with ITEM one of cut, finger, freebombs, shake, switch, move, time and N from "
                   "1 to " + std::to_string(maxGrant) + ", not " + text;
        },
        "ITEM=N");
}

CLI::Validator BoosterText() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            std::string why;
            // The parser gives the reason itself, so the message can name the part that is wrong.
            if (ParseBooster(text, &why)) return {};
            return why;
        },
        "NAME[@X,Y[,SIDE]]");
}

}  // namespace chipfall
