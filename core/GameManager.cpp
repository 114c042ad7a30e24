#include "core/GameManager.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include <fmt/format.h>

#include "economy/CloudSaveData.h"
#include "economy/GameItem.h"
#include "engine/Log.h"
#include "engine/Scene.h"

namespace cw {

GameManager::GameManager() = default;
GameManager::~GameManager() = default;

void GameManager::Awake() {
    GetScene()->SetTargetFrameRate(240);
}

void GameManager::Start() {
    _ownedGameItems.clear();
}

void GameManager::Update(float) {}

void GameManager::SetLoadData(SeasonStage seasonStage, int season, int week, int teamID) {
    _currentSeasonStage = seasonStage;
    _currentSeason = season;
    _currentWeek = week;
    _selectedTeamID = teamID;
    _teamPicked = true;
}

void GameManager::SetTeam(SeasonStage, int) {
    _teamPicked = true;
}

// Wallet. Every change of balance, inventory or salary-cap increase is announced with a
// snapshot of the whole account, which the cloud account data stores as it is.

CloudSaveData GameManager::MakeSnapshot() const {
    return CloudSaveData(_salaryCapIncrease, _gems, _ownedGameItems);
}

void GameManager::SetGems(int gems, bool save) {
    // The stored balance may be older than what this run has earned already; taking the larger
    // one means a late account record never takes gems away.
    _gems = std::max(_gems, gems);
    if (save) {
        OnGemsUpdated.Raise(MakeSnapshot());
    }
    OnStoreItemsUpdated.Raise(_gems);
}

void GameManager::AddToGems(int gemsToEdit) {
    const int64_t balance = static_cast<int64_t>(_gems) + gemsToEdit;
    _gems = static_cast<int>(std::clamp<int64_t>(balance, std::numeric_limits<int>::min(),
                                                 std::numeric_limits<int>::max()));
    OnGemsUpdated.Raise(MakeSnapshot());
}

bool GameManager::CheckBuyItem(int cost) {
    // Prices come partly from the remote configuration; a negative one would hand out gems.
    if (cost < 0) {
        engine::Log::Warning(fmt::format("A price of {} gems cannot be paid; nothing is bought", cost));
        return false;
    }
    if (_gems < cost) {
        return false;
    }
    AddToGems(-cost);
    return true;
}

void GameManager::SetSalaryCapIncrease(float salaryCapIncrease, bool save) {
    _salaryCapIncrease += salaryCapIncrease;
    if (save) {
        OnSalaryCapIncreased.Raise(MakeSnapshot());
    }
}

void GameManager::ResetSalaryCapIncrease() {
    _salaryCapIncrease = 0.0f;
    OnSalaryCapIncreased.Raise(MakeSnapshot());
}

void GameManager::AddItem(const GameItem& reward) {
    const int id = reward.GetItemID();
    auto entry = std::find_if(_ownedGameItems.begin(), _ownedGameItems.end(),
                              [id](const OwnedGameItem& owned) { return owned.GetItemID() == id; });
    if (entry != _ownedGameItems.end()) {
        // A second copy joins the first one, whose wear is what the entry shows.
        entry->UpdateAmount(1);
    } else {
        _ownedGameItems.emplace_back(id, reward.GetGamesRemaining(), 1);
    }
    OnInventoryUpdated.Raise(MakeSnapshot());
}

void GameManager::RemoveItem(const OwnedGameItem& item) {
    // `item` is usually an element of the inventory itself, so its ID is taken before the list
    // changes, and the amount that decides is the inventory's own, not that of a stale copy.
    const int id = item.GetItemID();
    auto entry = std::find_if(_ownedGameItems.begin(), _ownedGameItems.end(),
                              [id](const OwnedGameItem& owned) { return owned.GetItemID() == id; });
    if (entry == _ownedGameItems.end()) {
        engine::Log::Warning(fmt::format("No item found with id {} in the inventory", id));
        return;
    }
    if (entry->GetAmountInInventory() > 1) {
        entry->UpdateAmount(-1);
    } else {
        _ownedGameItems.erase(entry);
    }
    OnInventoryUpdated.Raise(MakeSnapshot());
}

void GameManager::SetInventory(const std::vector<CloudInventoryItem>* ownedGameItems) {
    if (ownedGameItems == nullptr) {
        return;
    }
    std::vector<OwnedGameItem> items;
    items.reserve(ownedGameItems->size());
    for (const CloudInventoryItem& stored : *ownedGameItems) {
        items.push_back(CloudInventoryItem::ConvertToOwnedGameItem(stored));
    }
    _ownedGameItems = std::move(items);
}

}  // namespace cw
