#pragma once

#include <vector>

#include "economy/OwnedGameItem.h"

namespace cw {

// One inventory entry of the account record.
struct CloudInventoryItem {
    int ItemID = 0;
    int GamesRemaining = 0;
    int AmountInInventory = 0;

    CloudInventoryItem() = default;
    explicit CloudInventoryItem(const OwnedGameItem& item);

    // Copies the three values of `item` into this entry.
    CloudInventoryItem& ConvertToCloudInventoryItem(const OwnedGameItem& item);
    static OwnedGameItem ConvertToOwnedGameItem(const CloudInventoryItem& item);

    bool operator==(const CloudInventoryItem&) const = default;

    template <class Visitor>
    void Fields(Visitor& v) {
        v("ItemID", ItemID);
        v("GamesRemaining", GamesRemaining);
        v("AmountInInventory", AmountInInventory);
    }
};

// The account record kept in the cloud and carried by the wallet's events: a snapshot of the
// salary-cap increase, the gem balance and the inventory.
struct CloudSaveData {
    float SalaryCapIncrease = 0.0f;
    int GemAmount = 0;
    std::vector<CloudInventoryItem> Inventory;

    CloudSaveData() = default;
    CloudSaveData(float salaryCapIncrease, int gems, const std::vector<OwnedGameItem>& items);

    bool operator==(const CloudSaveData&) const = default;

    template <class Visitor>
    void Fields(Visitor& v) {
        v("SalaryCapIncrease", SalaryCapIncrease);
        v("GemAmount", GemAmount);
        v("Inventory", Inventory);
    }
};

}  // namespace cw
