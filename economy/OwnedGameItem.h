#pragma once

#include <string>

namespace cw {

// An item held by the user (an inventory entry) or worn by a player (an equipped entry, amount 1).
class OwnedGameItem {
public:
    OwnedGameItem() = default;
    OwnedGameItem(int id, int gamesRemaining, int amount)
        : _itemID(id), _gamesRemaining(gamesRemaining), _amountInInventory(amount) {}

    int GetItemID() const { return _itemID; }
    int GetGamesRemaining() const { return _gamesRemaining; }
    int GetAmountInInventory() const { return _amountInInventory; }

    void UpdateAmount(int amountAdded) { _amountInInventory += amountAdded; }
    void DecreaseGamesRemaining() { --_gamesRemaining; }
    std::string GetGamesRemainingString() const {
        return "<sprite name=\"Time\"> " + std::to_string(_gamesRemaining) + " games";
    }

    template <class Visitor>
    void Fields(Visitor& v) {
        v("_itemID", _itemID);
        v("_gamesRemaining", _gamesRemaining);
        v("_amountInInventory", _amountInInventory);
    }

private:
    int _itemID = 0;
    int _gamesRemaining = 0;
    int _amountInInventory = 0;
};

}  // namespace cw
