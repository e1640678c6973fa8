/*
 * Builds the names of the pictures used on pages and registers their sizes in canvas units. Names
 * made from a part, such as a colour or an item id, come from small helpers that accept any text;
 * the lists at the top decide which of them DefineUISprites registers. The shared "ui_" prefix is
 * what lets IsUISprite tell these names from the board's.
 */
#include "content/UISprites.h"

#include "board/FieldAssistant.h"
#include "platform/SpriteCatalog.h"

namespace chipfall {

namespace {
// The helpers below spell "ui_" out in their own literals, so changing it here alone would make
// IsUISprite miss their names.
constexpr std::string_view prefix = "ui_";
// A button colour, booster or icon missing from these lists still gets a name from its helper, but
// DefineUISprites does not register it.
constexpr const char* buttonColours[] = {"green", "blue", "orange", "pink", "purple", "grey"};
constexpr const char* boosters[] = {"cut", "finger", "switch", "freebombs", "shake"};
constexpr const char* icons[] = {"pause", "play", "next", "retry", "map", "close", "moves", "time"};
}  // namespace

std::string ButtonSprite(std::string_view colour) {
    return "ui_button_" + std::string(colour);
}

std::string ChipGoalSprite(std::string_view colour) {
    return "ui_chip_" + std::string(colour);
}

std::string BoosterSprite(std::string_view itemId) {
    return std::string(boosterSpritePrefix) + std::string(itemId);
}

std::string IconSprite(std::string_view icon) {
    return "ui_icon_" + std::string(icon);
}

std::string StarRowSprite(int earned) {
    return "ui_stars_" + std::to_string(earned);
}

// Looks at the name alone: a "ui_" name that was never registered also gives true.
bool IsUISprite(std::string_view name) {
    return name.starts_with(prefix);
}

void DefineUISprites(SpriteCatalog& catalog) {
    // Sliced pictures: the kept share of the picture (0.3 of the card) is drawn cardCorner wide,
    // so baking the card at cardCorner / 0.3 keeps its corners at one texel per pixel.
    catalog.Define(cardSprite, {200, 200});
    // 120 is plateCorner / 0.3 = 36 / 0.3, the same ratio as the card's 60 / 0.3 = 200, so a
    // change to plateCorner should be carried over here.
    catalog.Define(plateSprite, {120, 120});
    for (const char* colour : buttonColours) catalog.Define(ButtonSprite(colour), {160, 160});
    for (const char* icon : icons) catalog.Define(IconSprite(icon), {128, 128});
    for (const char* booster : boosters) catalog.Define(BoosterSprite(booster), {128, 128});
    catalog.Define(starSprite, {220, 220});
    catalog.Define(emptyStarSprite, {220, 220});
    catalog.Define(levelSprite, {200, 200});
    catalog.Define(lockedLevelSprite, {200, 200});
    catalog.Define(lockSprite, {96, 96});
    catalog.Define(badgeSprite, {80, 80});
    catalog.Define(glowSprite, {400, 400});
    catalog.Define(muteOnSprite, {128, 128});
    catalog.Define(muteOffSprite, {128, 128});
    // Stretched over the whole screen: a soft picture needs few texels.
    catalog.Define(mapBackgroundSprite, {270, 480});
    catalog.Define(mapStartSprite, {200, 200});
    catalog.Define(roadDotSprite, {40, 40});
    catalog.Define(levelRingSprite, {280, 280});
    for (const ScenerySprite& scenery : mapScenery) {
        catalog.Define(std::string(scenery.name), {scenery.width, scenery.height});
    }
    // There is no row for zero stars: "ui_stars_0" is not registered, so a level without stars
    // needs to go without this picture.
    for (int earned = 1; earned <= 3; ++earned) catalog.Define(StarRowSprite(earned), {160, 64});
    // Pointers, because a braced list of std::string would copy each name.
    for (const std::string* goal :
         {&jellyGoalSprite, &blockGoalSprite, &sugarGoalSprite, &anyChipGoalSprite}) {
        catalog.Define(*goal, {96, 96});
    }
    for (const char* colour : FieldAssistant::chipTypes) catalog.Define(ChipGoalSprite(colour), {96, 96});
}

}  // namespace chipfall
