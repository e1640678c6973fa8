/*
 * Checks the table that maps sprite names to sizes. Names match exactly, Names returns them
 * sorted, defining a name again overwrites its entry, and a negative size throws without leaving
 * an entry behind.
 */
#include <gtest/gtest.h>

#include "platform/SpriteCatalog.h"

namespace chipfall {
namespace {

TEST(SpriteCatalog, FindsDefinedSpritesAndNothingElse) {
    SpriteCatalog catalog;
    catalog.Define("Chip_Red", {0.8f, 0.9f});
    catalog.Define("Slot", {1, 1});

    const SpriteInfo* red = catalog.Find("Chip_Red");
    ASSERT_NE(red, nullptr);
    EXPECT_FLOAT_EQ(red->width, 0.8f);
    EXPECT_FLOAT_EQ(red->height, 0.9f);
    EXPECT_TRUE(catalog.Contains("Slot"));
    EXPECT_FALSE(catalog.Contains("Chip_Blue"));
    EXPECT_EQ(catalog.Find("chip_red"), nullptr) << "names are case-sensitive";
    EXPECT_EQ(catalog.Find(""), nullptr);
}

TEST(SpriteCatalog, RedefiningReplacesTheSizeInPlace) {
    SpriteCatalog catalog;
    catalog.Define("Slot", {1, 1});
    const SpriteInfo* slot = catalog.Find("Slot");
    catalog.Define("Slot", {2, 3});
    // The hundred fillers make the catalog grow well past its first entry, so storage that moves
    // its elements would leave the pointer taken above dangling.
    for (int i = 0; i < 100; ++i) catalog.Define("Filler_" + std::to_string(i), {});
    EXPECT_EQ(catalog.Find("Slot"), slot) << "pointers survive later definitions";
    EXPECT_FLOAT_EQ(slot->width, 2);
    EXPECT_FLOAT_EQ(slot->height, 3);
    // One "Slot" and 100 fillers; the second definition of "Slot" adds no entry.
    EXPECT_EQ(catalog.Size(), 101u);
}

TEST(SpriteCatalog, NamesAreSorted) {
    SpriteCatalog catalog;
    for (const char* name : {"b", "Chip_Red", "a", "Chip_Blue"}) catalog.Define(name, {});
    // Byte order puts capitals before small letters, so "Chip_Red" comes ahead of "a".
    EXPECT_EQ(catalog.Names(), (std::vector<std::string>{"Chip_Blue", "Chip_Red", "a", "b"}));
}

TEST(SpriteCatalog, RefusesANegativeSize) {
    SpriteCatalog catalog;
    EXPECT_THROW(catalog.Define("Bad", {-1, 1}), std::invalid_argument);
    EXPECT_THROW(catalog.Define("Bad", {1, -0.1f}), std::invalid_argument);
    EXPECT_FALSE(catalog.Contains("Bad"));
    EXPECT_NO_THROW(catalog.Define("Empty", {0, 0}));
}

}  // namespace
}  // namespace chipfall
