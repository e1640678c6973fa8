// `chipfall play` (and `chipfall` alone): the game in a window, opened on the level list, or on a
// level's popup when one is named. The baked sprites are shared with `chipfall screenshot`, which
// draws the same frame without a window. main() calls RunPlay after parsing the command line.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Vector2.h"

namespace chipfall {

class Camera;
class Engine;
class LevelProfile;
class SdlRenderer;
class SortingLayers;
class SpriteCatalog;
struct GameScene;

struct PlayOptions {
    std::optional<std::string> levelsDirectory;  // the level pack; found when not given
    std::optional<std::string> level;            // the level to open; the pack's first when not given
    std::optional<std::string> dataDirectory;    // progress and settings
    std::optional<uint64_t> seed;                // random numbers; from the clock when not given
    // Quit after this many engine frames (smoke tests); a level named is then started at once.
    std::optional<int64_t> frames;
    // Items added to the player's counts (and saved) before the game opens, for trying boosters.
    std::vector<std::pair<std::string, int>> grants;
    // The developer overlay shown from the start (F1 toggles it).
    bool overlay = false;
    // The waiting screen first, while the first full-screen advert loads (not with ads off).
    bool waitingScreen = false;
};

// Exit code: 0 when the player closed the window, 1 when the level, or any level of the pack,
// was refused, no pack was found without a level named, or no window could be opened.
int RunPlay(const PlayOptions& options, std::ostream& out, std::ostream& err);

// Pixels per world unit of a view of `orthographicSize` on a screen `screenHeight` pixels high: the
// sprites baked at it are drawn one texel to one pixel, as sharp as they can be.
int ScreenPixelsPerUnit(float orthographicSize, int screenHeight);
// Pixels per canvas unit of the pages on the engine's screen now: the UI pictures baked at it are
// drawn one texel to one pixel.
float UIPixelsPerUnit(const Engine& engine);
// Bakes every sprite of the catalog at `pixelsPerUnit` (the UI's at `uiPixelsPerUnit`) and
// uploads it; "background" fills the screen. World sprites are baked again from the catalog, which
// must outlive the renderer, at the size the renderer draws them once the camera rests.
void UploadSprites(SdlRenderer& renderer, const SpriteCatalog& catalog, int pixelsPerUnit, float uiPixelsPerUnit);
// The board's cells lie on the first layer, over the background: both are drawn once into a
// picture kept from frame to frame, and again only when they change. The chips and walls on the
// second are kept too while the board rests.
inline constexpr const char* stillBoardLayer = "Slots";
inline constexpr const char* restingBoardLayer = "Chips";
void KeepBoardStill(SdlRenderer& renderer, const SortingLayers& layers);

}  // namespace chipfall
