#include "core/GameManager.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>

#include <fmt/format.h>

#include "economy/CloudSaveData.h"
#include "economy/GameItem.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "model/Player.h"
#include "model/Team.h"
#include "season/LeagueSystem.h"
#include "season/Match.h"
#include "season/PlayoffSystem.h"
#include "services/Analytics.h"
#include "services/Services.h"
#include "ui/Navigation.h"
#include "ui/Notification.h"
#include "ui/TeamSelection.h"
#include "ui/TransitionAnimation.h"

namespace cw {

GameManager::GameManager() = default;
GameManager::~GameManager() = default;

void GameManager::Awake() {
    GetScene()->SetTargetFrameRate(240);
    _subscriptions.push_back(TeamSelection::OnSelectedTeam.Subscribe([this](const TeamPtr& team) {
        if (team) {
            SetSelectedTeamID(team->GetTeamID());
        }
    }));
}

void GameManager::Start() {
    _ownedGameItems.clear();
    // Made in the first frame, so that the playoff system (subscribed at creation) has seeded
    // the bracket before the stage switches, and the league has pointed at the user's first
    // match before a team counts as picked.
    _subscriptions.push_back(LeagueSystem::OnRegularSeasonFinished.Subscribe(
        [this](const TeamList& teams, SeasonStage stage) { ChangeSeasonStage(&teams, stage); }));
    _subscriptions.push_back(PlayoffSystem::OnPlayoffsFinished.Subscribe(
        [this](const TeamList& teams, SeasonStage stage) { ChangeSeasonStage(&teams, stage); }));
    _subscriptions.push_back(
        OnGameStarted.Subscribe([this](SeasonStage stage, int week) { SetTeam(stage, week); }));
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

// Season flow.

namespace {

constexpr int kFreeGemsReminderWeek = 10;
constexpr int kFreeGemsReminderWorstSeed = 9;
constexpr int kSaveReminderInterval = 25;
constexpr const char* kFreeGemsReminder =
    "Reminder: you can get free gems by reviewing the game and watching an ad. Go to the store "
    "to get your free gems!";

TeamPtr FindTeam(int teamID) {
    if (LeagueSystem::Instance == nullptr) {
        engine::Log::Warning(fmt::format("No league to find team {} in", teamID));
        return nullptr;
    }
    return LeagueSystem::Instance->GetTeam(teamID);
}

void ShowReminder(const char* text) {
    if (Notification::Instance == nullptr) {
        engine::Log::Info(text);
        return;
    }
    Notification::Instance->ShowNotification(text, NotificationType::Reminder,
                                              GameManager::kReminderSeconds);
}

void OpenMainMenu(int teamID) {
    if (Navigation::Instance == nullptr) {
        engine::Log::Warning("No navigator to open the main menu");
        return;
    }
    Navigation::Instance->GoToScreen(Presentation::Replace, CanvasKey::MainMenu, FindTeam(teamID));
}

// Without a transition in the scene the screen switch happens at once.
void PlayTransition(std::function<void()> actionOnTransition) {
    if (TransitionAnimation::Instance == nullptr) {
        actionOnTransition();
        return;
    }
    TransitionAnimation::Instance->StartTransition(std::move(actionOnTransition));
}

}  // namespace

std::string GameManager::GetTeamName() const {
    const TeamPtr team = FindTeam(_selectedTeamID);
    return team ? team->GetTeamName() : std::string();
}

void GameManager::RestoreNextMatchIDAfterLoad() {
    int highest = -1;
    if (LeagueSystem::Instance != nullptr) {
        highest = LeagueSystem::Instance->GetHighestMatchID();
    }
    if (PlayoffSystem::Instance != nullptr) {
        for (const PlayoffMatchupPtr& matchup : PlayoffSystem::Instance->GetAllPlayoffsMatchups()) {
            for (const MatchPtr& match : matchup->GetMatches()) {
                highest = std::max(highest, match->GetMatchID());
            }
        }
    }
    if (highest == std::numeric_limits<int>::max()) {
        engine::Log::Error(
            "The loaded matches use every match ID; new matches cannot be told apart");
        return;
    }
    _nextMatchID = std::max(_nextMatchID, highest + 1);
}

void GameManager::StartGame() {
    const int teamID = _selectedTeamID;
    PlayTransition([teamID] { OpenMainMenu(teamID); });
    Analytics(*Services::Instance).TeamPicked(GetTeamName());
    OnGameStarted.Raise(SeasonStage::RegularSeason, 0);
}

void GameManager::Advance() {
    _currentWeek += 1;
    {
        // Every player rolls for development at his own place among the advance's listeners;
        // the advance brings him the league's development rules.
        const AdvanceDevelopment development(
            _rules->Development(), _upgradeChanceProvider ? _upgradeChanceProvider() : 1.0f);
        OnAdvance.Raise(_currentSeasonStage, _currentWeek);
    }
    // A listener may have switched the stage, which sets the week back to 0.
    const int week = _currentWeek;
    if (week == kFreeGemsReminderWeek) {
        const TeamPtr team = FindTeam(_selectedTeamID);
        // Seed 0 is no place in the standings (a team the last sort did not reach).
        if (team && team->GetSeed() >= 1 && team->GetSeed() <= kFreeGemsReminderWorstSeed) {
            ShowReminder(kFreeGemsReminder);
        }
    }
    if (week % kSaveReminderInterval == 0) {
        ShowReminder(kSaveReminderText);
    }
}

void GameManager::ChangeSeasonStage(const TeamList*, SeasonStage newSeasonStage) {
    _currentWeek = 0;
    _currentSeasonStage = newSeasonStage;
    engine::Log::Info(fmt::format("Season stage changed to {0}", SeasonStageName(newSeasonStage)));
    switch (newSeasonStage) {
        case SeasonStage::RegularSeason:
            _currentSeason += 1;
            {
                const NewSeasonStart start(_currentSeason);
                OnNewSeasonStarted.Raise();
            }
            break;
        case SeasonStage::Playoffs:
            if (Navigation::Instance != nullptr) {
                Navigation::Instance->GoToScreen(Presentation::Overlay, CanvasKey::Playoffs);
            }
            break;
        case SeasonStage::OffSeason:
            OnPostSeasonStarted.Raise(SeasonStage::OffSeason, 0);
            break;
    }
}

void GameManager::StartNewSeason() {
    // The new season's listeners find the league's list in final standings order of the
    // season just ended.
    if (LeagueSystem::Instance != nullptr) {
        LeagueSystem::Instance->GetTeams();
    }
    ChangeSeasonStage(nullptr, SeasonStage::RegularSeason);
    OnNewSeasonOpened.Raise();
    const int teamID = _selectedTeamID;
    PlayTransition([teamID] { OpenMainMenu(teamID); });
    Analytics(*Services::Instance).NewSeasonStarted(_currentSeason);
    ResetSalaryCapIncrease();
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
        engine::Log::Warning(
            fmt::format("A price of {} gems cannot be paid; nothing is bought", cost));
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
