// `chipfall screenshot`: one level played headless with the fixed frame step and scripted swaps,
// then, if asked, taken to a page, drawn as the window would show it and written as a PNG — for
// the README, for looking at the art and the pages, and for checking what a change does to the
// screen. main() calls RunScreenshot.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/HeadlessGame.h"

namespace chipfall {

struct ScreenshotOptions {
    std::filesystem::path level;
    std::filesystem::path out;
    int width = 540;  // pixels, the window's default size
    int height = 960;
    int64_t frames = 0;  // extra, before the board first comes to rest
    uint64_t seed = 1;
    // Swaps and boosters, in the order the player makes them.
    std::vector<PlayerAction> actions;
    // Frames after the last action's drag or tap, drawn while it still plays out; none: once the
    // board is still.
    std::optional<int64_t> after;
    // The page to show after the swaps; the level's own screen ("Field") when none.
    std::optional<std::string> page;
    // The developer overlay shown over it all.
    bool overlay = false;
    // Advertising as the data directory's settings file says (the defaults without one): the house
    // banner and full-screen advert where the session asks for them.
    bool ads = false;
    // The player's files, for a picture of stored progress (the map's stars and locks) and
    // settings; without one the game starts from nothing and keeps it in memory.
    std::optional<std::filesystem::path> dataDirectory;
    // Asked between frames; when it holds no picture is made (see HeadlessGameOptions).
    std::function<bool()> stopRequested;
};

// "WxH" with both from 1 to 8192; none for anything else.
std::optional<std::pair<int, int>> ParseSize(std::string_view text);

// Exit code: 0 with the picture written; 1 when the level was refused, a swap could not be
// carried out, the board never came to rest, the page does not exist or never came up, or the
// picture could not be made or written.
int RunScreenshot(const ScreenshotOptions& options, std::ostream& out, std::ostream& err);

}  // namespace chipfall
