// ItemCounter: a label that shows how many of an item the player owns (a booster button's count).
// It reads the count each time it is enabled, and RefreshAll brings every live counter and every
// live ItemMask up to date; the booster bar has the inventory call it on every change of a count,
// and whoever changes counts outside the inventory's own calls may call it too.
#pragma once

#include <string>

#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace chipfall {

class ItemInventory;
class UIText;

class ItemCounter : public BehaviourOf<ItemCounter> {
public:
    std::string itemID;
    // The text label on the same object, found when the object is created.
    Ref<UIText> label;

    void Refresh();
    // Refreshes every live ItemCounter, then every live ItemMask, of the games on this thread.
    static void RefreshAll();
    // Has `inventory` call RefreshAll whenever one of its counts changes.
    static void FollowInventory(ItemInventory& inventory);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};

}  // namespace chipfall
