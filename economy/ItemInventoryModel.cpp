/*
 * Builds the cards and texts of the inventory screen from the owned items, and carries out
 * equipping an item or starting a paid spin. The SetDetails overloads choose the mode by setting
 * or clearing _player, then ShowItems rebuilds the cards and raises OnChanged. A filter has to be
 * set before SetDetails, because UpdateFilter stores it without redrawing.
 */
#include "economy/ItemInventoryModel.h"

#include <fmt/format.h>

#include "core/GameContext.h"
#include "core/GameManager.h"
#include "economy/BallSystem.h"
#include "economy/EquippedItems.h"
#include "economy/ItemDatabase.h"
#include "economy/ItemSlot.h"
#include "engine/Log.h"
#include "model/Player.h"
#include "services/Analytics.h"
#include "services/RemoteConfigManager.h"
#include "ui/Navigation.h"
#include "ui/TransitionAnimation.h"

namespace cw {

ItemInventoryModel::ItemInventoryModel(GameContext& context) : _context(context) {
    _subscriptions.push_back(ItemSlot::OnFilterUpdated.Subscribe(
        [this](bool filterActive, ItemType itemType) { UpdateFilter(filterActive, itemType); }));
    _subscriptions.push_back(GameManager::OnInventoryUpdated.Subscribe([this](const auto&) {
        // Inventory changes before the first opening are ignored. The flag is not reset
        // afterwards, so later changes redraw even while another screen is in front.
        if (_opened) {
            ShowItems();
        }
    }));
}

void ItemInventoryModel::SetDetails(const PlayerPtr& player) {
    // Returns before any state changes, so the previous mode and cards stay as they were.
    if (!player) {
        engine::Log::Warning("The inventory was opened for no player");
        return;
    }
    _player = player;
    _opened = true;
    ShowItems();
}

void ItemInventoryModel::SetDetails(const TeamPtr&) {
    _player = nullptr;
    _filterActive = false;
    _opened = true;
    ShowItems();
}

void ItemInventoryModel::UpdateFilter(bool filterActive, ItemType itemType) {
    _filterActive = filterActive;
    _typeFilter = itemType;
}

void ItemInventoryModel::ShowItems() {
    const auto& inventory = _context.Game().GetItems();
    _cards.clear();
    // Follows the whole inventory, not the filtered cards: owning three pairs of shoes with the
    // filter on sweatbands shows the items area without a card. PressSpin relies on this flag too.
    _itemsAreaShown = !inventory.empty();
    if (inventory.empty()) {
        _spinText = fmt::format("Spin wheel    <color=\"white\">{0} <sprite name=\"Gem\">",
                                RemoteConfigManager::GetWheelSpinCost(_context.ServiceHub()));
        _noItemsText = EmptyInventoryText(EquippedItemCount(_context)) +
                       ". Spin the prize balls to win shoes, sleeves, sweatbands and undershirts "
                       "that boost your players.";
        OnChanged.Raise();
        return;
    }
    for (const OwnedGameItem& entry : inventory) {
        const GameItem* item = _context.Items().GetGameItemByID(entry.GetItemID());
        // Entries whose ID the catalogue does not know are left out here, which is what allows
        // MakeCard to dereference its lookup unchecked.
        if (item == nullptr || (_filterActive && item->GetItemType() != _typeFilter)) {
            continue;
        }
        _cards.push_back(MakeCard(entry));
    }
    OnChanged.Raise();
}

InventoryCard ItemInventoryModel::MakeCard(const OwnedGameItem& entry) const {
    const GameItem& item = *_context.Items().GetGameItemByID(entry.GetItemID());
    InventoryCard card;
    card.entry = entry;
    card.image = item.GetItemImage();
    card.name = item.GetItemName();
    card.boosts = item.GetSkillBoostsString();
    card.gamesRemaining = entry.GetGamesRemainingString();
    card.amountShown = entry.GetAmountInInventory() > 1;
    card.amountText = fmt::format("{0}x", entry.GetAmountInInventory());
    card.assignShown = IsEquipMode();
    return card;
}

// The cost is passed on to the ball game screen; nothing is deducted here. The callback holds
// `this`, so the model must still exist when the transition runs it.
void ItemInventoryModel::GoToBallGame(int cost) {
    _context.Transition().StartTransition([this, cost] {
        _context.Navigator().GoToScreen(Presentation::Replace, CanvasKey::BallGame, cost);
    });
    _context.Balls().SetStartingState();
}

void ItemInventoryModel::PressAssign(size_t card) {
    if (!IsEquipMode() || card >= _cards.size()) {
        engine::Log::Warning("No item card to equip from");
        return;
    }
    // Copied first: giving the item up redraws the cards.
    const OwnedGameItem entry = _cards[card].entry;
    const PlayerPtr player = _player;
    // The player gets the item before the inventory loses it. If it was the last one, the redraw
    // shows the empty text, and its count of equipped items then already includes this one.
    player->AssignItem(entry);
    _context.Game().RemoveItem(entry);
    const TeamPtr team = _context.UserTeam();
    Navigation& navigator = _context.Navigator();
    // Rebuilds the screens from the bottom up: the main menu replaces what was there, then the
    // team and the player are laid over it.
    navigator.GoToScreen(Presentation::Replace, CanvasKey::MainMenu, team);
    navigator.GoToScreen(Presentation::Overlay, CanvasKey::Team, team);
    navigator.GoToScreen(Presentation::Overlay, CanvasKey::Player, player);
}

void ItemInventoryModel::PressSpin() {
    if (_itemsAreaShown) {
        return;
    }
    const int cost = RemoteConfigManager::GetWheelSpinCost(_context.ServiceHub());
    // Compared before GoToBallGame, so the balance is the one from before the spin. With a cost of
    // 10, a balance of 10 is reported as spent and 9 is not.
    const bool paid = _context.Game().GetGems() >= cost;
    GoToBallGame(cost);
    if (paid) {
        _context.Events().SpendVirtualCurrency(cost);
    }
}

}  // namespace cw
