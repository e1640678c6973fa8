// Checks on the command line's values, given to CLI11 options with ->check(...). CLI11 on its own
// wraps "-1" into an unsigned option, saturates a number past 64 bits, and reads hexadecimal and
// "nan"; these turn such typos into usage errors (exit 2) before a value is converted. main() uses
// them for every subcommand.
#pragma once

#include <CLI/CLI.hpp>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace chipfall {

// A seed: a decimal number from 0 to 2^64 - 1.
CLI::Validator SeedNumber();
// A count of frames and the like: a decimal number from `min` to 2^63 - 1.
CLI::Validator WholeNumberFrom(int64_t min);
// A duration: a finite number of seconds above 0.
CLI::Validator PositiveSeconds();
// A swap: X,Y,SIDE with SIDE one of Top, Bottom, Right, Left.
CLI::Validator SwapText();
// Items given for trying things out: ITEM=N with ITEM one of the inventory's items ("cut",
// "finger", "freebombs", "shake", "switch", "move", "time") and N from 1 to maxGrant.
inline constexpr int maxGrant = 1000000;
std::optional<std::pair<std::string, int>> ParseGrant(const std::string& text);
CLI::Validator GrantText();
// A booster: NAME, NAME@X,Y (cut, finger) or NAME@X,Y,SIDE (switch).
CLI::Validator BoosterText();

}  // namespace chipfall
