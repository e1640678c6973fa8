// `chipfall play` (and `chipfall` alone): the game in a window, opened straight into a level. The
// pieces that make what the window shows — the level start, the camera that fits the board, the
// baked sprites and the score line — are shared with `chipfall screenshot`, which draws the same
// frame without a window. main() calls RunPlay after parsing the command line.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

#include "platform/Vector2.h"

namespace chipfall {

class Camera;
class SdlRenderer;
class SessionAssistant;
class SpriteCatalog;
struct GameScene;
struct LevelProfile;

struct PlayOptions {
    std::optional<std::string> levelsDirectory;  // the level pack; found when not given
    std::optional<std::string> level;            // the level to open; the pack's first when not given
    std::optional<std::string> dataDirectory;    // progress and settings
    std::optional<uint64_t> seed;                // random numbers; from the clock when not given
    std::optional<int64_t> frames;               // quit after this many engine frames (smoke tests)
};

// Exit code: 0 when the player closed the window, 1 when the level (or, playing from the pack,
// any level of the pack) was refused or no window could be opened.
int RunPlay(const PlayOptions& options, std::ostream& out, std::ostream& err);

// Pixels per world unit of a view of `orthographicSize` on a screen `screenHeight` pixels high: the
// sprites baked at it are drawn one texel to one pixel, as sharp as they can be.
int ScreenPixelsPerUnit(float orthographicSize, int screenHeight);
// Bakes every sprite of the catalog at `pixelsPerUnit` and uploads it; "background" fills the screen.
void UploadSprites(SdlRenderer& renderer, const SpriteCatalog& catalog, int pixelsPerUnit);

// The score line over the top of the screen: score, level and moves left.
void DrawHud(SdlRenderer& renderer, const SessionAssistant& session, int levelNumber);

}  // namespace chipfall
