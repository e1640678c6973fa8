/*
 * Turns an item balance into shown or hidden children through Compare, and keeps the mask in the
 * list that ItemCounter::RefreshAll walks for as long as it is enabled.
 */
#include "boosters/ItemMask.h"

#include "boosters/ItemViews.h"
#include "platform/Engine.h"
#include "platform/ItemInventory.h"

namespace chipfall {

bool Compare(int c, ComparisonOperator op, int v) {
    switch (op) {
        case ComparisonOperator::Less:
            return c < v;
        case ComparisonOperator::Greater:
            return c > v;
        case ComparisonOperator::Equal:
            return c == v;
        case ComparisonOperator::EqualLess:
            return c <= v;
        case ComparisonOperator::EqualGreater:
            return c >= v;
    }
    // Reached only by a value outside the enumeration, which then hides the children.
    return false;
}

void ItemMask::OnEnable() {
    ItemViews<ItemMask>::Join(this);
    Refresh();
}

void ItemMask::OnDisable() {
    ItemViews<ItemMask>::Leave(this);
}

void ItemMask::OnDestroy() {
    ItemViews<ItemMask>::Leave(this);
}

void ItemMask::Refresh() {
    // With EqualGreater and 1, a balance of 0 hides the children and 1 shows them; with the
    // default value 0, a balance of 0 already shows them.
    SetVisible(Compare(GetEngine().GetInventory().GetBalance(itemID), mustBe, value));
}

}  // namespace chipfall
