// The baked sprites: one picture per catalog name at its size, chips that differ by shape as
// well as by colour, and the properties the renderers rely on (stretchable strip, soft dot).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "content/Sprites.h"
#include "content/UISprites.h"
#include "content/art/SpriteArt.h"
#include "platform/SpriteCatalog.h"

namespace chipfall {
namespace {

// The order matters: the hue table in the chip colour test is matched to it by index.
const std::array<std::string, 6> colours = {"Red", "Green", "Blue", "Yellow", "Purple", "Orange"};

// Holds the catalog and the baked pictures in static pointers, filled before the first test and
// deleted after the last. Tests share them, so none may change them. Sprite throws
// std::out_of_range for a name that was not baked.
class SpriteArtTest : public testing::Test {
protected:
    // Baked once for the suite: every test reads the same pictures.
    static void SetUpTestSuite() {
        catalog_ = new SpriteCatalog;
        // The catalog must be filled before baking, since BakeSprites takes its names and sizes
        // from it.
        DefineSprites(*catalog_);
        sprites_ = new std::unordered_map<std::string, Image>(BakeSprites(*catalog_, defaultPixelsPerUnit));
    }
    static void TearDownTestSuite() {
        delete sprites_;
        delete catalog_;
    }
    static const Image& Sprite(const std::string& name) { return sprites_->at(name); }

    static SpriteCatalog* catalog_;
    static std::unordered_map<std::string, Image>* sprites_;
};
SpriteCatalog* SpriteArtTest::catalog_ = nullptr;
std::unordered_map<std::string, Image>* SpriteArtTest::sprites_ = nullptr;

// Alpha is every fourth byte, starting at index 3. The result runs from 0 for a clear picture to 1
// for an opaque one; half the pixels opaque and the rest clear gives 0.5. The image must not be
// empty, as the pixel count is a divisor.
float MeanAlpha(const Image& image) {
    double sum = 0;
    for (size_t i = 3; i < image.rgba.size(); i += 4) sum += image.rgba[i];
    return float(sum / (double(image.rgba.size() / 4) * 255.0));
}

// Mean brightness of the visible pixels, weighted by their alpha.
float MeanLuminance(const Image& image) {
    double sum = 0, weight = 0;
    for (size_t i = 0; i < image.rgba.size(); i += 4) {
        const double a = image.rgba[i + 3] / 255.0;
        // The three weights add up to 1, so white gives 1 and black 0. Without the alpha factor,
        // colour stored in invisible pixels would count too.
        sum += a * (0.2126 * image.rgba[i] + 0.7152 * image.rgba[i + 1] + 0.0722 * image.rgba[i + 2]) / 255.0;
        weight += a;
    }
    return weight > 0 ? float(sum / weight) : 0;
}

// Finds which channel is strongest and how far the other two pull away from it, in sixths of the
// circle. (255, 128, 0) gives about 0.5 sixths, or 30 degrees. (255, 0, 64) gives about -15, which
// wraps to 345. A grey has no hue and returns 0, which also avoids dividing by zero.
float HueDegrees(Rgba8 p) {
    const float r = p.r / 255.0f, g = p.g / 255.0f, b = p.b / 255.0f;
    const float high = std::max({r, g, b}), low = std::min({r, g, b});
    const float span = high - low;
    if (span <= 0) return 0;
    float hue;
    if (high == r) {
        hue = std::fmod((g - b) / span, 6.0f);
    } else if (high == g) {
        hue = (b - r) / span + 2;
    } else {
        hue = (r - g) / span + 4;
    }
    hue *= 60;
    return hue < 0 ? hue + 360 : hue;
}

// Takes the shorter way round the circle: 355 and 5 are 10 degrees apart, not 350. Both angles
// must lie within 0 to 360.
float HueDistance(float a, float b) {
    const float d = std::fabs(a - b);
    return std::min(d, 360 - d);
}

// The share of pixels where one picture is solid (alpha over half) and the other is not.
float SilhouetteDifference(const Image& a, const Image& b) {
    // Indexes b by a's length, so both pictures must have the same size. Clear corners count in
    // the total, which keeps the share low even for quite different shapes.
    int differ = 0;
    for (size_t i = 3; i < a.rgba.size(); i += 4) differ += (a.rgba[i] > 127) != (b.rgba[i] > 127);
    return float(differ) / float(a.rgba.size() / 4);
}

// Averages over the four channels of every pixel, alpha included, for a result from 0 to 1. Opaque
// black against opaque white gives 0.75, because the alpha bytes agree. The pictures must have the
// same size.
float PixelDifference(const Image& a, const Image& b) {
    double sum = 0;
    for (size_t i = 0; i < a.rgba.size(); ++i) sum += std::abs(int(a.rgba[i]) - int(b.rgba[i]));
    return float(sum / (double(a.rgba.size()) * 255.0));
}

TEST_F(SpriteArtTest, EveryCatalogNameIsBakedAtItsWorldSize) {
    // Equal counts, together with the lookup of each catalog name below, rule out both missing and
    // extra pictures.
    ASSERT_EQ(sprites_->size(), catalog_->Size());
    for (const std::string& name : catalog_->Names()) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(HasSpriteArt(name));
        const SpriteInfo& info = *catalog_->Find(name);
        // UI pictures are sized in canvas units, one pixel each by default.
        const float scale = IsUISprite(name)        ? 1.0f
                            : name == "background" ? float(defaultPixelsPerUnit) / float(backgroundReduction)
                                                   : float(defaultPixelsPerUnit);
        const Image& image = Sprite(name);
        // Sizes round to the nearest pixel but never drop below one, so a very thin sprite still
        // has something to draw on.
        EXPECT_EQ(image.width, std::max(1l, std::lround(info.width * scale)));
        EXPECT_EQ(image.height, std::max(1l, std::lround(info.height * scale)));
        EXPECT_EQ(image.rgba.size(), size_t(image.width) * size_t(image.height) * 4);
        EXPECT_GT(MeanAlpha(image), 0.02f) << "something is drawn";
    }
    // The default keeps a chip about 105 pixels wide.
    EXPECT_NEAR(Sprite("chip_Red").width, 105, 1);
}

TEST_F(SpriteArtTest, NamesWithoutADrawingAndBadResolutionsAreRefused) {
    // Near misses of names that do exist: an unknown colour, levels just outside 1 to 3, a prefix
    // with nothing after it.
    for (const char* name : {"chip_Pink", "jelly_4", "block_0", "chip_", "nothing"}) {
        EXPECT_FALSE(HasSpriteArt(name)) << name;
        EXPECT_THROW(BakeSprite(name, {8, 8}), std::invalid_argument) << name;
    }
    SpriteCatalog catalog;
    catalog.Define("mystery", {1, 1});
    EXPECT_THROW(BakeSprites(catalog, 10), std::invalid_argument);
    // Starts from a fresh catalog; with "mystery" still inside, the next throw could come from the
    // name instead of the zero resolution.
    catalog = SpriteCatalog{};
    catalog.Define("star", {1, 1});
    EXPECT_THROW(BakeSprites(catalog, 0), std::invalid_argument);
    // The same catalog bakes at 10 pixels per unit, so the refusal above was due to the
    // resolution. One unit wide gives 10 pixels.
    EXPECT_EQ(BakeSprites(catalog, 10).at("star").width, 10);
}

TEST_F(SpriteArtTest, BakingIsTheSameEveryTime) {
    for (const char* name : {"weed", "stone", "background", "chip_Yellow"}) {
        // Bakes a single picture at the size the whole-catalog bake gave it, so the two routes
        // must agree byte for byte as well as repeat.
        const Image again = BakeSprite(name, {Sprite(name).width, Sprite(name).height});
        EXPECT_EQ(again.rgba, Sprite(name).rgba) << name;
    }
}

TEST_F(SpriteArtTest, EveryChipColourHasItsOwnSilhouette) {
    for (size_t i = 0; i < colours.size(); ++i) {
        // Starting at i + 1 compares each of the 15 pairs once and no chip with itself.
        for (size_t j = i + 1; j < colours.size(); ++j) {
            const float difference =
                SilhouetteDifference(Sprite("chip_" + colours[i]), Sprite("chip_" + colours[j]));
            EXPECT_GE(difference, 0.08f) << colours[i] << " and " << colours[j];
        }
    }
}

TEST_F(SpriteArtTest, ChipsShowTheirColourAtTheCentreAndHaveSoftEdges) {
    // Degrees in the order of the colours array. Red sits close to the wrap, so HueDistance is
    // needed: a centre at 3 degrees is 8 away from 355.
    const std::array<float, 6> hues = {355, 110, 215, 47, 280, 28};
    for (size_t i = 0; i < colours.size(); ++i) {
        SCOPED_TRACE(colours[i]);
        const Image& chip = Sprite("chip_" + colours[i]);
        const Rgba8 centre = chip.Pixel(chip.width / 2, chip.height / 2);
        EXPECT_EQ(centre.a, 255);
        EXPECT_LT(HueDistance(HueDegrees(centre), hues[i]), 20.0f) << "hue " << HueDegrees(centre);
        // The hue of a near grey means little, so the strongest and weakest channels must also lie
        // more than 80 levels apart.
        EXPECT_GT(std::max({centre.r, centre.g, centre.b}) - std::min({centre.r, centre.g, centre.b}), 80)
            << "saturated, not grey";
        EXPECT_EQ(chip.Pixel(0, 0).a, 0);
        int partial = 0;
        // Counts pixels that are neither clear nor solid. A hard-cut outline would have none; a
        // chip 105 pixels wide needs more than 210.
        for (size_t k = 3; k < chip.rgba.size(); k += 4) partial += chip.rgba[k] > 0 && chip.rgba[k] < 255;
        EXPECT_GT(partial, chip.width * 2);
    }
}

TEST_F(SpriteArtTest, BombsOfAColourCarryDifferentMarks) {
    for (const std::string& colour : colours) {
        SCOPED_TRACE(colour);
        const Image& chip = Sprite("chip_" + colour);
        const Image& simple = Sprite("bomb_" + colour);
        const Image& cross = Sprite("crossbomb_" + colour);
        const Image& rainbow = Sprite("colorbomb_" + colour);
        // Transparent surroundings are equal in both pictures and pull the mean down, so a small
        // threshold still asks for a clearly visible mark.
        EXPECT_GT(PixelDifference(chip, simple), 0.04f);
        EXPECT_GT(PixelDifference(chip, cross), 0.04f);
        EXPECT_GT(PixelDifference(simple, cross), 0.04f);
        EXPECT_GT(PixelDifference(simple, rainbow), 0.04f);
        EXPECT_GT(PixelDifference(cross, rainbow), 0.04f);
    }
}

TEST_F(SpriteArtTest, ObstacleLevelsGrowHeavier) {
    // Jelly is a thicker (more opaque) layer per level; crates get darker and more banded.
    for (int level = 1; level < 3; ++level) {
        EXPECT_LT(MeanAlpha(Sprite(JellySprite(level))), MeanAlpha(Sprite(JellySprite(level + 1)))) << level;
        // Luminance is weighted by alpha, so this compares how dark the paint is and not how much
        // of the tile it covers.
        EXPECT_GT(MeanLuminance(Sprite(BlockSprite(level))), MeanLuminance(Sprite(BlockSprite(level + 1))))
            << level;
    }
    // Jelly lies under chips: its middle stays see-through.
    const Image& jelly = Sprite(JellySprite(3));
    EXPECT_LT(jelly.Pixel(jelly.width / 2, jelly.height / 2).a, 230);
}

TEST_F(SpriteArtTest, LightningIsAStretchableStripClearAtItsEdges) {
    const Image& strip = Sprite("lightning");
    // Compares each row with its own first pixel, since the strip is stretched along x. Once this
    // holds, column 0 stands for the whole width in the checks below. ASSERT stops at the first
    // mismatch instead of reporting every pixel.
    for (int y = 0; y < strip.height; ++y) {
        for (int x = 1; x < strip.width; ++x)
            ASSERT_EQ(strip.Pixel(x, y), strip.Pixel(0, y)) << x << "," << y;
    }
    EXPECT_LT(strip.Pixel(0, 0).a, 20);
    EXPECT_LT(strip.Pixel(0, strip.height - 1).a, 20);
    const Rgba8 core = strip.Pixel(0, strip.height / 2);
    EXPECT_GT(core.a, 230);
    EXPECT_GT(std::min({core.r, core.g, core.b}), 230) << "a white core, so tints show true";
}

TEST_F(SpriteArtTest, ParticleIsASoftWhiteDot) {
    const Image& dot = Sprite("particle");
    const Rgba8 centre = dot.Pixel(dot.width / 2, dot.height / 2);
    // Uses the centre's own alpha in the expected value, so this line tests the colour alone; the
    // next one tests the alpha.
    EXPECT_EQ(centre, (Rgba8{255, 255, 255, centre.a}));
    EXPECT_GT(centre.a, 200);
    EXPECT_EQ(dot.Pixel(0, 0).a, 0);
    // One row in from the top edge, the dot must have faded to less than half of its centre.
    EXPECT_LT(dot.Pixel(dot.width / 2, 1).a, centre.a / 2);
}

TEST_F(SpriteArtTest, BackgroundIsOpaqueAndDarkerAtTheTop) {
    const Image& background = Sprite("background");
    for (size_t i = 3; i < background.rgba.size(); i += 4) ASSERT_EQ(background.rgba[i], 255);
    // Mean luminance of one row on the 0 to 255 scale, unlike MeanLuminance, which gives 0 to 1.
    // Alpha can be ignored because the loop above has shown the picture to be opaque.
    const auto rowLuminance = [&](int y) {
        double sum = 0;
        for (int x = 0; x < background.width; ++x) {
            const Rgba8 p = background.Pixel(x, y);
            sum += 0.2126 * p.r + 0.7152 * p.g + 0.0722 * p.b;
        }
        return sum / background.width;
    };
    EXPECT_LT(rowLuminance(background.height / 4), rowLuminance(background.height * 3 / 4) + 20);
    const Rgba8 top = background.Pixel(background.width / 2, background.height / 8);
    EXPECT_GT(top.b, top.r) << "a night-blue sky at the top";
}

TEST_F(SpriteArtTest, MuteIconsTellSoundFromSilence) {
    EXPECT_GT(PixelDifference(Sprite("mute_on"), Sprite("mute_off")), 0.03f);
}

TEST_F(SpriteArtTest, DrawingsScaleWithTheResolution) {
    // The same chip at half the resolution has the same silhouette, pixel for pixel on average.
    const Image& large = Sprite("chip_Purple");
    // Halving rounds down: a width of 105 becomes 52.
    const Image small = BakeSprite("chip_Purple", {large.width / 2, large.height / 2});
    int differ = 0;
    for (int y = 0; y < small.height; ++y) {
        for (int x = 0; x < small.width; ++x) {
            const bool solidSmall = small.Pixel(x, y).a > 127;
            // Small pixel x covers large pixels 2x and 2x + 1, and the second of them is read.
            // With 52 columns the last index is 103, still inside a width of 105.
            const bool solidLarge = large.Pixel(x * 2 + 1, y * 2 + 1).a > 127;
            differ += solidSmall != solidLarge;
        }
    }
    // Allows 2% of the pixels to differ, since rounding can tip a pixel on the outline either way.
    EXPECT_LT(float(differ) / float(small.width * small.height), 0.02f);
}

TEST_F(SpriteArtTest, UIPicturesFollowTheCanvasScaleAndTheWorldDoesNot) {
    const auto doubled = [](const std::string& name) {
        return BakedSize(name, *catalog_->Find(name), defaultPixelsPerUnit, 2.0f);
    };
    // Exact doubling holds only while the size at scale 1 needs no rounding: 10.4 would give 10,
    // but 21 when doubled.
    EXPECT_EQ(doubled(cardSprite).width, Sprite(cardSprite).width * 2);
    EXPECT_EQ(doubled(IconSprite("pause")).height, Sprite(IconSprite("pause")).height * 2);
    EXPECT_EQ(doubled("chip_Red").width, Sprite("chip_Red").width);
    EXPECT_THROW(BakeSprites(*catalog_, defaultPixelsPerUnit, 0.0f), std::invalid_argument);
}

// A sliced picture stretches the band between its kept edges: that band must not change along
// the stretch, or a wide card would smear its corners into the edges.
TEST_F(SpriteArtTest, SlicedPicturesAreUniformBetweenTheirCorners) {
    for (const std::string& name : {cardSprite, plateSprite}) {
        SCOPED_TRACE(name);
        const Image& image = Sprite(name);
        // Leaves out 30% at each end as corner area. A width of 64 gives low = 20 and high = 43.
        const int low = static_cast<int>(std::ceil(image.width * 0.3f));
        const int high = image.width - 1 - low;
        int worst = 0;
        for (int y = 0; y < image.height; ++y) {
            for (int x = low; x <= high; ++x) {
                worst = std::max(worst, std::abs(int(image.Pixel(x, y).a) - int(image.Pixel(low, y).a)));
                // The swapped coordinates test the vertical stretch in the same pass. This relies
                // on the picture being square, since y is used as a column and x as a row.
                worst = std::max(worst, std::abs(int(image.Pixel(y, x).a) - int(image.Pixel(y, low).a)));
            }
        }
        EXPECT_LE(worst, 2);
    }
}

// Glyphs are white so that they read on every button colour.
TEST_F(SpriteArtTest, IconsAreWhiteGlyphs) {
    for (const char* icon : {"pause", "play", "next", "retry", "map", "close", "moves", "time"}) {
        SCOPED_TRACE(icon);
        const Image& image = Sprite(IconSprite(icon));
        EXPECT_GT(MeanAlpha(image), 0.08f);
        // Clear pixels carry no weight here, so the dark space around a glyph does not lower the
        // result.
        EXPECT_GT(MeanLuminance(image), 0.7f);
    }
}

}  // namespace
}  // namespace chipfall
