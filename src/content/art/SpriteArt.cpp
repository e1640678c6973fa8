/*
 * Turns a sprite name into a drawing and bakes it at a size worked out from the catalog. Draw
 * holds the table of names and rules, and it serves both as the test behind HasSpriteArt and as
 * the painter behind BakeSprite. A catalog sprite goes through BakedSize, then BakeSprite, which
 * makes a canvas, draws and copies out the image. BakeSprites throws on input it cannot bake,
 * while BakeWorldSprite returns nothing for the cases it declines.
 */
#include "content/art/SpriteArt.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>

#include "content/Sprites.h"
#include "content/UISprites.h"
#include "content/art/ArtPalette.h"
#include "content/art/BoardArt.h"
#include "content/art/BoosterArt.h"
#include "content/art/ChipArt.h"
#include "content/art/EffectArt.h"
#include "content/art/IconArt.h"
#include "content/art/MapArt.h"
#include "content/art/ObstacleArt.h"
#include "content/art/UIArt.h"
#include "platform/SpriteCatalog.h"

namespace chipfall {

namespace {
// The colour id of "<prefix><colour name>", if the name has that form.
std::optional<int> ColourAfter(std::string_view name, std::string_view prefix) {
    // The prefix test must come first: it proves the name is long enough, so substr cannot throw.
    // A bare "chip_" hands ChipColourId an empty name.
    if (!name.starts_with(prefix)) return std::nullopt;
    return ChipColourId(name.substr(prefix.size()));
}

// The level of "<prefix>1" to "<prefix>3".
std::optional<int> LevelAfter(std::string_view name, std::string_view prefix) {
    // Exactly one character may follow the prefix, so "jelly_" and "jelly_12" are refused, and
    // back() is sure to be that character. "jelly_2" gives '2' - '0' = 2.
    if (!name.starts_with(prefix) || name.size() != prefix.size() + 1) return std::nullopt;
    const char digit = name.back();
    if (digit < '1' || digit > '3') return std::nullopt;
    return digit - '0';
}

// Draws the sprite and says whether the name has a drawing; with no canvas, only says.
bool Draw(std::string_view name, Canvas* canvas) {
    using Drawing = void (*)(Canvas&);
    struct Named {
        std::string_view name;
        Drawing draw;
    };
    // Whole names are matched before any prefix. "chip_shine" and "ui_chip_any" also begin with a
    // colour prefix, and here they get their own drawings whatever ChipColourId makes of "shine"
    // or "any".
    static constexpr Named fixed[] = {
        {"chip_shine", DrawChipShine},
        {"stone", DrawStone},
        {"sugar", DrawSugar},
        {"sugar_exit", DrawSugarExit},
        {"weed", DrawWeed},
        {"branch", DrawBranch},
        {"wall", DrawWall},
        {"cell", DrawCell},
        {"star", DrawStar},
        {"lightning", DrawLightning},
        {"particle", DrawParticle},
        {"background", DrawBackground},
        {"mute_on", [](Canvas& c) { DrawMuteIcon(c, true); }},
        {"mute_off", [](Canvas& c) { DrawMuteIcon(c, false); }},
        {"ui_card", DrawCard},
        {"ui_plate", DrawPlate},
        {"ui_star", DrawStar},
        {"ui_star_empty", DrawEmptyStar},
        {"ui_level", [](Canvas& c) { DrawLevelDisc(c, false); }},
        {"ui_level_locked", [](Canvas& c) { DrawLevelDisc(c, true); }},
        {"ui_lock", DrawLock},
        {"ui_badge", DrawBadge},
        {"ui_glow", DrawGlow},
        {"ui_mute_on", [](Canvas& c) { DrawMuteIcon(c, true); }},
        {"ui_mute_off", [](Canvas& c) { DrawMuteIcon(c, false); }},
        {"ui_map_background", DrawMapBackground},
        {"ui_map_tree", DrawMapTree},
        {"ui_map_bush", DrawMapBush},
        {"ui_map_flowers", DrawMapFlowers},
        {"ui_map_rock", DrawMapRock},
        {"ui_map_start", DrawStartFlag},
        {"ui_road_dot", DrawRoadDot},
        {"ui_level_ring", DrawLevelRing},
        {"ui_jelly", [](Canvas& c) { DrawJelly(c, 1); }},
        {"ui_block", [](Canvas& c) { DrawBlock(c, 1); }},
        {"ui_sugar", DrawSugar},
        {"ui_chip_any", DrawAnyChip},
    };
    for (const Named& entry : fixed) {
        if (entry.name != name) continue;
        if (canvas != nullptr) entry.draw(*canvas);
        return true;
    }
    using ColourDrawing = void (*)(Canvas&, int);
    struct Prefixed {
        std::string_view prefix;
        ColourDrawing draw;
    };
    // The order of these rows does not matter: a prefix is matched only at the start of the name,
    // so "crossbomb_" names never match "bomb_".
    static constexpr Prefixed coloured[] = {
        {"chip_", DrawChip},           {"bomb_", DrawSimpleBomb}, {"crossbomb_", DrawCrossBomb},
        {"colorbomb_", DrawColorBomb}, {"ui_chip_", DrawChip},
    };
    for (const Prefixed& entry : coloured) {
        // An unknown colour does not end the search; the name goes on to the later rules. The
        // button and icon rules below return false at once instead.
        if (const auto colour = ColourAfter(name, entry.prefix)) {
            if (canvas != nullptr) entry.draw(*canvas, *colour);
            return true;
        }
    }
    if (name.starts_with("ui_button_")) {
        const auto colour = ButtonColourNamed(name.substr(std::string_view("ui_button_").size()));
        if (!colour) return false;
        if (canvas != nullptr) DrawButton(*canvas, *colour);
        return true;
    }
    if (name.starts_with("ui_icon_")) {
        const auto icon = IconNamed(name.substr(std::string_view("ui_icon_").size()));
        if (!icon) return false;
        if (canvas != nullptr) DrawIcon(*canvas, *icon);
        return true;
    }
    if (const auto stars = LevelAfter(name, "ui_stars_")) {
        if (canvas != nullptr) DrawStarRow(*canvas, *stars);
        return true;
    }
    // The drawing call itself reports whether the item exists, while the query asks
    // HasBoosterPicture. The two must accept the same items, or HasSpriteArt would promise a
    // picture that BakeSprite then refuses.
    if (name.starts_with(boosterSpritePrefix)) {
        const std::string_view item = name.substr(boosterSpritePrefix.size());
        if (canvas != nullptr) return DrawBoosterPicture(*canvas, item);
        return HasBoosterPicture(item);
    }
    if (const auto level = LevelAfter(name, "jelly_")) {
        if (canvas != nullptr) DrawJelly(*canvas, *level);
        return true;
    }
    if (const auto level = LevelAfter(name, "block_")) {
        if (canvas != nullptr) DrawBlock(*canvas, *level);
        return true;
    }
    return false;
}
}  // namespace

SpriteSize BakedSize(std::string_view name, const SpriteInfo& info, float pixelsPerUnit, float uiScale) {
    // The UI test comes first, so a UI sprite ignores pixelsPerUnit altogether. The division is
    // done in floats: 170 pixels per unit gives the background 42.5, not 42.
    const float scale = IsUISprite(name)       ? uiScale
                        : name == "background" ? pixelsPerUnit / float(backgroundReduction)
                                               : pixelsPerUnit;
    // Each side is rounded on its own: 0.62 units at 170 is 105.4, so 105 pixels. The floor of 1
    // keeps a very thin sprite from getting a canvas with no pixels.
    const auto side = [&](float units) { return std::max(1, static_cast<int>(std::lround(units * scale))); };
    return {side(info.width), side(info.height)};
}

bool HasSpriteArt(std::string_view name) {
    return Draw(name, nullptr);
}

Image BakeSprite(std::string_view name, SpriteSize size) {
    Canvas canvas(size.width, size.height);
    if (!Draw(name, &canvas)) {
        throw std::invalid_argument("no drawing for sprite \"" + std::string(name) +
                                    "\": add one to the sprite art before defining the sprite");
    }
    return canvas.ToImage();
}

std::optional<Image> BakeWorldSprite(const SpriteCatalog& catalog, std::string_view name,
                                     float pixelsPerUnit) {
    const SpriteInfo* info = catalog.Find(name);
    // The null test must stay ahead of the use of *info below. HasSpriteArt is asked here so that
    // an undrawn name yields nothing rather than the exception from BakeSprite.
    if (!info || IsUISprite(name) || name == "background" || !HasSpriteArt(name)) return std::nullopt;
    // Both bounds are included. Written as a negated range, the test also turns away NaN, which
    // fails every comparison.
    if (!(pixelsPerUnit >= minBakedPixelsPerUnit && pixelsPerUnit <= maxBakedPixelsPerUnit))
        return std::nullopt;
    return BakeSprite(name, BakedSize(name, *info, pixelsPerUnit));
}

std::unordered_map<std::string, Image> BakeSprites(const SpriteCatalog& catalog, int pixelsPerUnit,
                                                   float uiScale) {
    if (pixelsPerUnit < 1) {
        throw std::invalid_argument("sprites need at least 1 pixel per unit, not " +
                                    std::to_string(pixelsPerUnit));
    }
    // As a negated comparison this refuses NaN as well as zero and negative scales.
    if (!(uiScale > 0)) {
        throw std::invalid_argument("UI sprites need a positive scale, not " + std::to_string(uiScale));
    }
    std::unordered_map<std::string, Image> images;
    for (const std::string& name : catalog.Names()) {
        // Find is dereferenced without a test, which relies on the catalog knowing each name it
        // lists. One undrawn name throws out of the loop, and the images baked so far are dropped
        // with the map.
        images.emplace(name, BakeSprite(name, BakedSize(name, *catalog.Find(name), pixelsPerUnit, uiScale)));
    }
    return images;
}

// The catalog lives only for this call; the returned map has its own copies of the names as keys.
std::unordered_map<std::string, Image> BakeSprites(int pixelsPerUnit, float uiScale) {
    SpriteCatalog catalog;
    DefineSprites(catalog);
    return BakeSprites(catalog, pixelsPerUnit, uiScale);
}

}  // namespace chipfall
