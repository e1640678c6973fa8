/*
 * Checks the item counts a player owns, which live in a PreferenceStore under "item_" plus the
 * item id. A read takes the stored count if there is one, and otherwise the starting count for
 * starting items or zero for the rest. Take, Add and SetBalance write the new count to the store
 * and then report it to the listeners, but only if it differs from the old one. The last test
 * saves the store to a file and reads it back through a second store and inventory.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <climits>
#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/ItemInventory.h"
#include "platform/PreferenceStore.h"
#include "support/TempDir.h"

namespace chipfall {
namespace {

using testing::TempDir;

using Change = std::pair<std::string, int>;

// Gives each test an empty store, so a balance starts from the defaults until the test writes one.
// Nothing is recorded until Record is called, which lets a test set up balances unseen.
class ItemInventoryTest : public ::testing::Test {
protected:
    // Records every change the inventory reports.
    int Record() {
        // The returned id is what RemoveListener needs to undo this.
        return inventory.AddListener(
            [this](const std::string& itemId, int newBalance) { changes.emplace_back(itemId, newBalance); });
    }

    // The store has to be declared before the inventory that is built on it, since members are
    // initialised in this order.
    PreferenceStore store;
    ItemInventory inventory{store};
    std::vector<Change> changes;
};

TEST_F(ItemInventoryTest, NewPlayerOwnsTheStartingCountOfEachStartingItem) {
    for (const char* id : {"cut", "finger", "freebombs", "shake", "switch", "move", "time"}) {
        EXPECT_EQ(inventory.GetBalance(id), 3) << id;
        // The starting count is worked out at each read and not saved, so looking at a balance
        // leaves no key behind.
        EXPECT_FALSE(store.HasKey(std::string("item_") + id)) << "reading must not write " << id;
    }
    EXPECT_EQ(inventory.GetBalance("hammer"), 0);
    EXPECT_EQ(inventory.GetBalance(""), 0);

    // Because the reads above stored nothing, a second inventory on the same store with a starting
    // count of 10 gives 10 for shake. Hammer is not a starting item and stays at 0.
    ItemInventory generous(store, 10);
    EXPECT_EQ(generous.GetBalance("shake"), 10);
    EXPECT_EQ(generous.GetBalance("hammer"), 0);
}

TEST_F(ItemInventoryTest, StoredCountsWinOverTheStartingCount) {
    // A stored zero is a real count: a player who has used up an item does not get the starting
    // three back.
    store.SetInt("item_cut", 0);
    store.SetInt("item_move", 12);
    store.SetInt("item_hammer", 4);
    store.SetInt("item_time", -5);  // a hand-edited file
    EXPECT_EQ(inventory.GetBalance("cut"), 0);
    EXPECT_EQ(inventory.GetBalance("move"), 12);
    EXPECT_EQ(inventory.GetBalance("hammer"), 4);
    // A negative stored count reads as zero, so nothing can be taken from it.
    EXPECT_EQ(inventory.GetBalance("time"), 0);
    EXPECT_FALSE(inventory.Take("time", 1));
}

// One call of Take: the balance before it, the count asked for, the result and the balance left.
struct TakeCase {
    const char* name;
    int balance;
    int count;
    bool taken;
    int balanceAfter;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name; without it a
// failure would show the raw bytes of the struct.
void PrintTo(const TakeCase& c, std::ostream* out) {
    *out << c.name;
}

class ItemInventoryTakeTest : public ItemInventoryTest, public ::testing::WithParamInterface<TakeCase> {};

TEST_P(ItemInventoryTakeTest, TakesOnlyWhatIsThere) {
    const TakeCase& c = GetParam();
    // Set before Record so that this change is not among the recorded ones.
    inventory.SetBalance("finger", c.balance);
    Record();

    EXPECT_EQ(inventory.Take("finger", c.count), c.taken);
    EXPECT_EQ(inventory.GetBalance("finger"), c.balanceAfter);
    // The fallback of -1 is no valid balance, so a missing key would show up as a failure.
    EXPECT_EQ(store.GetInt("item_finger", -1), c.balanceAfter);
    // Taking zero succeeds but changes nothing, so the report depends on the balance and not on
    // the result of Take.
    if (c.balanceAfter != c.balance) {
        EXPECT_EQ(changes, (std::vector<Change>{{"finger", c.balanceAfter}}));
    } else {
        EXPECT_TRUE(changes.empty());
    }
}

// A negative count is refused rather than treated as a gift. INT_MIN is the sharpest case, because
// 2 - INT_MIN does not fit in an int. GoogleTest needs each case name to be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, ItemInventoryTakeTest,
    ::testing::Values(TakeCase{"One", 3, 1, true, 2}, TakeCase{"Several", 5, 3, true, 2},
                      TakeCase{"ExactBalance", 3, 3, true, 0}, TakeCase{"OneTooMany", 3, 4, false, 3},
                      TakeCase{"FromNothing", 0, 1, false, 0}, TakeCase{"Zero", 2, 0, true, 2},
                      TakeCase{"Negative", 2, -1, false, 2}, TakeCase{"MostNegative", 2, INT_MIN, false, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// The first take turns the implied 3 into a stored 2, and only for the item that was taken.
TEST_F(ItemInventoryTest, TakingAStartingItemNeverStoredWritesTheStore) {
    EXPECT_TRUE(inventory.Take("cut", 1));
    EXPECT_EQ(store.GetInt("item_cut", -1), 2);
    EXPECT_FALSE(store.HasKey("item_shake"));
}

TEST_F(ItemInventoryTest, EveryChangeReachesEveryListenerWithTheNewBalance) {
    Record();
    std::vector<Change> second;
    inventory.AddListener(
        [&second](const std::string& id, int balance) { second.emplace_back(id, balance); });

    // Move starts at 3, so it goes to 2 and then 7; hammer goes from 0 to 2; time is set to 9 and
    // then emptied.
    inventory.Take("move", 1);
    inventory.Add("move", 5);
    inventory.Add("hammer", 2);
    inventory.SetBalance("time", 9);
    inventory.Take("time", 9);
    // No change, no report.
    inventory.Add("move", 0);
    // Move is already at 7 and time is at 0, so setting the one and taking from the other report
    // nothing.
    inventory.SetBalance("move", 7);
    inventory.Take("time", 1);

    const std::vector<Change> expected = {{"move", 2}, {"move", 7}, {"hammer", 2}, {"time", 9}, {"time", 0}};
    EXPECT_EQ(changes, expected);
    EXPECT_EQ(second, expected);
}

TEST_F(ItemInventoryTest, AddRefusesNegativeCountsAndStopsAtTheLargestInt) {
    // Add and SetBalance throw on a negative count, whereas Take returns false. The balance of 3
    // is untouched afterwards.
    EXPECT_THROW(inventory.Add("cut", -1), std::invalid_argument);
    EXPECT_THROW(inventory.SetBalance("cut", -1), std::invalid_argument);
    EXPECT_EQ(inventory.GetBalance("cut"), 3);

    inventory.SetBalance("cut", INT_MAX - 1);
    // INT_MAX - 1 plus 5 would overflow, so the sum is held at INT_MAX.
    inventory.Add("cut", 5);
    EXPECT_EQ(inventory.GetBalance("cut"), INT_MAX);
}

TEST_F(ItemInventoryTest, RemovedListenerHearsNothingMore) {
    const int id = Record();
    inventory.Take("shake", 1);
    inventory.RemoveListener(id);
    // Removing an id twice, or one that was never given out, does nothing, so callers need not
    // track whether they are still registered.
    inventory.RemoveListener(id);
    inventory.RemoveListener(12345);
    inventory.Take("shake", 1);
    EXPECT_EQ(changes, (std::vector<Change>{{"shake", 2}}));
}

// Listeners may change the list during a report. In the first one, self removes itself without
// making remover be skipped, later is removed before its turn and is not called, and the listener
// that adder adds has to wait for the next change. The second report therefore reaches remover,
// adder and added.
TEST_F(ItemInventoryTest, ListenerMayRemoveItselfOrOthersWhileBeingCalled) {
    std::vector<std::string> calls;
    // The ids are captured by reference because AddListener returns them only after the lambdas
    // have been made.
    int self = 0;
    int later = 0;
    self = inventory.AddListener([&](const std::string&, int) {
        calls.push_back("self");
        inventory.RemoveListener(self);
    });
    inventory.AddListener([&](const std::string&, int) {
        calls.push_back("remover");
        inventory.RemoveListener(later);
    });
    later = inventory.AddListener([&](const std::string&, int) { calls.push_back("later"); });
    bool added = false;
    inventory.AddListener([&](const std::string&, int) {
        calls.push_back("adder");
        // The exchange lets only the first call add a listener; otherwise every report would add
        // another.
        if (!std::exchange(added, true)) {
            inventory.AddListener([&](const std::string&, int) { calls.push_back("added"); });
        }
    });

    inventory.Take("switch", 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"self", "remover", "adder"}));
    calls.clear();
    inventory.Take("switch", 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"remover", "adder", "added"}));
}

// The two scopes stand for two runs of the game: the first store is destroyed before the second is
// opened, so the counts can only come from the file.
TEST(ItemInventoryPersistenceTest, CountsSurviveThroughTheStoreFile) {
    TempDir dir;
    std::ostringstream warnings;
    {
        PreferenceStore store = PreferenceStore::OpenFile(dir.Path(), warnings);
        ItemInventory inventory(store);
        EXPECT_TRUE(inventory.Take("freebombs", 3));
        inventory.Add("time", 2);
        store.Save();
    }
    {
        PreferenceStore store = PreferenceStore::OpenFile(dir.Path(), warnings);
        // The used-up item comes back as a stored 0 and not as a missing key, which would read as
        // 3 again.
        EXPECT_EQ(store.GetInt("item_freebombs", -1), 0);
        EXPECT_EQ(store.GetInt("item_time", -1), 5);
        ItemInventory inventory(store);
        EXPECT_EQ(inventory.GetBalance("freebombs"), 0);
        EXPECT_EQ(inventory.GetBalance("time"), 5);
        // Cut was never changed, so it still has the starting count after reloading.
        EXPECT_EQ(inventory.GetBalance("cut"), 3);
    }
    EXPECT_EQ(warnings.str(), "");
}

}  // namespace
}  // namespace chipfall
