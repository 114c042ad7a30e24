#include "offseason/FreeAgents.h"

#include <fmt/format.h>

#include "core/GameContext.h"
#include "core/GameManager.h"
#include "engine/Log.h"
#include "model/Player.h"
#include "persistence/LocalSaveManager.h"
#include "season/LeagueSystem.h"
#include "ui/Navigation.h"

namespace cw {

FreeAgents::FreeAgents(GameContext& context) : _context(context) {}

void FreeAgents::Awake() {
    _subscriptions.push_back(GameManager::OnPostSeasonStarted.Subscribe(
        [this](SeasonStage seasonStage, int week) { LoadFreeAgents(seasonStage, week); }));
    _subscriptions.push_back(LocalSaveManager::OnGameLoaded.Subscribe(
        [this](SeasonStage seasonStage, int week) { LoadFreeAgents(seasonStage, week); }));
    _subscriptions.push_back(Player::OnPlayerContractSigned.Subscribe(
        [this](const PlayerPtr& player) { LoadFreeAgents(player); }));
    // A trade or a signing moves a free agent to another team; the list follows the league's
    // team order, so it is rebuilt rather than left showing him where he was.
    _subscriptions.push_back(Player::OnPlayerTeamChanged.Subscribe(
        [this](const PlayerPtr& player) { LoadFreeAgents(player); }));
    // A player the user lets go joins the pool at once.
    _subscriptions.push_back(LeagueSystem::OnPlayerLetGo.Subscribe(
        [this](const PlayerPtr& player) { LoadFreeAgents(player); }));
}

void FreeAgents::LoadFreeAgents(SeasonStage, int) {
    LoadFreeAgents();
}

void FreeAgents::LoadFreeAgents(const PlayerPtr&) {
    LoadFreeAgents();
}

void FreeAgents::LoadFreeAgents() {
    const LeagueSystem& league = _context.League();
    _freeAgents = CollectFreeAgents(league.GetAllPlayers());
    // Whoever waits unattached for a team is a free agent too, until he signs or retires.
    for (const PlayerPtr& player : league.GetUnattachedPlayers()) {
        if (player->GetAge() < kAgeLimit) {
            _freeAgents.push_back(player);
        }
    }
    OnFreeAgentsLoaded.Raise(_freeAgents);
}

bool FreeAgents::IsFreeAgent(const Player& player) {
    return player.HasContract() && player.GetContract().GetYearsOnContract() == kYearsLeft &&
           player.GetAge() < kAgeLimit;
}

PlayerList FreeAgents::CollectFreeAgents(const PlayerList& players) {
    PlayerList freeAgents;
    for (const PlayerPtr& player : players) {
        if (player && IsFreeAgent(*player)) {
            freeAgents.push_back(player);
        }
    }
    return freeAgents;
}

void FreeAgents::PressFreeAgent(int index) const {
    if (index < 0 || index >= static_cast<int>(_freeAgents.size())) {
        engine::Log::Warning(fmt::format("No free agent is shown in row {0}", index));
        return;
    }
    // The navigator's listeners may rebuild the list, so the row's player is copied first.
    const PlayerPtr player = _freeAgents[static_cast<size_t>(index)];
    _context.Navigator().GoToScreen(Presentation::Overlay, CanvasKey::Player, player);
}

}  // namespace cw
