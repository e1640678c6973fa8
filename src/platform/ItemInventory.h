// ItemInventory: how many of each consumable item (boosters, extra moves, extra time) the player
// owns, kept in the PreferenceStore under "item_" + id. Booster actions take items, the extra-move
// and extra-time offers take theirs, and item counters listen for every change of a count.
// It writes the store but does not save it; the store's owner decides when the file is written.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace chipfall {

class PreferenceStore;

class ItemInventory {
public:
    using Listener = std::function<void(const std::string& itemId, int newBalance)>;

    // The items every new player owns `startingCount` of.
    static constexpr std::array<std::string_view, 7> startingItems = {
        "cut", "finger", "freebombs", "shake", "switch", "move", "time"};
    static constexpr int defaultStartingCount = 3;
    static constexpr std::string_view keyPrefix = "item_";

    explicit ItemInventory(PreferenceStore& store, int startingCount = defaultStartingCount);
    ItemInventory(const ItemInventory&) = delete;
    ItemInventory& operator=(const ItemInventory&) = delete;

    // The count of an item: what the store holds, or for a starting item never stored the starting
    // count (so a save from before the inventory existed still gets them); 0 for any other item.
    int GetBalance(std::string_view itemId) const;

    // Takes `count` items. Refused, with no change, when the balance is short or count < 0.
    bool Take(std::string_view itemId, int count);
    // Adds `count` (≥ 0) items; a balance stops at the largest int instead of wrapping round.
    void Add(std::string_view itemId, int count);
    // Sets the balance (≥ 0) outright.
    void SetBalance(std::string_view itemId, int count);

    // Listeners hear of every change of a count with the new balance, in the order they were
    // added. A listener may add or remove listeners, itself included, while being called.
    int AddListener(Listener listener);
    void RemoveListener(int id);

private:
    struct Registration {
        int id;
        std::shared_ptr<Listener> listener;
    };

    void Store(std::string_view itemId, int balance);
    bool IsRegistered(int id) const;

    PreferenceStore& store_;
    int startingCount_;
    std::vector<Registration> listeners_;
    int nextListenerId_ = 1;
};

}  // namespace chipfall
