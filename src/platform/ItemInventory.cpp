#include "platform/ItemInventory.h"

#include <algorithm>
#include <climits>
#include <stdexcept>

#include "platform/PreferenceStore.h"

namespace chipfall {

namespace {

std::string KeyOf(std::string_view itemId) {
    std::string key(ItemInventory::keyPrefix);
    key += itemId;
    return key;
}

bool IsStartingItem(std::string_view itemId) {
    return std::find(ItemInventory::startingItems.begin(), ItemInventory::startingItems.end(), itemId) !=
           ItemInventory::startingItems.end();
}

}  // namespace

ItemInventory::ItemInventory(PreferenceStore& store, int startingCount)
    : store_(store), startingCount_(startingCount) {
    if (startingCount < 0) throw std::invalid_argument("ItemInventory: the starting count must be 0 or more");
}

int ItemInventory::GetBalance(std::string_view itemId) const {
    const int fallback = IsStartingItem(itemId) ? startingCount_ : 0;
    // A hand-edited file may hold a negative count; it reads as none left.
    return std::max(0, store_.GetInt(KeyOf(itemId), fallback));
}

bool ItemInventory::Take(std::string_view itemId, int count) {
    if (count < 0) return false;
    const int balance = GetBalance(itemId);
    if (balance < count) return false;
    if (count > 0) Store(itemId, balance - count);
    return true;
}

void ItemInventory::Add(std::string_view itemId, int count) {
    if (count < 0)
        throw std::invalid_argument("ItemInventory::Add: the count must be 0 or more; use Take instead");
    if (count == 0) return;
    const int balance = GetBalance(itemId);
    Store(itemId, balance > INT_MAX - count ? INT_MAX : balance + count);
}

void ItemInventory::SetBalance(std::string_view itemId, int count) {
    if (count < 0) throw std::invalid_argument("ItemInventory::SetBalance: the count must be 0 or more");
    if (count != GetBalance(itemId) || !store_.HasKey(KeyOf(itemId))) Store(itemId, count);
}

int ItemInventory::AddListener(Listener listener) {
    const int id = nextListenerId_++;
    listeners_.push_back({id, std::make_shared<Listener>(std::move(listener))});
    return id;
}

void ItemInventory::RemoveListener(int id) {
    std::erase_if(listeners_, [id](const Registration& r) { return r.id == id; });
}

bool ItemInventory::IsRegistered(int id) const {
    return std::any_of(listeners_.begin(), listeners_.end(),
                       [id](const Registration& r) { return r.id == id; });
}

void ItemInventory::Store(std::string_view itemId, int balance) {
    const bool changed = balance != GetBalance(itemId);
    store_.SetInt(KeyOf(itemId), balance);
    if (!changed) return;
    // Call a snapshot: listeners may edit the list while being called, and the shared pointers keep
    // a listener that removes itself alive until its call returns. One removed by an earlier
    // listener of this round is skipped; one added during the round hears only later changes.
    const std::vector<Registration> round = listeners_;
    const std::string id(itemId);
    for (const Registration& registration : round) {
        if (IsRegistered(registration.id)) (*registration.listener)(id, balance);
    }
}

}  // namespace chipfall
