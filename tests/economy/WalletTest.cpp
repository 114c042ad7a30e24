/*
 * Tests the GameManager as the user's wallet: gems, owned items and the salary cap increase. The
 * fixture subscribes to its four events and stores their payloads, so each test can compare the
 * state with what was announced. Three events carry a CloudSaveData snapshot of the account, while
 * the store event carries just the gem count. Several tests turn on that difference between
 * changes that are announced for saving and values loaded silently.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "core/GameManager.h"
#include "economy/CloudSaveData.h"
#include "economy/GameItem.h"
#include "engine/Log.h"
#include "model/RecordsFixture.h"
#include "support/GameSceneFixture.h"

namespace cw {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Records every wallet event with its payload, so a test sees what the cloud account data and
// the screens would be told.
class WalletTest : public ::testing::Test {
protected:
    WalletTest() {
        // The first frame runs before the subscriptions, so events raised during it do not reach
        // the recorded lists.
        play.Scene().Scene().Tick(0.1f);
        subscriptions.push_back(GameManager::OnGemsUpdated.Subscribe(
            [this](const CloudSaveData& data) { gemsUpdates.push_back(data); }));
        subscriptions.push_back(GameManager::OnInventoryUpdated.Subscribe(
            [this](const CloudSaveData& data) { inventoryUpdates.push_back(data); }));
        subscriptions.push_back(GameManager::OnSalaryCapIncreased.Subscribe(
            [this](const CloudSaveData& data) { salaryCapUpdates.push_back(data); }));
        subscriptions.push_back(GameManager::OnStoreItemsUpdated.Subscribe(
            [this](int gems) { storeUpdates.push_back(gems); }));
    }

    // Uses the ID for both numeric arguments; the tests look items up by ID alone, so the type,
    // rarity and boost are fixed.
    static GameItem Item(int id) {
        return GameItem(ItemType::Shoes, BallType::Gold, id, id, "Item", {{Skill::Speed, 1}});
    }
    // Taken by value because the wallet wants a pointer to a list, and the local copy gives it
    // one. A null pointer has its own meaning and is tested separately.
    void SetInventory(std::vector<CloudInventoryItem> items) { wallet.SetInventory(&items); }
    static CloudInventoryItem Entry(int id, int gamesRemaining, int amount) {
        return CloudInventoryItem(OwnedGameItem(id, gamesRemaining, amount));
    }
    // Reduces snapshots to their gem counts in the order they arrived, so a test can compare a
    // whole run of announcements at once.
    std::vector<int> Balances(const std::vector<CloudSaveData>& updates) const {
        std::vector<int> balances;
        for (const CloudSaveData& data : updates) {
            balances.push_back(data.GemAmount);
        }
        return balances;
    }

    testing::PlayScene play{testing::UniformConfig()};
    // Refers into play, so play has to be declared, and thereby built, before it.
    GameManager& wallet = play.Game();
    std::vector<CloudSaveData> gemsUpdates;
    std::vector<CloudSaveData> inventoryUpdates;
    std::vector<CloudSaveData> salaryCapUpdates;
    std::vector<int> storeUpdates;
    // Declared last and so destroyed first: the subscription handles go before the vectors their
    // callbacks write to.
    std::vector<engine::Subscription> subscriptions;
};

TEST_F(WalletTest, StartsEmpty) {
    EXPECT_EQ(wallet.GetGems(), 0);
    EXPECT_THAT(wallet.GetItems(), IsEmpty());
    EXPECT_EQ(wallet.GetSalaryCapIncrease(), 0.0f);
    EXPECT_FALSE(wallet.GetCurrentForceWinState());
}

// The balance before the call, the amount passed to SetGems, and the balance that must result,
// which is the larger of the two.
struct SetGemsCase {
    int balance;
    int stored;
    int expected;
};

class WalletSetGemsTest : public WalletTest, public ::testing::WithParamInterface<SetGemsCase> {};

TEST_P(WalletSetGemsTest, NeverLowersTheBalanceAndAlwaysTellsTheStore) {
    const SetGemsCase& c = GetParam();
    wallet.AddToGems(c.balance);
    // Drops the announcement made by AddToGems. The store list is left alone, since the checks
    // below also show that AddToGems does not notify the store.
    gemsUpdates.clear();

    // With false the store is told but no snapshot goes out; with true, below, both happen, even
    // though the balance no longer changes.
    wallet.SetGems(c.stored, false);
    EXPECT_EQ(wallet.GetGems(), c.expected);
    EXPECT_THAT(gemsUpdates, IsEmpty());
    EXPECT_THAT(storeUpdates, ElementsAre(c.expected));

    wallet.SetGems(c.stored, true);
    EXPECT_THAT(Balances(gemsUpdates), ElementsAre(c.expected));
    EXPECT_THAT(storeUpdates, ElementsAre(c.expected, c.expected));
}

// A balance of 12 ignores a stored 5 but rises to a stored 30; an equal amount changes nothing,
// and a negative one does not push an empty wallet below zero.
INSTANTIATE_TEST_SUITE_P(Balances, WalletSetGemsTest,
                         ::testing::Values(SetGemsCase{12, 5, 12}, SetGemsCase{12, 30, 30},
                                           SetGemsCase{12, 12, 12}, SetGemsCase{0, -4, 0}));

// The balance may go negative here, since AddToGems does not check funds: 50, then 38, still 38
// after adding zero, then -2. The zero change is announced too.
TEST_F(WalletTest, EveryAddToGemsAnnouncesTheBalanceAfterTheChange) {
    wallet.AddToGems(50);
    wallet.AddToGems(-12);
    wallet.AddToGems(0);
    wallet.AddToGems(-40);
    EXPECT_EQ(wallet.GetGems(), -2);
    EXPECT_THAT(Balances(gemsUpdates), ElementsAre(50, 38, 38, -2));
}

TEST_F(WalletTest, AddToGemsSaturatesInsteadOfOverflowing) {
    wallet.AddToGems(std::numeric_limits<int>::max());
    // A plain int addition would overflow here, which is undefined behaviour in C++; the balance
    // has to stay at the maximum.
    wallet.AddToGems(10);
    EXPECT_EQ(wallet.GetGems(), std::numeric_limits<int>::max());
}

// The left field is the balance after the attempt, unchanged when the purchase is refused.
struct BuyCase {
    int balance;
    int cost;
    bool bought;
    int left;
};

class WalletBuyTest : public WalletTest, public ::testing::WithParamInterface<BuyCase> {};

TEST_P(WalletBuyTest, SpendsOnlyWhatTheBalanceCovers) {
    const BuyCase& c = GetParam();
    wallet.AddToGems(c.balance);
    gemsUpdates.clear();
    EXPECT_EQ(wallet.CheckBuyItem(c.cost), c.bought);
    EXPECT_EQ(wallet.GetGems(), c.left);
    // A refused purchase announces nothing, while a successful one announces once, even at a price
    // of zero.
    EXPECT_EQ(gemsUpdates.size(), c.bought ? 1u : 0u);
}

// The limit is inclusive: 78 gems buy an item costing 78 and leave 0, while 77 gems are refused
// and kept.
INSTANTIATE_TEST_SUITE_P(Prices, WalletBuyTest,
                         ::testing::Values(BuyCase{78, 78, true, 0}, BuyCase{77, 78, false, 77},
                                           BuyCase{100, 12, true, 88}, BuyCase{0, 0, true, 0},
                                           // A negative price would hand out gems.
                                           BuyCase{5, -10, false, 5}));

TEST_F(WalletTest, AddingANewItemAppendsOneWithTheItemsGames) {
    wallet.AddItem(Item(3));
    wallet.AddItem(Item(9));
    ASSERT_EQ(wallet.GetItems().size(), 2u);
    EXPECT_EQ(wallet.GetItems()[0].GetItemID(), 3);
    EXPECT_EQ(wallet.GetItems()[0].GetGamesRemaining(), 50);
    EXPECT_EQ(wallet.GetItems()[0].GetAmountInInventory(), 1);
    ASSERT_EQ(inventoryUpdates.size(), 2u);
    // The second update lists both items, so each announcement carries the full inventory and not
    // just the item added.
    EXPECT_THAT(inventoryUpdates[1].Inventory, ElementsAre(Entry(3, 50, 1), Entry(9, 50, 1)));
}

// Items stack by ID. The entry keeps its 12 remaining games instead of going back to the 50 of a
// new item, and its position in the list stays the same.
TEST_F(WalletTest, AddingAnOwnedItemRaisesItsAmountAndKeepsItsGamesRemaining) {
    SetInventory({Entry(4, 30, 1), Entry(7, 12, 1)});
    wallet.AddItem(Item(7));
    EXPECT_THAT(inventoryUpdates.back().Inventory, ElementsAre(Entry(4, 30, 1), Entry(7, 12, 2)));
}

TEST_F(WalletTest, RemovingTakesOneAmountThenTheEntry) {
    SetInventory({Entry(4, 30, 1), Entry(7, 12, 2)});
    // The caller passes the inventory's own entry, which the removal may destroy.
    wallet.RemoveItem(wallet.GetItems()[1]);
    EXPECT_THAT(inventoryUpdates.back().Inventory, ElementsAre(Entry(4, 30, 1), Entry(7, 12, 1)));
    // Index 1 is still item 7, now with an amount of 1, so this removal deletes the entry itself.
    wallet.RemoveItem(wallet.GetItems()[1]);
    EXPECT_THAT(inventoryUpdates.back().Inventory, ElementsAre(Entry(4, 30, 1)));
    // Two removals give two updates, so the SetInventory call at the start raised none.
    EXPECT_EQ(inventoryUpdates.size(), 2u);
}

TEST_F(WalletTest, RemovingDecidesByTheInventorysAmountNotByAStaleCopy) {
    SetInventory({Entry(7, 12, 1)});
    // Claims an amount of 2 where the wallet holds 1. Trusting the copy would leave an entry
    // behind; only its ID may decide which entry is reduced.
    const OwnedGameItem staleCopy(7, 12, 2);
    wallet.RemoveItem(staleCopy);
    EXPECT_THAT(wallet.GetItems(), IsEmpty());
}

TEST_F(WalletTest, RemovingAnItemNotOwnedChangesNothing) {
    SetInventory({Entry(4, 30, 1)});
    // Created before the removal, so that the message it logs is captured.
    engine::LogCapture log;
    wallet.RemoveItem(OwnedGameItem(5, 50, 1));
    EXPECT_EQ(wallet.GetItems().size(), 1u);
    EXPECT_THAT(inventoryUpdates, IsEmpty());
    EXPECT_TRUE(log.Contains("No item found with id 5"));
}

TEST_F(WalletTest, SetInventoryReplacesInOrderSilentlyAndIgnoresNoList) {
    SetInventory({Entry(4, 30, 1), Entry(2, 8, 3)});
    // Null means no list was supplied and keeps the current items, unlike the empty list below,
    // which clears them.
    wallet.SetInventory(nullptr);
    ASSERT_EQ(wallet.GetItems().size(), 2u);
    EXPECT_EQ(wallet.GetItems()[1].GetItemID(), 2);
    EXPECT_EQ(wallet.GetItems()[1].GetGamesRemaining(), 8);
    EXPECT_EQ(wallet.GetItems()[1].GetAmountInInventory(), 3);
    SetInventory({});
    EXPECT_THAT(wallet.GetItems(), IsEmpty());
    EXPECT_THAT(inventoryUpdates, IsEmpty());
}

// The amount passed is added to the current increase, not set in its place. The reset is announced
// like a purchase, so the saved account drops the increase as well.
TEST_F(WalletTest, TwoCapPurchasesAddUpAndTheNewSeasonResetsThem) {
    wallet.SetSalaryCapIncrease(GameManager::kSalaryCapIncreasePerPurchase, true);
    wallet.SetSalaryCapIncrease(GameManager::kSalaryCapIncreasePerPurchase, true);
    // Exact comparison works because doubling a float only changes its exponent, so 0.2f + 0.2f is
    // exactly 0.4f.
    EXPECT_EQ(wallet.GetSalaryCapIncrease(), 0.4f);
    ASSERT_EQ(salaryCapUpdates.size(), 2u);
    EXPECT_EQ(salaryCapUpdates[1].SalaryCapIncrease, 0.4f);

    wallet.ResetSalaryCapIncrease();
    EXPECT_EQ(wallet.GetSalaryCapIncrease(), 0.0f);
    ASSERT_EQ(salaryCapUpdates.size(), 3u);
    EXPECT_EQ(salaryCapUpdates[2].SalaryCapIncrease, 0.0f);
}

// The flag controls only the announcement: the increase accumulates just as it does for purchases.
TEST_F(WalletTest, CapIncreaseFromTheCloudAddsWithoutSaving) {
    wallet.SetSalaryCapIncrease(0.2f, false);
    wallet.SetSalaryCapIncrease(0.2f, false);
    EXPECT_EQ(wallet.GetSalaryCapIncrease(), 0.4f);
    EXPECT_THAT(salaryCapUpdates, IsEmpty());
}

TEST_F(WalletTest, SnapshotCarriesTheWholeAccount) {
    wallet.AddToGems(20);
    wallet.SetSalaryCapIncrease(0.2f, false);
    SetInventory({Entry(1, 40, 2), Entry(6, 3, 1)});
    // The one announced change in the inventory; its snapshot must also carry the gems and the cap
    // increase set earlier. Item 6 goes from 1 to 2 and keeps its 3 games.
    wallet.AddItem(Item(6));
    const CloudSaveData& sent = inventoryUpdates.back();
    EXPECT_EQ(sent.GemAmount, 20);
    EXPECT_EQ(sent.SalaryCapIncrease, 0.2f);
    EXPECT_THAT(sent.Inventory, ElementsAre(Entry(1, 40, 2), Entry(6, 3, 2)));
    EXPECT_EQ(sent, wallet.MakeSnapshot());
}

// Needs no scene, as the conversion works on plain values. The three numbers differ from one
// another, so swapped fields would be noticed.
TEST(WalletCloudRecord, ConvertsEntriesBothWays) {
    CloudInventoryItem entry;
    entry.ConvertToCloudInventoryItem(OwnedGameItem(11, 17, 4));
    EXPECT_EQ(entry, (CloudInventoryItem(OwnedGameItem(11, 17, 4))));
    const OwnedGameItem owned = CloudInventoryItem::ConvertToOwnedGameItem(entry);
    EXPECT_EQ(owned.GetItemID(), 11);
    EXPECT_EQ(owned.GetGamesRemaining(), 17);
    EXPECT_EQ(owned.GetAmountInInventory(), 4);
}

}  // namespace
}  // namespace cw
