// SpriteArt: bakes a picture for every sprite of the catalog, drawn by code at the size the
// sprite has in the world. The window and headless backends call BakeSprites once at start-up
// and upload the pictures as textures; nothing is loaded from files.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "content/art/Image.h"

namespace chipfall {

class SpriteCatalog;
struct SpriteInfo;

// 170 pixels per world unit keeps a 0.62-unit chip about 105 pixels wide: sharp on a
// 1080 × 1920 screen that shows a 9-column board of 0.7-unit cells across most of its width.
constexpr int defaultPixelsPerUnit = 170;
// The background is a soft gradient with blurred lights that a renderer stretches over the whole
// screen, so it is baked at a quarter of the resolution (about 460 × 820 at the default).
constexpr int backgroundReduction = 4;
// Sprites are baked for the screen they are shown on within these bounds, which keep a tiny
// window legible and a huge one (or a camera zoomed far in) from baking for seconds.
constexpr int minBakedPixelsPerUnit = 48;
constexpr int maxBakedPixelsPerUnit = 340;

struct SpriteSize {
    int width = 0;
    int height = 0;

    constexpr bool operator==(const SpriteSize&) const = default;
};

// World size × pixels per unit, rounded, at least 1 × 1 (the background at its reduced scale). UI
// sprites are sized in canvas units: their size × `uiScale`, the canvas's pixels per unit.
SpriteSize BakedSize(std::string_view name, const SpriteInfo& info, float pixelsPerUnit, float uiScale = 1);

bool HasSpriteArt(std::string_view name);
// The picture of one sprite; a name without a drawing is refused (std::invalid_argument).
Image BakeSprite(std::string_view name, SpriteSize size);

// The picture of a world sprite for a view of `pixelsPerUnit`, so that it is drawn one texel to one
// pixel; none for a name the catalog lacks, a UI sprite (sized for the canvas), the background
// (baked small on purpose and stretched over the screen) and a view outside the baked bounds.
std::optional<Image> BakeWorldSprite(const SpriteCatalog& catalog, std::string_view name, float pixelsPerUnit);

// Every sprite of the catalog by name. A sprite without a drawing, or pixelsPerUnit below 1, is
// refused (std::invalid_argument) so a new sprite name cannot silently show nothing; so is a
// uiScale that is not positive.
std::unordered_map<std::string, Image> BakeSprites(const SpriteCatalog& catalog,
                                                   int pixelsPerUnit = defaultPixelsPerUnit, float uiScale = 1);
// The same for the game's own sprites (DefineSprites).
std::unordered_map<std::string, Image> BakeSprites(int pixelsPerUnit = defaultPixelsPerUnit, float uiScale = 1);

}  // namespace chipfall
