/*
 * Checks the list of layer names that decides drawing order. A name's place in the list is its
 * index, a name that is not listed gets the index of "Default", and a list that is refused leaves
 * the one before it in force.
 */
#include <gtest/gtest.h>

#include "platform/SortingLayers.h"

namespace chipfall {
namespace {

TEST(SortingLayers, DefaultListDrawsBackgroundFirstAndUiLast) {
    SortingLayers layers;
    const std::vector<std::string> order{"Background", "Default",    "Slots", "Chips",
                                         "Effects",    "Foreground", "UI"};
    EXPECT_EQ(layers.Names(), order);
    for (size_t i = 0; i < order.size(); ++i)
        EXPECT_EQ(layers.IndexOf(order[i]), static_cast<int>(i)) << order[i];
}

TEST(SortingLayers, UnknownNamesDrawWithDefault) {
    SortingLayers layers;
    for (std::string_view name : {"", "Nowhere", "chips", "UI "}) EXPECT_EQ(layers.IndexOf(name), 1) << name;

    layers.Define({"Top", "Default"});
    // "Default" is at 1 here, as in the built-in list. The next Define moves it to 0, which shows
    // that the fallback follows the name and is no fixed number.
    EXPECT_EQ(layers.IndexOf("Nowhere"), 1);
    EXPECT_EQ(layers.IndexOf("Chips"), 1) << "a name of the old list is unknown now";
    layers.Define({"Default", "Top"});
    EXPECT_EQ(layers.IndexOf("Nowhere"), 0);
    EXPECT_EQ(layers.IndexOf("Top"), 1);
}

TEST(SortingLayers, RefusesAListWithoutDefaultOrWithADuplicateAndKeepsTheOldOne) {
    SortingLayers layers;
    const std::vector<std::vector<std::string>> bad{{}, {"Background", "UI"}, {"Default", "UI", "UI"}};
    for (const auto& names : bad) {
        EXPECT_THROW(layers.Define(names), std::invalid_argument);
        EXPECT_EQ(layers.IndexOf("UI"), 6);
    }
}

}  // namespace
}  // namespace chipfall
