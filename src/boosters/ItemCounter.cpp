/*
 * Keeps count labels in step with the inventory. Enabled counters register in a per-thread list; a
 * change in the inventory reaches RefreshAll, which walks copies of the counter and mask lists and
 * has each view still registered read its balance again.
 */
#include "boosters/ItemCounter.h"

#include <algorithm>

#include "boosters/ItemMask.h"
#include "boosters/ItemViews.h"
#include "platform/Engine.h"
#include "platform/ItemInventory.h"
#include "platform/SceneObject.h"
#include "platform/UIText.h"

namespace chipfall {

namespace {
template <class View>
bool StillLive(View* view) {
    // Takes a fresh list, because the one being walked may be out of date. Only addresses are
    // compared, so `view` may already be destroyed.
    const std::vector<View*> live = ItemViews<View>::Snapshot();
    return std::find(live.begin(), live.end(), view) != live.end();
}
}  // namespace

void ItemCounter::Awake() {
    label = Object().GetBehaviour<UIText>();
}

void ItemCounter::OnEnable() {
    ItemViews<ItemCounter>::Join(this);
    Refresh();
}

void ItemCounter::OnDisable() {
    ItemViews<ItemCounter>::Leave(this);
}

void ItemCounter::OnDestroy() {
    // Leaving twice is harmless: the second call finds nothing to erase.
    ItemViews<ItemCounter>::Leave(this);
}

void ItemCounter::Refresh() {
    if (UIText* text = label.Get()) text->text = std::to_string(GetEngine().GetInventory().GetBalance(itemID));
}

void ItemCounter::RefreshAll() {
    for (ItemCounter* counter : ItemViews<ItemCounter>::Snapshot()) {
        if (StillLive(counter)) counter->Refresh();
    }
    for (ItemMask* mask : ItemViews<ItemMask>::Snapshot()) {
        if (StillLive(mask)) mask->Refresh();
    }
}

void ItemCounter::FollowInventory(ItemInventory& inventory) {
    // The item and its count are ignored: any change refreshes every live view.
    inventory.AddListener([](const std::string&, int) { RefreshAll(); });
}

}  // namespace chipfall
