/*
 * Checks the table that tells which effect two bombs make, and the unordered pair that is its key.
 * Pairs are first compared on their own. Then the static table is emptied, filled by building the
 * game scene, and looked up in both orders. The whole test program shares that table, so the last
 * test fills it again before it ends.
 */
#include <gtest/gtest.h>

#include <string>

#include "backends/headless/HeadlessEngine.h"
#include "chips/BombMixEffect.h"
#include "content/GameScene.h"

namespace chipfall {
namespace {

TEST(BombPair, IsTheSamePairInEitherOrderAndHashesAlike) {
    const BombPair pair("SimpleBomb", "CrossBomb");
    const BombPair turned("CrossBomb", "SimpleBomb");
    EXPECT_TRUE(pair.Equals(turned));
    EXPECT_TRUE(pair.CompareTo(turned));
    EXPECT_TRUE(pair.CompareTo("CrossBomb", "SimpleBomb"));
    EXPECT_EQ(pair.GetHashCode(), turned.GetHashCode());
    // The hash is a sum, and a sum does not depend on the order, so turned pairs land in the same
    // bucket as their equality requires.
    EXPECT_EQ(pair.GetHashCode(),
              std::hash<std::string>{}("SimpleBomb") + std::hash<std::string>{}("CrossBomb"));
    EXPECT_FALSE(pair.Equals(BombPair("SimpleBomb", "SimpleBomb")));
    EXPECT_FALSE(BombPair("SimpleBomb", "SimpleBomb").CompareTo("SimpleBomb", "CrossBomb"));
}

TEST(BombMixEffect, TheAnimatorFillsTheTableWithTheSixBombPairsInBothOrders) {
    BombMixEffect::data.clear();
    EXPECT_FALSE(BombMixEffect::ContainsPair("SimpleBomb", "SimpleBomb"))
        << "empty until the animator starts";
    HeadlessEngine engine;
    BuildGameScene(engine.GetEngine(), {.synthesiseSound = false});
    struct Case {
        const char* a;
        const char* b;
        const char* effect;
    };
    const Case listed[] = {
        {"CrossBomb", "CrossBomb", "CrossCrossMixEffect"},
        {"SimpleBomb", "SimpleBomb", "SimpleSimpleMixEffect"},
        {"ColorBomb", "ColorBomb", "ColorColorMixEffect"},
        {"CrossBomb", "SimpleBomb", "SimpleCrossMixEffect"},
        {"CrossBomb", "ColorBomb", "CrossColorMixEffect"},
        {"SimpleBomb", "ColorBomb", "SimpleColorMixEffect"},
    };
    ASSERT_EQ(BombMixEffect::data.size(), 6u);
    for (const Case& c : listed) {
        EXPECT_TRUE(BombMixEffect::ContainsPair(c.a, c.b)) << c.a << " + " << c.b;
        EXPECT_TRUE(BombMixEffect::ContainsPair(BombPair(c.b, c.a))) << c.b << " + " << c.a;
        EXPECT_EQ(BombMixEffect::data.at(BombPair(c.b, c.a)), c.effect);
    }
    for (const char* plain : {"SimpleChip", "SugarChip", "None"}) {
        EXPECT_FALSE(BombMixEffect::ContainsPair("SimpleBomb", plain)) << plain;
        EXPECT_FALSE(BombMixEffect::ContainsPair(plain, plain)) << plain;
    }
    // A second Initialize runs over a full table here and must neither add a seventh entry nor
    // restore this one.
    BombMixEffect::data[BombPair("SimpleBomb", "SimpleBomb")] = "Changed";
    BombMixEffect::Initialize();
    EXPECT_EQ(BombMixEffect::data.size(), 6u);
    EXPECT_EQ(BombMixEffect::data.at(BombPair("SimpleBomb", "SimpleBomb")), "Changed")
        << "entries already there are left alone";
    // Cleared first because Initialize keeps existing entries, and "Changed" would otherwise stay
    // for later tests.
    BombMixEffect::data.clear();
    BombMixEffect::Initialize();
}

}  // namespace
}  // namespace chipfall
