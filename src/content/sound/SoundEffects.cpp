/*
 * Turns an effect name and a variant number into a finished clip through one table of recipes.
 * Lookups go through the table, and the requests that need a length or samples check the variant
 * there first. A recipe mixes its voices into a buffer of the tabled length, which is then
 * filtered, faded, brought to its peak level and converted. Table order is also the order in which
 * the names are listed.
 */
#include "content/sound/SoundEffects.h"

#include <array>
#include <stdexcept>

#include "content/sound/EffectRecipes.h"

namespace chipfall {

namespace {

struct Recipe {
    std::string_view name;
    int variants;
    // Holds at most three variants. An effect with two fills the last place with 0, which is not
    // read because RecipeOf rejects any variant from `variants` up.
    std::array<float, 3> lengths;  // seconds, per variant
    void (*render)(VoiceMixer&, int);
};

// Lengths leave every variant's last ring about 40 dB down before the closing fade.
constexpr std::array<Recipe, 13> recipeTable = {{
    {"ChipHit", 3, {0.09f, 0.1f, 0.085f}, recipes::ChipHit},
    {"ChipCrush", 3, {0.22f, 0.24f, 0.2f}, recipes::ChipCrush},
    {"BombCrush", 3, {0.55f, 0.6f, 0.5f}, recipes::BombCrush},
    {"CrossBombCrush", 3, {0.5f, 0.55f, 0.5f}, recipes::CrossBombCrush},
    {"ColorBombCrush", 3, {0.6f, 0.6f, 0.58f}, recipes::ColorBombCrush},
    {"SwapSuccess", 3, {0.34f, 0.34f, 0.38f}, recipes::SwapSuccess},
    {"SwapFailed", 3, {0.34f, 0.36f, 0.32f}, recipes::SwapFailed},
    {"CreateBomb", 3, {0.38f, 0.38f, 0.38f}, recipes::CreateBomb},
    {"CreateCrossBomb", 3, {0.46f, 0.46f, 0.48f}, recipes::CreateCrossBomb},
    {"CreateColorBomb", 3, {0.6f, 0.6f, 0.6f}, recipes::CreateColorBomb},
    {"TimeWarrning", 2, {0.07f, 0.07f, 0.0f}, recipes::TimeWarrning},
    {"YouWin", 3, {2.0f, 2.1f, 2.0f}, recipes::YouWin},
    {"YouLose", 3, {2.1f, 2.2f, 2.1f}, recipes::YouLose},
}};

// Built from the table at compile time, so names and recipes cannot drift apart. The array has
// static storage, so the span handed out stays valid.
constexpr std::array<std::string_view, recipeTable.size()> names = [] {
    std::array<std::string_view, recipeTable.size()> list{};
    for (size_t i = 0; i < recipeTable.size(); ++i) list[i] = recipeTable[i].name;
    return list;
}();

const Recipe* FindRecipe(std::string_view name) {
    for (const Recipe& recipe : recipeTable) {
        if (recipe.name == name) return &recipe;
    }
    return nullptr;
}

// The variant check here is what makes indexing `lengths` afterwards stay in bounds.
const Recipe& RecipeOf(std::string_view name, int variant) {
    const Recipe* recipe = FindRecipe(name);
    if (!recipe) throw std::out_of_range("\"" + std::string(name) + "\" is not a sound effect of the bank");
    if (variant < 0 || variant >= recipe->variants) {
        throw std::out_of_range("sound effect \"" + std::string(name) + "\" has variants 0 to " +
                                std::to_string(recipe->variants - 1) + ", not " + std::to_string(variant));
    }
    return *recipe;
}

}  // namespace

std::span<const std::string_view> SoundEffectNames() {
    return names;
}

int SoundEffectVariantCount(std::string_view name) {
    const Recipe* recipe = FindRecipe(name);
    return recipe ? recipe->variants : 0;
}

float SoundEffectLength(std::string_view name, int variant) {
    const Recipe& recipe = RecipeOf(name, variant);
    // The clip's frame count decides its length, so the length quoted is the one it will have.
    const size_t frames = SecondsToFrames(recipe.lengths[static_cast<size_t>(variant)]);
    // For example, 0.085 s is 3748.5 frames, which rounds to 3749, so the length quoted is about
    // 0.08501 s.
    return static_cast<float>(frames) / static_cast<float>(synthSampleRate);
}

std::string SoundEffectClipName(std::string_view name, int variant) {
    return std::string(name) + "_" + std::to_string(variant + 1);
}

AudioClip SynthesiseSoundEffect(std::string_view name, int variant) {
    const Recipe& recipe = RecipeOf(name, variant);
    StereoBuffer buffer(SecondsToFrames(recipe.lengths[static_cast<size_t>(variant)]));
    VoiceMixer mix(buffer, false);
    recipe.render(mix, variant);
    // The order matters: filtering after the fades could move the ends off zero again, and both
    // steps change the peak, so the level is set last. An effect plays once, so the filter runs
    // straight through instead of circularly.
    BlockDc(buffer, false);
    FadeEdges(buffer, 0.002f, 0.01f);
    Normalise(buffer, 3);
    return ToAudioClip(SoundEffectClipName(name, variant), buffer);
}

}  // namespace chipfall
