#include "ui/TeamSelection.h"

#include <string>

#include "engine/Log.h"
#include "engine/Random.h"
#include "model/Team.h"
#include "season/LeagueSystem.h"

namespace cw {

void TeamSelection::SelectTeam(int index) {
    if (LeagueSystem::Instance == nullptr) {
        engine::Log::Warning("No league to select team " + std::to_string(index) + " from");
        return;
    }
    const TeamPtr team = LeagueSystem::Instance->GetTeam(index);
    if (!team) {
        return;
    }
    OnSelectedTeam.Raise(team);
    selectedTeam = index;
}

void TeamSelection::SelectRandomTeam() {
    if (LeagueSystem::Instance == nullptr) {
        engine::Log::Warning("No league to select a random team from");
        return;
    }
    const TeamList candidates = LeagueSystem::Instance->GetTeamsWithoutTeam(selectedTeam);
    if (candidates.empty()) {
        engine::Log::Warning("The league holds no other team to select at random");
        return;
    }
    const TeamPtr team = candidates[static_cast<size_t>(
        engine::Random::Range(0, static_cast<int>(candidates.size())))];
    OnSelectedTeam.Raise(team);
    selectedTeam = team->GetTeamID();
}

}  // namespace cw
