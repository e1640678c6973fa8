// The boosters of the level screen as content: for each, its item id, its button's name on the
// booster bar and, for the boosters that ask the player to point at the board, the page that asks
// and what it says. The bar (BoosterBarPanel.cpp) and the booster pages (BoosterPagePanels.cpp)
// are built from this one table, and `chipfall run --booster` presses the same buttons.
#pragma once

#include <string_view>
#include <vector>

namespace chipfall {

struct BoosterSetup {
    std::string_view itemId;
    const char* buttonName;
    // The booster page (and its panel) of a page booster; null for a message booster.
    const char* page;
    // What the page tells the player to do.
    const char* hint;
};

// In the bar's order: cut, finger, switch, free bombs, shake.
const std::vector<BoosterSetup>& BoosterSetups();
// The booster of an item id; null for any other name.
const BoosterSetup* FindBoosterSetup(std::string_view itemId);

}  // namespace chipfall
