#include "content/UISprites.h"

#include "platform/SpriteCatalog.h"

namespace chipfall {

namespace {
constexpr std::string_view prefix = "ui_";
constexpr const char* buttonColours[] = {"green", "blue", "orange", "pink", "purple", "grey"};
constexpr const char* icons[] = {"pause", "play", "next", "retry", "map", "close", "moves", "time"};
}  // namespace

std::string ButtonSprite(std::string_view colour) {
    return "ui_button_" + std::string(colour);
}

std::string IconSprite(std::string_view icon) {
    return "ui_icon_" + std::string(icon);
}

bool IsUISprite(std::string_view name) {
    return name.starts_with(prefix);
}

void DefineUISprites(SpriteCatalog& catalog) {
    // Sliced pictures: the kept share of the picture (0.3 of the card) is drawn cardCorner wide,
    // so baking the card at cardCorner / 0.3 keeps its corners at one texel per pixel.
    catalog.Define(cardSprite, {200, 200});
    catalog.Define(plateSprite, {120, 120});
    for (const char* colour : buttonColours) catalog.Define(ButtonSprite(colour), {160, 160});
    for (const char* icon : icons) catalog.Define(IconSprite(icon), {128, 128});
    catalog.Define(starSprite, {220, 220});
    catalog.Define(emptyStarSprite, {220, 220});
    catalog.Define(levelSprite, {200, 200});
    catalog.Define(lockedLevelSprite, {200, 200});
    catalog.Define(lockSprite, {96, 96});
    catalog.Define(badgeSprite, {80, 80});
    catalog.Define(glowSprite, {400, 400});
}

}  // namespace chipfall
