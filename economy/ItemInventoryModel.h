#pragma once

#include <string>
#include <vector>

#include "economy/ItemType.h"
#include "economy/OwnedGameItem.h"
#include "engine/Event.h"
#include "model/Fwd.h"

namespace cw {

class GameContext;

// One card of the inventory: an owned entry with its catalogue item's picture and texts.
struct InventoryCard {
    OwnedGameItem entry;
    std::string image;
    std::string name;
    std::string boosts;
    std::string gamesRemaining;
    bool amountShown = false;
    // "3x" while the entry stands for more than one item.
    std::string amountText;
    // Shown in equip mode only.
    bool assignShown = false;
};

// The inventory screen. Opened from the office with the user's team it browses every owned
// item; opened from a player's empty item slot it lists the items of the slot's kind and equips
// the chosen one on him.
class ItemInventoryModel {
public:
    // Listens to the item slots' filter and to the inventory; reaches no system until opened.
    explicit ItemInventoryModel(GameContext& context);

    engine::Event<> OnChanged;

    // Equip mode for the player, with the filter as his item slot set it.
    void SetDetails(const PlayerPtr& player);
    // Browse mode: the filter is switched off.
    void SetDetails(const TeamPtr& team);
    void UpdateFilter(bool filterActive, ItemType itemType);
    void ShowItems();
    // Plays the transition to the ball game for `cost` gems and prepares a new spin.
    void GoToBallGame(int cost);

    bool IsEquipMode() const { return _player != nullptr; }
    const PlayerPtr& GetPlayer() const { return _player; }
    bool IsFilterActive() const { return _filterActive; }
    ItemType GetTypeFilter() const { return _typeFilter; }
    bool IsItemsAreaShown() const { return _itemsAreaShown; }
    bool IsNoItemsAreaShown() const { return !_itemsAreaShown; }
    const std::string& GetSpinText() const { return _spinText; }
    // What the empty inventory says: with items equipped on the user's players it names them
    // instead of claiming that the user has none.
    const std::string& GetNoItemsText() const { return _noItemsText; }
    const std::vector<InventoryCard>& GetCards() const { return _cards; }

    // Equips the card's item on the player and leads back to his screen.
    void PressAssign(size_t card);
    void PressSpin();

private:
    InventoryCard MakeCard(const OwnedGameItem& entry) const;

    GameContext& _context;
    PlayerPtr _player;
    bool _opened = false;
    bool _filterActive = false;
    ItemType _typeFilter = ItemType::Shoes;
    bool _itemsAreaShown = false;
    std::string _spinText;
    std::string _noItemsText;
    std::vector<InventoryCard> _cards;
    std::vector<engine::Subscription> _subscriptions;
};

}  // namespace cw
