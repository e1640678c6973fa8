/*
 * Builds the names of the board's sprites and registers each with its size in world units. The
 * name helpers are the link between the two sides: templates ask for a sprite by the same helper
 * that DefineSprites uses to register it, so a changed pattern stays in step. The helpers only
 * join text and do not check that the colour or level has a picture.
 */
#include "content/Sprites.h"

#include "board/FieldAssistant.h"
#include "content/UISprites.h"
#include "platform/SpriteCatalog.h"

namespace chipfall {

namespace {
// Chips sit a little inside the 0.7 cell pitch so neighbours never touch.
constexpr float chipSize = 0.62f;
// Obstacle tiles take 0.96 of this, 0.672, which leaves a gap of 0.028 between tiles in
// neighbouring cells.
constexpr float cellSize = 0.7f;
}  // namespace

std::string ChipSprite(const std::string& colour) {
    return "chip_" + colour;
}
std::string SimpleBombSprite(const std::string& colour) {
    return "bomb_" + colour;
}
std::string CrossBombSprite(const std::string& colour) {
    return "crossbomb_" + colour;
}
std::string ColorBombSprite(const std::string& colour) {
    return "colorbomb_" + colour;
}
std::string JellySprite(int level) {
    return "jelly_" + std::to_string(level);
}
std::string BlockSprite(int level) {
    return "block_" + std::to_string(level);
}

// The list starts at level 1, so the picture of a level is at index level - 1: with JellySprite it
// holds "jelly_1", "jelly_2", "jelly_3".
std::vector<std::string> LevelPictures(std::string (*pictureOfLevel)(int level)) {
    std::vector<std::string> pictures;
    for (int level = 1; level <= obstacleLevelPictures; ++level) pictures.push_back(pictureOfLevel(level));
    return pictures;
}

void DefineSprites(SpriteCatalog& catalog) {
    for (const char* colour : FieldAssistant::chipTypes) {
        catalog.Define(ChipSprite(colour), {chipSize, chipSize});
        catalog.Define(SimpleBombSprite(colour), {chipSize, chipSize});
        catalog.Define(CrossBombSprite(colour), {chipSize, chipSize});
        catalog.Define(ColorBombSprite(colour), {chipSize, chipSize});
    }
    catalog.Define("chip_shine", {chipSize * 0.5f, chipSize * 0.3f});
    catalog.Define("stone", {chipSize, chipSize});
    catalog.Define("sugar", {chipSize, chipSize});
    catalog.Define("sugar_exit", {cellSize, cellSize * 0.35f});
    // Runs over the same range as LevelPictures, so the jelly and block names that function
    // returns all have a size here. Raising obstacleLevelPictures extends both.
    for (int level = 1; level <= obstacleLevelPictures; ++level) {
        catalog.Define(JellySprite(level), {cellSize * 0.96f, cellSize * 0.96f});
        catalog.Define(BlockSprite(level), {cellSize * 0.96f, cellSize * 0.96f});
    }
    catalog.Define("weed", {cellSize * 0.96f, cellSize * 0.96f});
    catalog.Define("branch", {cellSize, cellSize});
    catalog.Define("wall", {0.08f, cellSize});
    catalog.Define("cell", {cellSize, cellSize});
    catalog.Define("star", {0.5f, 0.5f});
    catalog.Define("lightning", {0.1f, 0.1f});
    catalog.Define("particle", {0.12f, 0.12f});
    // Square, so that the background scaled with the field camera fills a landscape view as well as
    // a portrait one, and reaches above the parked camera.
    catalog.Define("background", {19.2f, 19.2f});
    catalog.Define("mute_on", {0.5f, 0.5f});
    catalog.Define("mute_off", {0.5f, 0.5f});
    // The pages' pictures go into the same catalog; their "ui_" prefix keeps them from clashing
    // with the board names above.
    DefineUISprites(catalog);
}

}  // namespace chipfall
