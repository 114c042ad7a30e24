/*
 * Copies inventory items into plain cloud entries and back. The CloudSaveData constructor turns a
 * list of owned items into one entry each, in the same order, while the way back is made one entry
 * at a time.
 */
#include "economy/CloudSaveData.h"

namespace cw {

CloudInventoryItem::CloudInventoryItem(const OwnedGameItem& item) {
    ConvertToCloudInventoryItem(item);
}

CloudInventoryItem& CloudInventoryItem::ConvertToCloudInventoryItem(const OwnedGameItem& item) {
    ItemID = item.GetItemID();
    GamesRemaining = item.GetGamesRemaining();
    AmountInInventory = item.GetAmountInInventory();
    return *this;
}

OwnedGameItem CloudInventoryItem::ConvertToOwnedGameItem(const CloudInventoryItem& item) {
    return OwnedGameItem(item.ItemID, item.GamesRemaining, item.AmountInInventory);
}

CloudSaveData::CloudSaveData(float salaryCapIncrease, int gems,
                             const std::vector<OwnedGameItem>& items)
    : SalaryCapIncrease(salaryCapIncrease), GemAmount(gems) {
    Inventory.reserve(items.size());
    // An empty list leaves Inventory empty; duplicates are not merged.
    for (const OwnedGameItem& item : items) {
        Inventory.emplace_back(item);
    }
}

}  // namespace cw
