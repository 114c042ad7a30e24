/*
 * Caches what one item slot shows for a player and turns a press on an empty slot into a filtered
 * inventory. EquippedItemOfType can find the entry to show; SetSlot resolves it through the
 * catalogue and stores the player and the filled state, which PressAdd later checks.
 */
#include "economy/ItemSlotModel.h"

#include <fmt/format.h>

#include "core/GameContext.h"
#include "economy/ItemDatabase.h"
#include "engine/Log.h"
#include "model/Player.h"
#include "ui/Navigation.h"

namespace cw {

ItemSlotModel::ItemSlotModel(GameContext& context, ItemType itemTypeSlot)
    : _context(context), _itemTypeSlot(itemTypeSlot) {}

std::optional<OwnedGameItem> ItemSlotModel::EquippedItemOfType(const Player& player,
                                                               ItemType type,
                                                               const ItemDatabase& items) {
    for (const OwnedGameItem& entry : player.GetEquippedItems()) {
        const GameItem* item = items.GetGameItemByID(entry.GetItemID());
        // An equipped ID that the catalogue does not know is skipped, and the search goes on with
        // the next entry.
        if (item != nullptr && item->GetItemType() == type) {
            return entry;
        }
    }
    return std::nullopt;
}

void ItemSlotModel::SetSlot(const PlayerPtr& player, const std::optional<OwnedGameItem>& item) {
    _player = player;
    const GameItem* catalogueItem =
        item ? _context.Items().GetGameItemByID(item->GetItemID()) : nullptr;
    // An entry whose ID is missing from the catalogue leaves the slot empty, just as no entry
    // does.
    _filled = catalogueItem != nullptr;
    if (!_filled) {
        _itemImage.clear();
        _itemName.clear();
        _itemDetails.clear();
        _gamesRemainingText.clear();
        return;
    }
    _itemImage = catalogueItem->GetItemImage();
    _itemName = catalogueItem->GetItemName();
    _itemDetails = catalogueItem->GetSkillBoostsString();
    _gamesRemainingText = item->GetGamesRemainingString();
}

std::string ItemSlotModel::GetAddText() const {
    return fmt::format("Add {0}", ItemTypeName(_itemTypeSlot));
}

void ItemSlotModel::PressAdd() {
    // Before the first SetSlot there is no player, so a press is only logged.
    if (_filled || !_player) {
        engine::Log::Info("Only an empty slot of a shown player opens the inventory");
        return;
    }
    OnFilterUpdated.Raise(true, _itemTypeSlot);
    _context.Navigator().GoToScreen(Presentation::Overlay, CanvasKey::ItemInventory, _player);
}

}  // namespace cw
