#pragma once

#include <optional>
#include <string>

#include "economy/ItemType.h"
#include "economy/OwnedGameItem.h"
#include "engine/Event.h"
#include "model/Fwd.h"

namespace cw {

class GameContext;
class ItemDatabase;

// One item slot of the player screen: the item of its kind that the player wears, or an empty
// slot whose add control opens the inventory, filtered to the slot's kind, to equip him.
class ItemSlotModel {
public:
    // Raised by an empty slot's add control just before it opens the inventory.
    static inline engine::Event<bool, ItemType> OnFilterUpdated;

    ItemSlotModel(GameContext& context, ItemType itemTypeSlot);

    // The player's first equipped entry whose catalogue item is of `type`, or nothing.
    static std::optional<OwnedGameItem> EquippedItemOfType(const Player& player, ItemType type,
                                                           const ItemDatabase& items);

    // `item` is the player's equipped entry of the slot's kind, or nothing.
    void SetSlot(const PlayerPtr& player, const std::optional<OwnedGameItem>& item);
    ItemType GetItemType() const { return _itemTypeSlot; }

    bool IsFilled() const { return _filled; }
    const std::string& GetItemImage() const { return _itemImage; }
    const std::string& GetItemName() const { return _itemName; }
    const std::string& GetItemDetails() const { return _itemDetails; }
    const std::string& GetGamesRemainingText() const { return _gamesRemainingText; }
    // "Add Shoes": the empty slot's text.
    std::string GetAddText() const;

    void PressAdd();

private:
    GameContext& _context;
    ItemType _itemTypeSlot;
    PlayerPtr _player;
    bool _filled = false;
    std::string _itemImage;
    std::string _itemName;
    std::string _itemDetails;
    std::string _gamesRemainingText;
};

}  // namespace cw
