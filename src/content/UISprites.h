// The pictures of the pages: names shared by the panel builders and the sprite art, and their
// sizes. UI sprites are sized in canvas units rather than world units, and are baked for the
// canvas's pixels per unit, so they stay sharp whatever the board's zoom.
#pragma once

#include <string>
#include <string_view>

namespace chipfall {

class SpriteCatalog;

inline const std::string cardSprite = "ui_card";
inline const std::string plateSprite = "ui_plate";
inline const std::string starSprite = "ui_star";
inline const std::string emptyStarSprite = "ui_star_empty";
inline const std::string levelSprite = "ui_level";
inline const std::string lockedLevelSprite = "ui_level_locked";
inline const std::string lockSprite = "ui_lock";
inline const std::string badgeSprite = "ui_badge";
inline const std::string glowSprite = "ui_glow";
inline const std::string muteOnSprite = "ui_mute_on";
inline const std::string muteOffSprite = "ui_mute_off";

// The level map's pictures.
inline const std::string mapBackgroundSprite = "ui_map_background";
inline const std::string mapStartSprite = "ui_map_start";
inline const std::string roadDotSprite = "ui_road_dot";
inline const std::string levelRingSprite = "ui_level_ring";
// Scenery along the road, picked by level number, with its size in canvas units.
struct ScenerySprite {
    std::string_view name;
    float width;
    float height;
};
inline constexpr ScenerySprite mapScenery[] = {
    {"ui_map_tree", 180, 220},
    {"ui_map_bush", 160, 110},
    {"ui_map_flowers", 150, 90},
    {"ui_map_rock", 130, 90},
};

// The goals' pictures on the readouts and the popup, the board's own drawn for the canvas.
inline const std::string jellyGoalSprite = "ui_jelly";
inline const std::string blockGoalSprite = "ui_block";
inline const std::string sugarGoalSprite = "ui_sugar";
// A chip of a colour the board has not dealt yet.
inline const std::string anyChipGoalSprite = "ui_chip_any";
// "ui_chip_" + a chip colour ("Red", ...; FieldAssistant::chipTypes): a colour goal's chip.
std::string ChipGoalSprite(std::string_view colour);

// "ui_button_" + one of green, blue, orange, pink, purple, grey.
std::string ButtonSprite(std::string_view colour);
// "ui_stars_" + 1 to 3: three stars under a level on the map, that many of them earned.
std::string StarRowSprite(int earned);
// "ui_booster_" + a booster's item id: the picture on its button.
inline constexpr std::string_view boosterSpritePrefix = "ui_booster_";
std::string BoosterSprite(std::string_view itemId);
// "ui_icon_" + one of pause, play, next, retry, map, close, moves, time.
std::string IconSprite(std::string_view icon);

// The drawn size of the card's and the plate's corners, and of a button's round end relative to
// its height, in canvas units.
constexpr float cardCorner = 60;
constexpr float plateCorner = 36;

bool IsUISprite(std::string_view name);
void DefineUISprites(SpriteCatalog& catalog);

}  // namespace chipfall
