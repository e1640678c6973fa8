/*
 * Follows the inventory only between OnEnable and OnDisable, so each enable starts by reading the
 * balance afresh.
 */
#include "screens/ItemCountDisplay.h"

#include "platform/Engine.h"
#include "platform/ItemInventory.h"
#include "platform/UIButton.h"
#include "platform/UIText.h"

namespace chipfall {

void ItemCountDisplay::OnEnable() {
    ItemInventory& items = GetEngine().GetInventory();
    Show(items.GetBalance(itemId));
    // The callback hears of other items too, hence the id test; it captures `this`, so OnDisable
    // has to remove it.
    listener_ = items.AddListener([this](const std::string& id, int balance) {
        if (id == itemId) Show(balance);
    });
}

void ItemCountDisplay::OnDisable() {
    GetEngine().GetInventory().RemoveListener(listener_);
    listener_ = 0;
}

void ItemCountDisplay::Show(int balance) {
    if (label) label->text = std::to_string(balance);
    if (button) button->interactable = balance > 0;
}

}  // namespace chipfall
